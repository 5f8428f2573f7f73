#!/bin/sh
# Turns a manual page written in scdoc into roff: the page's encoding declared on its first
# line, so that man's preprocessor reads it as UTF-8 whatever the locale, and below the title
# a note that only a terminal without UTF-8 shows (where groff must drop every Chinese
# character), naming the command that shows the page whole there.
# Usage: page.sh SCDOC SOURCE OUTPUT NAME
set -e
scdoc=$1 source=$2 output=$3 name=$4
{
  printf '%s\n' "'\\\" -*- coding: UTF-8 -*-"
  "$scdoc" <"$source" | sed "/^\\.TH /a\\
.if n .if !'\\\\*[.T]'utf8' \\\\{\\\\\\
.PP\\
This page is partly Chinese, which this locale cannot show; read it whole with\\
\\\\fBman -E UTF-8 $name\\\\fR.\\
.\\\\}"
} >"$output"

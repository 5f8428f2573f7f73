#!/usr/bin/env bash
# The bash completion and the manual page of idcard against the program itself: every
# command and option its help names is offered and documented, and --province offers
# exactly the provinces of the region data.
# Usage: completion_test.sh SOURCE_DIR IDCARD
set -euo pipefail
source_dir=$1
idcard=$2
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

source "$source_dir/completion/idcard.bash"
# What the completion offers for a command line whose last word is being typed.
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _idcard
  printf '%s\n' "${COMPREPLY[@]}" | sort -u
}
# The options a help text names.
options_in() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }
same() {   # what, expected, actual
  [[ $2 == "$3" ]] || fail "$1: expected [$(echo $2)], offered [$(echo $3)]"
}

commands=$("$idcard" --help | sed -n '/^Commands:/,/^$/p' | grep -oE '^  [a-z]+' | tr -d ' ' | sort -u)
[[ -n $commands ]] || fail "no commands found in idcard --help"
same "commands" "$(printf '%s\n' $commands --help --version | sort -u)" "$(offered idcard '')"

man_page=$source_dir/man/idcard.1.scd
for command in $commands; do
  same "options of $command" "$("$idcard" "$command" --help | options_in)" "$(offered idcard "$command" --)"
  grep -q "^\*$command\*" "$man_page" || fail "the manual page does not describe the command $command"
  for option in $("$idcard" "$command" --help | options_in); do
    grep -q -- "\*$option\*" "$man_page" || fail "the manual page does not describe $option"
  done
done

provinces=$(cd "$source_dir/身份证号地区头" && ls -- *.kov | sed 's/\.kov$//' | sort -u)
same "provinces" "$provinces" "$(offered idcard generate --province '')"
same "provinces beginning with 江" "$(printf '%s\n' 江苏 江西)" "$(offered idcard generate --province 江)"

((failures == 0)) || exit 1
echo "completion and manual page cover $(echo $commands | wc -w) commands"

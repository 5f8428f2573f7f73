#!/usr/bin/env python3
"""Build region-history/counties.tsv: every county-level code of every GB/T 2260 edition.

Usage:
    python3 tools/make_region_history.py HISTORY [--regions DIR] [--out FILE]

HISTORY is the folder of the GB/T 2260 editions (gb2260-history/): one TSV file per
edition, mca/YYYYMM.tsv, each with the header "Source Revision Code Name" and one line
per code. Only the mca/ editions are read: they are the GB/T 2260 lists of the Ministry
of Civil Affairs, the codes that identity numbers carry. The stats/ lists of the
statistics bureau are left out on purpose: besides the same codes they hold statistical
units that are no GB/T 2260 county (市辖区 lines, development zones with a fifth digit 7)
and, in 2002-2012, a numbering of their own for some counties (469034 陵水 where GB/T 2260
has 469028), whose names would contradict the ministry's for the same code.

DIR is the current region directory (身份证号地区头/, GBK "code name" lines); it is read
only to count the codes that are listed in some edition and no longer in force.

A county-level code of an edition is a six-digit code that does not end in 00, or a
prefecture-level city's code (ending in 00, not 0000) when the edition lists no code under
it: such a city (441900 东莞市, 460200 三亚市 until 2013) has no counties, and its own code
is the region code of its people's numbers. For each such code the output holds its spans: a span is a run of consecutive editions (in the order of their
revisions) that list the code under the same name. A name change or an edition that
leaves the code out ends a span, so a code that was renamed, reused for another place or
dropped for a while has several spans. Each span carries the province and prefecture
names of its last edition: the province of that edition (or, when the edition lacks the
province line, of the nearest earlier edition that has it) and the prefecture (the code's
first four digits + 00, not the code itself) when that edition lists one, else empty.

Output: UTF-8, LF line ends, comment lines starting with '#', then a column header, then
one tab-separated line per span, sorted by code and first edition:
    code  first  last  province  prefecture  name
first and last are the revisions (YYYYMM) of the first and last edition of the span.

The script checks what it wrote by reading it back: every code of every edition is
covered by exactly one span whose name is the edition's, no name is empty, spans of a
code do not overlap. It stops with an error otherwise, and on any malformed input line.
"""

import argparse
import os
import re
import sys

SOURCE = "mca"
COLUMNS = ("code", "first", "last", "province", "prefecture", "name")
CODE = re.compile(r"^[0-9]{6}$")
REVISION = re.compile(r"^([0-9]{6})\.tsv$")


def fail(message):
    sys.exit("make_region_history: error: " + message)


def county_codes(codes):
    """The county-level codes of an edition ({code: name}): every code that does not end in
    00, and a prefecture-level city that stands alone, with no code under it (441900 东莞市,
    460200 三亚市 until 2013): its own code is the one its people's numbers carry."""
    prefixes = {code[:4] for code in codes if not code.endswith("00")}
    return {code: name for code, name in codes.items()
            if not code.endswith("00")
            or (not code.endswith("0000") and code[:4] not in prefixes)}


def read_edition(path, revision):
    """Returns ({code: name}, [(code, kept name, dropped name), ...]) of one edition file.

    A few editions list a code twice under two names (370902 泰山区 and 新泰市 in 198512,
    four cities as 379017/379018 in 199212-199412): misprints of the published list. The
    first listing is the one the neighbouring editions agree with, so it is kept."""
    try:
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as e:
        fail("cannot read %s: %s" % (path, e))
    lines = text.replace("\r\n", "\n").split("\n")
    if lines[0] != "Source\tRevision\tCode\tName":
        fail("%s: unexpected header %r" % (path, lines[0]))
    codes = {}
    dropped = []
    for number, line in enumerate(lines[1:], start=2):
        if not line.strip():
            continue
        fields = line.split("\t")
        if len(fields) != 4:
            fail("%s:%d: expected 4 fields, got %d" % (path, number, len(fields)))
        source, rev, code, name = fields
        name = name.strip()
        if source != SOURCE or rev != revision:
            fail("%s:%d: source and revision %s %s do not match the file" % (path, number, source, rev))
        if not CODE.match(code):
            fail("%s:%d: bad code %r" % (path, number, code))
        if not name:
            fail("%s:%d: code %s has no name" % (path, number, code))
        if code in codes:
            if codes[code] != name:
                dropped.append((code, codes[code], name))
            continue
        codes[code] = name
    if not codes:
        fail("%s: no codes" % path)
    return codes, dropped


def read_editions(history_dir):
    """Returns ([(revision, {code: name}), ...] in revision order,
    [(revision, code, kept name, dropped name), ...])."""
    folder = os.path.join(history_dir, SOURCE)
    if not os.path.isdir(folder):
        fail("%s: no such directory (give the gb2260-history folder)" % folder)
    editions = []
    duplicates = []
    for entry in sorted(os.listdir(folder)):
        match = REVISION.match(entry)
        if not match:
            continue
        revision = match.group(1)
        codes, dropped = read_edition(os.path.join(folder, entry), revision)
        editions.append((revision, codes))
        duplicates.extend((revision,) + item for item in dropped)
    if len(editions) < 2:
        fail("%s: fewer than two editions" % folder)
    return editions, duplicates


def read_current_counties(region_dir):
    """Returns the set of six-digit county codes of the current region files."""
    if not os.path.isdir(region_dir):
        fail("%s: no such directory (give the region directory 身份证号地区头/)" % region_dir)
    codes = set()
    for entry in sorted(os.listdir(region_dir)):
        if not entry.endswith(".kov"):
            continue
        with open(os.path.join(region_dir, entry), encoding="gbk") as f:
            for line in f:
                code = line.split(" ", 1)[0].strip()
                if CODE.match(code):
                    codes.add(code)
    if not codes:
        fail("%s: no region file with county codes" % region_dir)
    return codes


def province_names(editions):
    """Per edition index, {province code (2 digits): name}, borrowing from earlier editions
    the provinces an edition leaves out."""
    result = []
    known = {}
    for _, codes in editions:
        for code, name in codes.items():
            if code.endswith("0000"):
                known[code[:2]] = name
        result.append(dict(known))
    return result


def build_spans(editions):
    """Returns {code: [[first index, last index, name], ...]} for every county code."""
    spans = {}
    for index, (_, codes) in enumerate(editions):
        for code, name in county_codes(codes).items():
            runs = spans.setdefault(code, [])
            if runs and runs[-1][2] == name and runs[-1][1] == index - 1:
                runs[-1][1] = index
            else:
                runs.append([index, index, name])
    return spans


def make_rows(editions, spans):
    provinces = province_names(editions)
    rows = []
    for code in sorted(spans):
        for first, last, name in spans[code]:
            codes = editions[last][1]
            province = provinces[last].get(code[:2])
            if province is None:
                fail("%s: no province %s0000 in or before edition %s"
                     % (code, code[:2], editions[last][0]))
            prefecture = codes.get(code[:4] + "00", "") if not code.endswith("00") else ""
            rows.append((code, editions[first][0], editions[last][0], province, prefecture, name))
    return rows


def header(editions, duplicates, rows, current):
    codes = {row[0] for row in rows}
    former = codes - current
    revisions = [revision for revision, _ in editions]
    return [
        "# Velmora region history: the county-level codes of every GB/T 2260 edition",
        "# from %s to %s, with each name a code carried and the editions that listed it."
        % (revisions[0], revisions[-1]),
        "#",
        "# Source: the GB/T 2260 lists published by the Ministry of Civil Affairs, as collected",
        "# by the public cn/GB2260 repository (commit 1173e8b, 2022-09-20), folder mca/.",
        "# Statistics-bureau lists (stats/) are not used: they hold statistical units and a",
        "# numbering of their own that identity numbers do not carry.",
        "# Written by tools/make_region_history.py; do not edit by hand.",
        "#",
        "# Editions (%d): %s" % (len(revisions), " ".join(revisions)),
        "# Codes: %d county-level codes, %d spans; %d codes are not in the current region"
        % (len(codes), len(rows), len(former)),
        "# files (身份证号地区头/), which also hold codes created after the last edition.",
        "#",
        "# One line per span: a run of consecutive editions listing the code under one name.",
        "# Columns, tab-separated: code, first and last edition of the span (YYYYMM), the",
        "# province and prefecture names of the span's last edition (prefecture empty when that",
        "# edition lists none), the name. Sorted by code and first edition. UTF-8.",
        "# County-level: a code not ending in 00, or a prefecture-level city's code in the",
        "# editions that list no code under it (a city without counties, such as 460200 三亚市).",
    ] + [
        "# Misprint left out: edition %s lists %s as %s and again as %s; %s kept." % (r, c, kept, other, kept)
        for r, c, kept, other in duplicates
    ]


def write(path, lines, rows):
    text = "\n".join(lines) + "\n" + "\t".join(COLUMNS) + "\n"
    text += "".join("\t".join(row) + "\n" for row in rows)
    directory = os.path.dirname(path)
    if directory:
        os.makedirs(directory, exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def read_back(path):
    """Returns {code: [(first, last, name), ...]} of a written file."""
    spans = {}
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if not line.startswith("#")]
    if not lines or lines[0] != "\t".join(COLUMNS):
        fail("%s: column header missing" % path)
    for line in lines[1:]:
        fields = line.split("\t")
        if len(fields) != len(COLUMNS):
            fail("%s: line %r has %d fields" % (path, line, len(fields)))
        code, first, last, province, _, name = fields
        if not name or not province:
            fail("%s: code %s has an empty name" % (path, code))
        if not first <= last:
            fail("%s: code %s span %s-%s runs backwards" % (path, code, first, last))
        spans.setdefault(code, []).append((first, last, name))
    return spans


def check(path, editions):
    spans = read_back(path)
    for code, runs in spans.items():
        for before, after in zip(runs, runs[1:]):
            if not before[1] < after[0]:
                fail("code %s: spans %s-%s and %s-%s overlap or are out of order"
                     % (code, before[0], before[1], after[0], after[1]))
    lost = 0
    for revision, codes in editions:
        for code, name in county_codes(codes).items():
            covering = [run for run in spans.get(code, ()) if run[0] <= revision <= run[1]]
            if len(covering) != 1 or covering[0][2] != name:
                lost += 1
                if lost <= 10:
                    print("make_region_history: %s %s of edition %s is not covered by one span"
                          % (code, name, revision), file=sys.stderr)
    if lost:
        fail("%d codes of some edition are missing or misnamed in %s" % (lost, path))
    return spans


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    parser = argparse.ArgumentParser(description="Write the region history table from the GB/T 2260 editions.")
    parser.add_argument("history", help="the gb2260-history folder (holding mca/)")
    parser.add_argument("--regions", default=os.path.join(root, "身份证号地区头"),
                        help="the current region directory (default: %(default)s)")
    parser.add_argument("--out", default=os.path.join(root, "region-history", "counties.tsv"),
                        help="output file (default: %(default)s)")
    args = parser.parse_args()

    editions, duplicates = read_editions(args.history)
    current = read_current_counties(args.regions)
    rows = make_rows(editions, build_spans(editions))
    write(args.out, header(editions, duplicates, rows, current), rows)
    spans = check(args.out, editions)
    former = set(spans) - current
    print("%d editions, %d county-level codes, %d spans, %d codes not in the current data: %s"
          % (len(editions), len(spans), len(rows), len(former), args.out))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Build region-history/counties.tsv: every county-level code of every GB/T 2260 edition.

Usage:
    python3 tools/make_region_history.py HISTORY [--regions DIR] [--out FILE]

HISTORY is the folder of the GB/T 2260 editions (gb2260-history/): one TSV file per
edition and source, mca/YYYYMM.tsv (the lists of the Ministry of Civil Affairs) and
stats/YYYYMM.tsv (the statistics bureau's), each with the header
"Source Revision Code Name" and one line per code.

DIR is the current region directory (身份证号地区头/, GBK "code name" lines, a city as its
four digits): it is the newest edition of both sources, with the revision "current", so
that every code in force has a span that reaches it. All its six-digit lines are county
lines, as the program reads them.

The header names the edition of the current region files (the lines "edition" and
"source" of region-data-counts beside DIR), so that the table says which data it was
made with.

A code that any edition lists as county-level is in the table. Its spans come from one
source: the civil-affairs lists when any of them lists the code (their numbering is the
standard's; the statistics lists renumber a few places, 469034 for 陵水 where the ministry
has 469028), else the statistics lists, which alone carry each city's 市辖区 (xxxx01) and
statistical units such as the development zones of 2018 (130171). A code that only the
current region files list takes its span from them.

A county-level code of an edition is a six-digit code that does not end in 00, or a
prefecture-level city's code (ending in 00, not 0000) when the edition lists no code under
it: such a city (441900 东莞市, 460200 三亚市 until 2013) has no counties, and its own code
is the region code of its people's numbers. For each code the output holds its spans: a
span is a run of consecutive editions of the code's source (in the order of their
revisions, the current region files last) that list the code under the same name. A name
change or an edition that leaves the code out ends a span, so a code that was renamed,
reused for another place or dropped for a while has several spans. Each span carries the
province and prefecture names of its last edition: the province of that edition (or, when
the edition lacks the province line, of the nearest earlier edition that has it) and the
prefecture (the code's first four digits + 00, not the code itself) when that edition lists
one, else empty. A 市辖区 is thus placed as its province and city: 广东省 深圳市 市辖区.

Output: UTF-8, LF line ends, comment lines starting with '#', then a column header, then
one tab-separated line per span, sorted by code and first edition:
    code  first  last  province  prefecture  name
first and last are the revisions (YYYYMM, or "current") of the first and last edition of
the span.

The script checks what it wrote by reading it back: every code of every edition is in the
table, and covered by exactly one span with the edition's name in the editions of its
source and the current region files; no name is empty, spans of a code do not overlap. It
stops with an error otherwise, and on any malformed input line.
"""

import argparse
import collections
import os
import re
import sys

# The sources in the order of precedence: where both list a code, the first one's names hold.
SOURCES = ("mca", "stats")
SOURCE_TITLES = {"mca": "civil affairs", "stats": "statistics"}
CURRENT = "current"
COLUMNS = ("code", "first", "last", "province", "prefecture", "name")
COUNTS_PREFIX = "# Counts: "
EDITION_PREFIX = "# Edition: "
COUNTS = re.compile(r"^# Counts: ([0-9]+) lines, ([0-9]+) codes, ([0-9]+) spans$")
CODE = re.compile(r"^[0-9]{6}$")
REVISION = re.compile(r"^([0-9]{6})\.tsv$")

# One list of codes: revision (YYYYMM or CURRENT), every line's name by code, and the names of
# its county-level codes.
Edition = collections.namedtuple("Edition", "revision names counties")


def fail(message):
    sys.exit("make_region_history: error: " + message)


def revision_key(revision):
    """Revisions in time order: the current region files after every edition."""
    return "999999" if revision == CURRENT else revision


def county_codes(codes):
    """The county-level codes of an edition ({code: name}): every code that does not end in
    00, and a prefecture-level city that stands alone, with no code under it (441900 东莞市,
    460200 三亚市 until 2013): its own code is the one its people's numbers carry."""
    prefixes = {code[:4] for code in codes if not code.endswith("00")}
    return {code: name for code, name in codes.items()
            if not code.endswith("00")
            or (not code.endswith("0000") and code[:4] not in prefixes)}


def read_edition(path, source, revision):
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
        source_field, rev, code, name = fields
        name = name.strip()
        if source_field != source or rev != revision:
            fail("%s:%d: source and revision %s %s do not match the file" % (path, number, source_field, rev))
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


def read_editions(history_dir, source):
    """Returns ([Edition, ...] of one source in revision order,
    [(source, revision, code, kept name, dropped name), ...])."""
    folder = os.path.join(history_dir, source)
    if not os.path.isdir(folder):
        fail("%s: no such directory (give the gb2260-history folder)" % folder)
    editions = []
    duplicates = []
    for entry in sorted(os.listdir(folder)):
        match = REVISION.match(entry)
        if not match:
            continue
        revision = match.group(1)
        codes, dropped = read_edition(os.path.join(folder, entry), source, revision)
        editions.append(Edition(revision, codes, county_codes(codes)))
        duplicates.extend((source, revision) + item for item in dropped)
    if not editions:
        fail("%s: no editions" % folder)
    return editions, duplicates


def read_current(region_dir):
    """The current region files as an edition: every six-digit line a county, a city line's
    four digits + 00 its name (so that its counties are placed under it)."""
    if not os.path.isdir(region_dir):
        fail("%s: no such directory (give the region directory 身份证号地区头/)" % region_dir)
    names = {}
    counties = {}
    for entry in sorted(os.listdir(region_dir)):
        if not entry.endswith(".kov"):
            continue
        path = os.path.join(region_dir, entry)
        try:
            with open(path, encoding="gbk") as f:
                lines = f.read().splitlines()
        except (OSError, UnicodeDecodeError) as e:
            fail("cannot read %s: %s" % (path, e))
        for line in lines:
            code, _, name = line.partition(" ")
            name = name.strip()
            if not name:
                continue
            if CODE.match(code):
                counties.setdefault(code, name)
            elif re.match(r"^[0-9]{4}$", code):
                names.setdefault(code + "00", name)
    if not counties:
        fail("%s: no region file with county codes" % region_dir)
    return Edition(CURRENT, names, counties)


def province_names(editions):
    """Per edition index, {province code (2 digits): name}, borrowing from earlier editions
    the provinces an edition leaves out."""
    result = []
    known = {}
    for edition in editions:
        for code, name in edition.names.items():
            if code.endswith("0000"):
                known[code[:2]] = name
        result.append(dict(known))
    return result


def choose_sources(published, current):
    """{code: source} for every county-level code of any edition: the first source of SOURCES
    whose published editions list it; a code that only the current region files list goes
    with the first source."""
    choice = {}
    for source in SOURCES:
        for edition in published[source]:
            for code in edition.counties:
                choice.setdefault(code, source)
    for code in current.counties:
        choice.setdefault(code, SOURCES[0])
    return choice


def build_spans(editions, codes):
    """Returns {code: [[first index, last index, name], ...]} for the given codes."""
    spans = {}
    for index, edition in enumerate(editions):
        for code, name in edition.counties.items():
            if code not in codes:
                continue
            runs = spans.setdefault(code, [])
            if runs and runs[-1][2] == name and runs[-1][1] == index - 1:
                runs[-1][1] = index
            else:
                runs.append([index, index, name])
    return spans


def make_rows(editions, spans):
    provinces = province_names(editions)
    rows = []
    for code in spans:
        for first, last, name in spans[code]:
            names = editions[last].names
            province = provinces[last].get(code[:2])
            if province is None:
                fail("%s: no province %s0000 in or before edition %s"
                     % (code, code[:2], editions[last].revision))
            prefecture = names.get(code[:4] + "00", "") if not code.endswith("00") else ""
            rows.append((code, editions[first].revision, editions[last].revision, province, prefecture, name))
    return rows


def build(published, current):
    """Returns (rows sorted by code and first edition, {code: source}). The spans of a code run
    over the editions of its source, the current region files last."""
    choice = choose_sources(published, current)
    rows = []
    for source in SOURCES:
        codes = {code for code, chosen in choice.items() if chosen == source}
        editions = published[source] + [current]
        rows.extend(make_rows(editions, build_spans(editions, codes)))
    rows.sort(key=lambda row: (row[0], revision_key(row[1])))
    return rows, choice


def wrapped(prefix, words, width=88):
    lines = []
    line = prefix
    for word in words:
        if len(line) + 1 + len(word) > width and line != prefix:
            lines.append(line)
            line = "#  "
        line += " " + word
    lines.append(line)
    return lines


def provenance(published, choice):
    """{"mca": its codes, "stats": codes only the statistics lists carry, CURRENT: codes only
    the current region files list}, each sorted."""
    listed = {code for source in SOURCES for edition in published[source] for code in edition.counties}
    groups = {source: sorted(code for code, chosen in choice.items() if chosen == source and code in listed)
              for source in SOURCES}
    groups[CURRENT] = sorted(code for code in choice if code not in listed)
    return groups


def read_data_edition(region_dir):
    """(edition, source) of the region files: the lines "edition YEAR" and "source NAME" of
    region-data-counts beside the region directory, which tools/make_region_data.py writes."""
    path = os.path.join(os.path.dirname(os.path.abspath(region_dir)), "region-data-counts")
    found = {}
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                key, _, value = line.rstrip("\n").partition(" ")
                if key in ("edition", "source") and value:
                    found[key] = value
    except OSError as e:
        fail("cannot read %s: %s" % (path, e))
    if len(found) != 2:
        fail("%s names no edition and source" % path)
    return found["edition"], found["source"]


def header(published, current, duplicates, rows, choice, edition):
    codes = {row[0] for row in rows}
    former = codes - set(current.counties)
    groups = provenance(published, choice)
    shixiaqu = len({row[0] for row in rows if row[0] in groups["stats"] and row[5].endswith("市辖区")})
    lines = [
        "# Velmora region history: the county-level codes of every GB/T 2260 edition, with each",
        "# name a code carried and the editions that listed it, up to the current region files.",
        "#",
        "# Sources: the GB/T 2260 lists of the Ministry of Civil Affairs (mca/) and the county-level",
        "# codes of the statistics bureau (stats/), as collected by the public cn/GB2260 repository",
        "# (commit 1173e8b, 2022-09-20); then the current region files (身份证号地区头/) as the",
        "# newest edition, revision \"current\". Where both lists carry a code, the civil-affairs",
        "# names and spans hold; a code only the statistics lists carry takes theirs.",
        "# Written by tools/make_region_history.py; do not edit by hand.",
        "%s%s (%s), the edition of the current region files as region-data-counts names it."
        % ((EDITION_PREFIX,) + edition),
        "#",
    ]
    for source in SOURCES:
        revisions = [edition.revision for edition in published[source]]
        lines += wrapped("# Editions, %s (%d):" % (SOURCE_TITLES[source], len(revisions)), revisions)
    lines += [
        "# Codes: %d county-level codes, %d spans; %d codes are not in the current region files."
        % (len(codes), len(rows), len(former)),
        "# Added by each source: %d by the civil-affairs lists, %d by the statistics lists only"
        % (len(groups["mca"]), len(groups["stats"])),
        "# (%d of them a city's 市辖区), %d by the current region files only."
        % (shixiaqu, len(groups[CURRENT])),
        "#",
        "# One line per span: a run of consecutive editions of the code's source listing it under",
        "# one name. Columns, tab-separated: code, first and last edition of the span (YYYYMM, or",
        "# current), the province and prefecture names of the span's last edition (prefecture",
        "# empty when that edition lists none), the name. Sorted by code and first edition. UTF-8.",
        "# County-level: a code not ending in 00, or a prefecture-level city's code in the",
        "# editions that list no code under it (a city without counties, such as 460200 三亚市).",
    ]
    lines += [
        "# Misprint left out: %s edition %s lists %s as %s and again as %s; %s kept."
        % (source, r, c, kept, other, kept)
        for source, r, c, kept, other in duplicates
    ]
    lines += ["#"]
    lines += wrapped("# From the statistics lists only (%d):" % len(groups["stats"]), groups["stats"])
    lines += wrapped("# From the current region files only (%d):" % len(groups[CURRENT]), groups[CURRENT])
    lines += ["# Every other code is from the civil-affairs lists."]
    lines += counted(lines, rows)
    return lines


def counted(lines, rows):
    """The lines that end the header: the counts of the whole table (these lines, the column
    header and the rows included), which the readers check, so that a cut table is refused."""
    codes = len({row[0] for row in rows})
    total = len(lines) + 3 + len(rows)
    return [
        "# The readers refuse the table when it does not hold what this line counts:",
        "%s%d lines, %d codes, %d spans" % (COUNTS_PREFIX, total, codes, len(rows)),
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
        for revision in (first, last):
            if revision != CURRENT and not CODE.match(revision):
                fail("%s: code %s has a bad revision %r" % (path, code, revision))
        if not revision_key(first) <= revision_key(last):
            fail("%s: code %s span %s-%s runs backwards" % (path, code, first, last))
        spans.setdefault(code, []).append((revision_key(first), revision_key(last), name))
    return spans


def check(path, published, current):
    """Reads the written table back: every code of every edition is in it, and in the editions
    of its source, the current region files among them, covered by exactly one span that has
    the edition's name. So every code in force has a span that reaches "current"."""
    choice = choose_sources(published, current)
    spans = read_back(path)
    for code, runs in spans.items():
        for before, after in zip(runs, runs[1:]):
            if not before[1] < after[0]:
                fail("code %s: spans %s-%s and %s-%s overlap or are out of order"
                     % (code, before[0], before[1], after[0], after[1]))
    # (source, edition): the current region files are the newest edition of every source.
    editions = [(source, edition) for source in SOURCES for edition in published[source]]
    editions.append((None, current))
    lost = 0
    for source, edition in editions:
        revision = revision_key(edition.revision)
        for code, name in edition.counties.items():
            if source is not None and choice[code] != source:
                known = code in spans
            else:
                covering = [run for run in spans.get(code, ()) if run[0] <= revision <= run[1]]
                known = len(covering) == 1 and covering[0][2] == name
            if not known:
                lost += 1
                if lost <= 10:
                    where = "the current region files" if source is None else "%s edition %s" % (source, edition.revision)
                    print("make_region_history: %s %s of %s is not covered by one span" % (code, name, where),
                          file=sys.stderr)
    if lost:
        fail("%d codes of some edition are missing or misnamed in %s" % (lost, path))
    check_counts(path)
    return spans


def check_counts(path):
    """The counts line of a written table counts what it holds."""
    with open(path, encoding="utf-8") as f:
        every = [line.rstrip("\n") for line in f]
    rows = [line for line in every if not line.startswith("#")][1:]
    counts = [COUNTS.match(line) for line in every if line.startswith(COUNTS_PREFIX)]
    if len(counts) != 1 or not counts[0]:
        fail("%s: expected one counts line" % path)
    actual = (len(every), len({row.split("\t")[0] for row in rows}), len(rows))
    if tuple(int(n) for n in counts[0].groups()) != actual:
        fail("%s: the counts line says '%s', the table holds %d lines, %d codes, %d spans"
             % (path, counts[0].group(0), *actual))


def load(history_dir, region_dir):
    """Returns ({source: [Edition, ...]}, the current Edition, the misprints left out)."""
    current = read_current(region_dir)
    published = {}
    duplicates = []
    for source in SOURCES:
        published[source], dropped = read_editions(history_dir, source)
        duplicates.extend(dropped)
    return published, current, duplicates


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    parser = argparse.ArgumentParser(description="Write the region history table from the GB/T 2260 editions.")
    parser.add_argument("history", help="the gb2260-history folder (holding mca/ and stats/)")
    parser.add_argument("--regions", default=os.path.join(root, "身份证号地区头"),
                        help="the current region directory (default: %(default)s)")
    parser.add_argument("--out", default=os.path.join(root, "region-history", "counties.tsv"),
                        help="output file (default: %(default)s)")
    args = parser.parse_args()

    published, current, duplicates = load(args.history, args.regions)
    rows, choice = build(published, current)
    edition = read_data_edition(args.regions)
    write(args.out, header(published, current, duplicates, rows, choice, edition), rows)
    spans = check(args.out, published, current)
    groups = provenance(published, choice)
    former = set(spans) - set(current.counties)
    print("%s: %d county-level codes (%d civil affairs, %d statistics only, %d current region files only), "
          "%d spans, %d codes not in the current data"
          % (args.out, len(spans), len(groups["mca"]), len(groups["stats"]), len(groups[CURRENT]),
             len(rows), len(former)))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Build region-history/counties.tsv: every county-level code of every GB/T 2260 edition.

Usage:
    python3 tools/make_region_history.py HISTORY [--curated AREACODES] [--regions DIR] [--out FILE]
                                         [--readme FILE]

HISTORY is the folder of the GB/T 2260 editions (gb2260-history/): one TSV file per
edition and source, mca/YYYYMM.tsv (the lists of the Ministry of Civil Affairs) and
stats/YYYYMM.tsv (the statistics bureau's), each with the header
"Source Revision Code Name" and one line per code.

AREACODES is the curated collection (areacodes/): data/YYYY.txt, one edition per year as of
31 December ("CODE NAME" lines, UTF-8; data/YYYYMM.txt for a mid-year one), and result.csv,
one row per code and name with the year it started, the year it changed or was abolished,
and the codes its area went to. It corrects the official lists: codes they left out in some
years (441282 罗定市 in 1993), misspelt names, and the renumbering that the 1980 and 1981
official editions carry early in many places.

DIR is the current region directory (身份证号地区头/, GBK "code name" lines, a city as its
four digits): it is the newest edition of both sources, with the revision "current", so
that every code in force has a span that reaches it. All its six-digit lines are county
lines, as the program reads them.

The header names the edition of the current region files (the lines "edition" and
"source" of region-data-counts beside DIR), so that the table says which data it was
made with.

A code that any edition lists as county-level is in the table. Its spans come from one
source: the curated collection when it lists the code (its names and years are the
corrected ones), each span widened by the civil-affairs editions that list the code under
the same name between the span and the neighbouring curated editions (the monthly editions
of 2015-2018, and 1980 before the curated 1981 one); else the civil-affairs lists when any of
them lists the code (their numbering is the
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
    code  first  last  province  prefecture  name  successors
first and last are the revisions (YYYYMM, or "current") of the first and last edition of
the span. successors is empty but on the last span of a code no longer in force that the
curated collection says where its area went: the codes of today (or of the last edition
that listed them) it went to, separated by spaces, with every chain of later changes
followed.

With --readme, the counts paragraph of that file (region-history/README.md, between the lines
README_BEGIN and README_END) is rewritten with the counts of the table.

The script checks what it wrote by reading it back: every code of every edition is in the
table, and covered by exactly one span with the edition's name in the editions of its
source and the current region files; no name is empty, spans of a code do not overlap. It
stops with an error otherwise, and on any malformed input line.
"""

import argparse
import collections
import csv
import os
import re
import sys

# The sources in the order of precedence: where both list a code, the first one's names hold.
CURATED = "areacodes"
SOURCES = (CURATED, "mca", "stats")
SOURCE_TITLES = {CURATED: "curated", "mca": "civil affairs", "stats": "statistics"}
CURRENT = "current"
COLUMNS = ("code", "first", "last", "province", "prefecture", "name", "successors")
COUNTS_PREFIX = "# Counts: "
README_BEGIN = "<!-- counts: written by tools/make_region_history.py -->"
README_END = "<!-- end of counts -->"
EDITION_PREFIX = "# Edition: "
COUNTS = re.compile(r"^# Counts: ([0-9]+) lines, ([0-9]+) codes, ([0-9]+) spans$")
CODE = re.compile(r"^[0-9]{6}$")
REVISION = re.compile(r"^([0-9]{6})\.tsv$")
CURATED_REVISION = re.compile(r"^([0-9]{4})([0-9]{2})?\.txt$")
SUCCESSOR = re.compile(r"^([0-9]{6})(?:\[([0-9]{4})\])?$")
# result.csv's columns, by their Chinese names: code, name, status, first year, end year, new codes.
CURATED_COLUMNS = ("代码", "名称", "状态", "启用时间", "变更/弃用时间", "新代码", "级别")
COUNTY_LEVEL = "县级"
IN_FORCE = "在用"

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


def read_lines(path, encoding):
    """The lines of a text file; stops with an error when it cannot be read or decoded."""
    try:
        with open(path, encoding=encoding) as f:
            return f.read().splitlines()
    except (OSError, UnicodeDecodeError) as e:
        fail("cannot read %s: %s" % (path, e))


def read_curated(curated_dir):
    """Returns ([Edition, ...] of the curated collection in revision order, the misprints left
    out as read_editions gives them). data/YYYY.txt is the edition of 31 December (YYYY12),
    data/YYYYMM.txt one of that month."""
    folder = os.path.join(curated_dir, "data")
    if not os.path.isdir(folder):
        fail("%s: no such directory (give the areacodes folder)" % folder)
    editions = []
    duplicates = []
    for entry in sorted(os.listdir(folder), key=lambda name: (name[:4], name[4:6] or "12")):
        match = CURATED_REVISION.match(entry)
        if not match:
            continue
        revision = match.group(1) + (match.group(2) or "12")
        path = os.path.join(folder, entry)
        lines = read_lines(path, "utf-8-sig")
        codes = {}
        for number, line in enumerate(lines, start=1):
            if not line.strip():
                continue
            code, _, name = line.partition(" ")
            name = name.strip()
            if not CODE.match(code) or not name:
                fail("%s:%d: expected 'CODE NAME', got %r" % (path, number, line))
            if code in codes:
                if codes[code] != name:
                    duplicates.append((CURATED, revision, code, codes[code], name))
                continue
            codes[code] = name
        if not codes:
            fail("%s: no codes" % path)
        editions.append(Edition(revision, codes, county_codes(codes)))
    if not editions:
        fail("%s: no editions" % folder)
    return editions, duplicates


# One row of result.csv: a code under one name, from year start to end (exclusive; None while
# in force), and the codes its area went to, each with the year that part moved (None: end).
Change = collections.namedtuple("Change", "name start end status successors county")


def read_changes(curated_dir):
    """{code: [Change, ...]} of the curated collection's result.csv."""
    path = os.path.join(curated_dir, "result.csv")
    try:
        with open(path, encoding="utf-8-sig", newline="") as f:
            table = list(csv.DictReader(f))
    except (OSError, UnicodeDecodeError, csv.Error) as e:
        fail("cannot read %s: %s" % (path, e))
    changes = {}
    for number, row in enumerate(table, start=2):
        if any(row.get(column) is None for column in CURATED_COLUMNS):
            fail("%s:%d: expected the columns %s" % (path, number, ", ".join(CURATED_COLUMNS)))
        code, name, status, start, end, new, level = (row[column].strip() for column in CURATED_COLUMNS)
        successors = []
        for item in filter(None, new.split(";")):
            match = SUCCESSOR.match(item.strip())
            if not match or not CODE.match(code) or not start.isdigit() or (end and not end.isdigit()):
                fail("%s:%d: malformed row" % (path, number))
            successors.append((match.group(1), int(match.group(2)) if match.group(2) else None))
        changes.setdefault(code, []).append(
            Change(name, int(start), int(end) if end else None, status, successors, level == COUNTY_LEVEL))
    if not changes:
        fail("%s: no rows" % path)
    return changes


def codes_of_today(changes, code, year, seen):
    """The codes that the area of code, as it was in year, belongs to today: the code itself
    while it is in force (or when the collection says nothing of it), else the codes its area
    went to, each followed on from the year it took that part. A part that comes back to a
    code already followed (宁安县 and 镜泊湖市, 1986-1987) adds nothing."""
    if (code, year) in seen:
        return []
    row = next((row for row in changes.get(code, ())
                if row.start <= year and (row.end is None or year < row.end)), None)
    if row is None or row.status == IN_FORCE or not row.successors:
        return [code]
    seen.add((code, year))
    return successors_of(changes, code, row, seen)


def successors_of(changes, code, row, seen):
    """The codes of today that the area of one row went to, in the collection's order."""
    found = []
    for successor, year in row.successors:
        for today in codes_of_today(changes, successor, year or row.end, seen):
            if today not in found:
                found.append(today)
    return found


def last_successors(changes, code, name):
    """The codes of today that a code no longer in force went to, as one field: from its
    latest row under the name of its last span (or its latest row when none has that name)."""
    rows = changes.get(code, [])
    named = [row for row in rows if row.name == name] or rows
    if not named:
        return ""
    row = max(named, key=lambda row: row.start)
    if row.status == IN_FORCE or row.end is None:
        return ""
    found = successors_of(changes, code, row, set())
    return " ".join(today for today in found if today != code)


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
        for line in read_lines(path, "gbk"):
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
    with the first source that has editions."""
    choice = {}
    for source in SOURCES:
        for edition in published[source]:
            for code in edition.counties:
                choice.setdefault(code, source)
    # (the first source with editions, whose provinces name the current region files' ones)
    first = next(source for source in SOURCES if published[source])
    for code in current.counties:
        choice.setdefault(code, first)
    return choice


def build_spans(editions, codes):
    """Returns {code: [[first index, last index, name, first revision, last revision], ...]}
    for the given codes."""
    spans = {}
    for index, edition in enumerate(editions):
        for code, name in edition.counties.items():
            if code not in codes:
                continue
            runs = spans.setdefault(code, [])
            if runs and runs[-1][2] == name and runs[-1][1] == index - 1:
                runs[-1][1] = index
                runs[-1][4] = edition.revision
            else:
                runs.append([index, index, name, edition.revision, edition.revision])
    return spans


def widen(editions, spans, official):
    """Widens each span of the curated editions by the official editions between it and the
    neighbouring curated editions that list the code under the span's name, next to it without
    a gap: the months of a change the yearly editions do not show, and the 1980 edition where
    it agrees with the curated 1981 one. An official edition that lists the code otherwise
    (the renumbering of 1980 and 1981) changes nothing."""
    for code, runs in spans.items():
        for number, run in enumerate(runs):
            first, last, name = run[0], run[1], run[2]
            if last + 1 < len(editions):
                upper = revision_key(editions[last + 1].revision)
                for edition in official:
                    if not revision_key(run[4]) < edition.revision < upper:
                        continue
                    if edition.counties.get(code) != name:
                        break
                    run[4] = edition.revision
            lower = editions[first - 1].revision if first > 0 else ""
            if number > 0:
                lower = max(lower, runs[number - 1][4])
            for edition in reversed(official):
                if not lower < edition.revision < revision_key(run[3]):
                    continue
                if edition.counties.get(code) != name:
                    break
                run[3] = edition.revision


def make_rows(editions, spans, changes=None):
    provinces = province_names(editions)
    rows = []
    for code in spans:
        for first, last, name, first_revision, last_revision in spans[code]:
            names = editions[last].names
            province = provinces[last].get(code[:2])
            if province is None:
                fail("%s: no province %s0000 in or before edition %s"
                     % (code, code[:2], editions[last].revision))
            prefecture = names.get(code[:4] + "00", "") if not code.endswith("00") and code[2:4] != "00" else ""
            successors = ""
            if changes and last_revision != CURRENT and [first, last] == spans[code][-1][:2]:
                successors = last_successors(changes, code, name)
            rows.append((code, first_revision, last_revision, province, prefecture, name, successors))
    return rows


def build(published, current, changes=None):
    """Returns (rows sorted by code and first edition, {code: source}). The spans of a code run
    over the editions of its source, the current region files last; those of the curated
    collection are widened by the civil-affairs editions."""
    choice = choose_sources(published, current)
    rows = []
    for source in SOURCES:
        codes = {code for code, chosen in choice.items() if chosen == source}
        editions = published[source] + [current]
        spans = build_spans(editions, codes)
        if source == CURATED:
            widen(editions, spans, published["mca"])
        rows.extend(make_rows(editions, spans, changes if source == CURATED else None))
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
    """{CURATED: the curated collection's codes, "mca": codes of the civil-affairs lists it
    lacks, "stats": codes only the statistics lists carry, CURRENT: codes only the current
    region files list}, each sorted."""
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
        "# name a code carried and the editions that listed it, up to the current region files,",
        "# and where the area of each code no longer in force went.",
        "#",
        "# Sources: the curated collection of county-level codes 1981-2024 (areacodes/, from the",
        "# public yescallop/areacodes repository, CC0), which corrects the official lists and",
        "# records the successors; the GB/T 2260 lists of the Ministry of Civil Affairs (mca/) and",
        "# the county-level codes of the statistics bureau (stats/), as collected by the public",
        "# cn/GB2260 repository (commit 1173e8b, 2022-09-20); then the current region files",
        "# (身份证号地区头/) as the newest edition, revision \"current\". A code the curated",
        "# collection lists takes its names and spans, widened by the civil-affairs editions that",
        "# agree with them; else the civil-affairs names and spans hold; a code only the",
        "# statistics lists carry takes theirs.",
        "# Written by tools/make_region_history.py (tools/update-region-data.sh); do not edit by hand.",
        "%s%s (%s), the edition of the current region files as region-data-counts names it."
        % ((EDITION_PREFIX,) + edition),
        "#",
    ]
    for source in SOURCES:
        revisions = [edition.revision for edition in published[source]]
        lines += wrapped("# Editions, %s (%d):" % (SOURCE_TITLES[source], len(revisions)), revisions)
    followed = sum(1 for row in rows if row[6])
    lines += [
        "# Codes: %d county-level codes, %d spans; %d codes are not in the current region files,"
        % (len(codes), len(rows), len(former)),
        "# %d of them with successors." % followed,
        "# Added by each source: %d by the curated collection, %d by the civil-affairs lists,"
        % (len(groups[CURATED]), len(groups["mca"])),
        "# %d by the statistics lists only (%d of them a city's 市辖区), %d by the current"
        % (len(groups["stats"]), shixiaqu, len(groups[CURRENT])),
        "# region files only.",
        "#",
        "# One line per span: a run of consecutive editions of the code's source listing it under",
        "# one name. Columns, tab-separated: code, first and last edition of the span (YYYYMM, or",
        "# current), the province and prefecture names of the span's last edition (prefecture",
        "# empty when that edition lists none), the name, and on the last span of a code no longer",
        "# in force the codes its area went to, as far as today, separated by spaces (empty when",
        "# the curated collection names none). Sorted by code and first edition. UTF-8.",
        "# County-level: a code not ending in 00, or a prefecture-level city's code in the",
        "# editions that list no code under it (a city without counties, such as 460200 三亚市).",
    ]
    lines += [
        "# Misprint left out: %s edition %s lists %s as %s and again as %s; %s kept."
        % (source, r, c, kept, other, kept)
        for source, r, c, kept, other in duplicates
    ]
    lines += ["#"]
    lines += wrapped("# From the civil-affairs lists, not the curated collection (%d):" % len(groups["mca"]),
                     groups["mca"])
    lines += wrapped("# From the statistics lists only (%d):" % len(groups["stats"]), groups["stats"])
    lines += wrapped("# From the current region files only (%d):" % len(groups[CURRENT]), groups[CURRENT])
    lines += ["# Every other code is from the curated collection."]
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
        code, first, last, province, _, name, successors = fields
        if not name or not province:
            fail("%s: code %s has an empty name" % (path, code))
        for revision in (first, last):
            if revision != CURRENT and not CODE.match(revision):
                fail("%s: code %s has a bad revision %r" % (path, code, revision))
        if not revision_key(first) <= revision_key(last):
            fail("%s: code %s span %s-%s runs backwards" % (path, code, first, last))
        if successors and not all(CODE.match(item) for item in successors.split(" ")):
            fail("%s: code %s has a malformed successor list %r" % (path, code, successors))
        spans.setdefault(code, []).append((revision_key(first), revision_key(last), name, successors))
    return spans


def check(path, published, current, changes=None):
    """Reads the written table back: every code of every edition is in it, and in the editions
    of its source, the current region files among them, covered by exactly one span that has
    the edition's name. So every code in force has a span that reaches "current". Every county
    code of the curated collection's result.csv is in it too."""
    choice = choose_sources(published, current)
    spans = read_back(path)
    unknown = sorted(code for code, rows in (changes or {}).items()
                     if any(row.county for row in rows) and code not in spans)
    if unknown:
        fail("%d county codes of result.csv are not in %s: %s" % (len(unknown), path, " ".join(unknown[:10])))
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


def readme_counts(rows, groups, current, total):
    """The counts paragraph of the README, from the table as written."""
    codes = {row[0] for row in rows}
    former = codes - set(current.counties)
    shixiaqu = len({row[0] for row in rows if row[0] in groups["stats"] and row[5].endswith("市辖区")})
    return [
        "The run of the converter that wrote the committed file counted %d codes in %d spans:"
        % (len(codes), len(rows)),
        "%d codes from the curated collection, %d from the civil-affairs lists that it lacks, %d"
        % (len(groups[CURATED]), len(groups["mca"]), len(groups["stats"])),
        "from the statistics lists only (%d of them a city's 市辖区) and %d from the current region"
        % (shixiaqu, len(groups[CURRENT])),
        "files only; %d codes are not in the current region files, %d of them with successors."
        % (len(former), sum(1 for row in rows if row[6])),
        "Its counts line:",
        "",
        "    %s%d lines, %d codes, %d spans" % (COUNTS_PREFIX, total, len(codes), len(rows)),
    ]


def rewrite_readme(path, lines):
    """Replaces the lines between README_BEGIN and README_END of the file by lines."""
    try:
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as e:
        fail("cannot read %s: %s" % (path, e))
    begin = text.find(README_BEGIN + "\n")
    end = text.find(README_END, begin + 1)
    if begin < 0 or end < 0:
        fail("%s: no lines %r ... %r to rewrite" % (path, README_BEGIN, README_END))
    start = begin + len(README_BEGIN) + 1
    text = text[:start] + "\n".join(lines) + "\n" + text[end:]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def load(history_dir, region_dir, curated_dir=None):
    """Returns ({source: [Edition, ...]}, the current Edition, the misprints left out, the
    curated collection's changes ({} without it)). The curated collection's newest edition is
    left out when the current region files list every code of it under its name: they stand
    for it as "current" (they also carry 710000 台湾省 as a county line)."""
    current = read_current(region_dir)
    published = {CURATED: []}
    duplicates = []
    changes = {}
    if curated_dir is not None:
        published[CURATED], duplicates = read_curated(curated_dir)
        changes = read_changes(curated_dir)
        newest = published[CURATED][-1].counties
        if all(current.counties.get(code) == name for code, name in newest.items()):
            published[CURATED].pop()
    for source in SOURCES[1:]:
        published[source], dropped = read_editions(history_dir, source)
        duplicates.extend(dropped)
    return published, current, duplicates, changes


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    parser = argparse.ArgumentParser(description="Write the region history table from the GB/T 2260 editions.")
    parser.add_argument("history", help="the gb2260-history folder (holding mca/ and stats/)")
    parser.add_argument("--curated", help="the areacodes folder (holding data/ and result.csv)")
    parser.add_argument("--regions", default=os.path.join(root, "身份证号地区头"),
                        help="the current region directory (default: %(default)s)")
    parser.add_argument("--out", default=os.path.join(root, "region-history", "counties.tsv"),
                        help="output file (default: %(default)s)")
    parser.add_argument("--readme", help="a README whose counts paragraph is rewritten (region-history/README.md)")
    args = parser.parse_args()

    published, current, duplicates, changes = load(args.history, args.regions, args.curated)
    rows, choice = build(published, current, changes)
    edition = read_data_edition(args.regions)
    write(args.out, header(published, current, duplicates, rows, choice, edition), rows)
    spans = check(args.out, published, current, changes)
    groups = provenance(published, choice)
    former = set(spans) - set(current.counties)
    if args.readme:
        with open(args.out, encoding="utf-8") as f:
            total = sum(1 for _ in f)
        rewrite_readme(args.readme, readme_counts(rows, groups, current, total))
    print("%s: %d county-level codes (%d curated, %d civil affairs, %d statistics only, "
          "%d current region files only), %d spans, %d codes not in the current data"
          % (args.out, len(spans), len(groups[CURATED]), len(groups["mca"]), len(groups["stats"]),
             len(groups[CURRENT]), len(rows), len(former)))


if __name__ == "__main__":
    main()

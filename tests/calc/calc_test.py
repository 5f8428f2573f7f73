#!/usr/bin/env python3
"""The Calc add-in in headless LibreOffice Calc: a CSV whose first column holds the texts and
whose other columns hold the formulas is loaded through Calc's CSV import (the formulas are
evaluated there), written out again as CSV, and every cell compared with what idcard verify
says for the same text and rules: the SQL functions' table of texts, a thousand numbers of each
kind, numeric cells, empty cells, masks and unknown rules texts.

The .oxt a user adds with the Extension Manager is installed with unopkg into a profile of its
own and answers a few rows as well.

Usage: calc_test.py IDCARD SOURCE_DIR EXTENSION_STAGE OXT [TIMEOUT_SECONDS]
"""
import csv
import datetime
import os
import random
import sys
import tempfile
import zipfile

IDCARD, SOURCE_DIR, STAGE, OXT = sys.argv[1:5]
TIMEOUT = int(sys.argv[5]) if len(sys.argv) > 5 else 240
sys.path.insert(0, os.path.join(SOURCE_DIR, "sql", "tests"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference  # noqa: E402
import soffice_run  # noqa: E402

NULL_DATE = datetime.date(1899, 12, 30)   # Calc's default, which a CSV import keeps
REFUSED = "Err:502"                       # an argument the add-in does not take
AGE_ON = reference.AGE_ON.isoformat()
# The columns of each rules text: (formula, field of the reference).
COLUMNS = [("IDCARD_VALID({n}{r})", "valid"), ("IDCARD_REASON({n}{r})", "reason"), ("IDCARD_PLACE({n}{r})", "place"),
           ("IDCARD_SEX({n}{r})", "sex"), ("IDCARD_BIRTHDAY({n}{r})", "birthday"),
           ('IDCARD_AGE({n};"' + AGE_ON + '"{r})', "age"), ("IDCARD_TO18({n}{r})", "to18"),
           ("IDCARD_TO15({n}{r})", "to15"), ("IDCARD_SUCCESSORS({n}{r})", "successors")]


def days_from_civil(iso):
    """Days since 1970-01-01 of a YYYY-MM-DD date of the proleptic Gregorian calendar, the year
    0000 too (which Python's dates do not have)."""
    year, month, day = (int(part) for part in iso.split("-"))
    year -= month <= 2
    era = year // 400
    year_of_era = year - era * 400
    day_of_year = (153 * (month + (-3 if month > 2 else 9)) + 2) // 5 + day - 1
    day_of_era = year_of_era * 365 + year_of_era // 4 - year_of_era // 100 + day_of_year
    return era * 146097 + day_of_era - 719468


def rules_argument(rules):
    return "" if rules == "default" else f';"{rules}"'


def formulas(row, numeric=False):
    number = f"B{row}" if numeric else f"A{row}"
    return ["=" + f.format(n=number, r=rules_argument(rules)) for rules in reference.RULES for f, _ in COLUMNS]


def expected_cells(fields_by_rules, i):
    cells = []
    for rules in reference.RULES:
        fields = fields_by_rules[rules][i]
        for _, name in COLUMNS:
            value = fields[name]
            if value is None:
                cells.append("")
            elif name == "birthday":
                cells.append(str(days_from_civil(value) - days_from_civil(NULL_DATE.isoformat())))
            else:
                cells.append(value)
    return cells


def texts_of_every_kind():
    """The SQL functions' table (each text a CSV cell can hold) and 1,000 numbers of each kind."""
    mix = reference._make_numbers(SOURCE_DIR)
    texts = []
    for text in reference.cases(SOURCE_DIR):
        if not text or len(text) > 2000:   # an empty cell is answered below
            continue
        try:
            value = text.decode("utf-8")
        except UnicodeDecodeError:
            continue
        if any(ord(c) < 0x20 and c != "\t" for c in value):
            continue
        texts.append(value)
    rng = random.Random(31)
    codes = mix.county_codes(os.path.join(SOURCE_DIR, "身份证号地区头"))
    for make in [mix.valid] + [make for _, make in mix.KINDS]:
        texts += [make(rng, codes) for _ in range(1000)]
    for _ in range(1000):   # 15 characters, born in the 1900s
        number = mix.valid(rng, codes)
        texts.append(number[:6] + number[8:17] if number[6:8] == "19" else number[:6] + "5" + number[9:17])
    return texts


# Numeric cells: (value as the CSV holds it, the text it stands for, or None when refused).
NUMERIC = [("110105491231002", "110105491231002"), ("110105491231003", "110105491231003"),
           ("999999491231002", "999999491231002"), ("110105194912310021", None), ("11010519491231002", None),
           ("12345", None), ("110105491231002.5", None), ("-110105491231002", None), ("1.5E+20", None)]

# IDCARD_MASK: (number, front, back, expected).
MASKS = [("11010519491231002X", "", "", "110105********002X"), ("11010519491231002X", "0", "0", "*" * 18),
         ("11010519491231002X", "3", "2", "110*************2X"), ("12345", "", "", "12345"),
         ("11010519491231002X", "20", "20", "11010519491231002X"), ("11010519491231002X", "-1", "", REFUSED),
         ("11010519491231002X", "1.5", "", REFUSED), ("", "", "", "")]


def mask_formula(row, front, back):
    arguments = f"A{row}" + (f";{front}" if front or back else "") + (f";{back}" if back else "")
    return f"=IDCARD_MASK({arguments})"


def main():
    texts = texts_of_every_kind()
    answers = reference.reference(IDCARD, SOURCE_DIR, [t.encode() for t in texts])
    rows, expected = [], []
    header = ["number", "numeric"] + [f"{rules}:{name}" for rules in reference.RULES for _, name in COLUMNS]
    rows.append(header)
    expected.append(header)
    for i, text in enumerate(texts):
        rows.append([text, ""] + formulas(len(rows) + 1))
        expected.append([text, ""] + expected_cells(answers, i))
    last_text_row = len(rows)
    invalid = sum(1 for i in range(len(texts)) if answers["default"][i]["valid"] == "0")
    # Empty cells: an empty answer everywhere.
    for _ in range(3):
        rows.append(["", ""] + formulas(len(rows) + 1))
        expected.append(["", ""] + [""] * (len(reference.RULES) * len(COLUMNS)))
    numeric_texts = [t for _, t in NUMERIC if t]
    numeric_answers = reference.reference(IDCARD, SOURCE_DIR, [t.encode() for t in numeric_texts])
    for value, text in NUMERIC:
        rows.append(["", value] + formulas(len(rows) + 1, numeric=True))
        cells = (expected_cells(numeric_answers, numeric_texts.index(text)) if text
                 else [REFUSED] * (len(reference.RULES) * len(COLUMNS)))
        expected.append(["", None] + cells)   # None: Calc shows the number in its own way
    # Unknown rules texts: an error in that cell, the next rows unharmed.
    for rules in ["bogus", "", "history,bogus", "HISTORY"]:
        rows.append(["11010519491231002X", "", f'=IDCARD_VALID(A{len(rows) + 1};"{rules}")',
                     f'=IDCARD_PLACE(A{len(rows) + 1};"{rules}")'])
        expected.append(["11010519491231002X", "", REFUSED, REFUSED])
    for number, front, back, want in MASKS:
        rows.append([number, "", mask_formula(len(rows) + 1, front, back)])
        expected.append([number, "", want])
    # A range: the invalid numbers counted (empty cells count as neither), and a range with a
    # number cell that no answer can be given for.
    rows.append(["", "", f"=SUMPRODUCT(IDCARD_VALID(A2:A{last_text_row + 3})=0)",
                 f"=SUMPRODUCT(IDCARD_VALID(A2:A{last_text_row + 3})=1)",
                 f"=SUMPRODUCT(IDCARD_VALID(B2:B{len(rows)})=0)"])
    expected.append(["", "", str(invalid), str(len(texts) - invalid), REFUSED])
    # The edition of the built-in region data.
    rows.append(["", "", "=IDCARD_DATA_VERSION()"])
    expected.append(["", "", reference.data_edition(SOURCE_DIR)])
    # The place of the number every example shows.
    rows.append(["11010519491231002X", "", f"=IDCARD_PLACE(A{len(rows) + 1})"])
    expected.append(["11010519491231002X", "", "北京 市辖区 朝阳区"])

    with tempfile.TemporaryDirectory(prefix="velmora-calc-") as work:
        source = os.path.join(work, "cases.csv")
        with open(source, "w", encoding="utf-8", newline="") as f:
            csv.writer(f, lineterminator="\n").writerows(rows)
        out_dir = os.path.join(work, "out")
        office = soffice_run.Office(work, STAGE)
        office.convert(source, out_dir, TIMEOUT)
        with open(os.path.join(out_dir, "cases.csv"), encoding="utf-8", newline="") as f:
            got = list(csv.reader(f))

    failures = compare(header, expected, got)
    failures += installed_from_oxt()
    failures += ods_recalculated()
    if failures:
        print(f"{failures} cells differ", file=sys.stderr)
        return 1
    print(f"{sum(1 for row in expected for cell in row if cell is not None)} cells of {len(got)} rows "
          "equal to idcard's answers; the .oxt installed with unopkg answers too, and an .ods is recalculated")
    return 0


def installed_from_oxt():
    """The .oxt installed into a profile with unopkg: the example's place and two verdicts."""
    rows = [["number", "answer"], ["11010519491231002X", "=IDCARD_PLACE(A2)"], ["110105194912310021", "=IDCARD_VALID(A3)"],
            ["110105491231002", "=IDCARD_VALID(A4)"]]
    expected = [["number", "answer"], ["11010519491231002X", "北京 市辖区 朝阳区"], ["110105194912310021", "0"],
                ["110105491231002", "1"]]
    with tempfile.TemporaryDirectory(prefix="velmora-calc-oxt-") as work:
        office = soffice_run.Office(work, oxt=OXT, timeout=TIMEOUT)
        source = os.path.join(work, "oxt.csv")
        with open(source, "w", encoding="utf-8", newline="") as f:
            csv.writer(f, lineterminator="\n").writerows(rows)
        office.convert(source, os.path.join(work, "out"), TIMEOUT)
        with open(os.path.join(work, "out", "oxt.csv"), encoding="utf-8", newline="") as f:
            got = list(csv.reader(f))
    return compare(rows[0], expected, got)


def ods_recalculated():
    """A workbook (.ods) saved with =IDCARD_PLACE(A1), whose stored answer is then made stale,
    shows the add-in's answer again when Calc opens it."""
    with tempfile.TemporaryDirectory(prefix="velmora-calc-ods-") as work:
        office = soffice_run.Office(work, STAGE)
        source = os.path.join(work, "sheet.csv")
        with open(source, "w", encoding="utf-8", newline="") as f:
            f.write("11010519491231002X,=IDCARD_PLACE(A1)\n")
        office.convert(source, os.path.join(work, "ods"), TIMEOUT, export_filter="ods")
        saved = os.path.join(work, "ods", "sheet.ods")
        stale = os.path.join(work, "stale.ods")
        with zipfile.ZipFile(saved) as zin, zipfile.ZipFile(stale, "w") as zout:
            for item in zin.infolist():
                data = zin.read(item.filename)
                if item.filename == "content.xml":
                    if "北京 市辖区 朝阳区".encode() not in data:
                        print("FAIL: the saved workbook does not hold the add-in's answer", file=sys.stderr)
                        return 1
                    data = data.replace("北京 市辖区 朝阳区".encode(), b"stale")
                zout.writestr(item, data)
        office.convert(stale, os.path.join(work, "out"), TIMEOUT, import_filter="calc8")
        with open(os.path.join(work, "out", "stale.csv"), encoding="utf-8", newline="") as f:
            got = list(csv.reader(f))
    return compare(["number", "answer"], [["11010519491231002X", "北京 市辖区 朝阳区"]], got)


def compare(header, expected, got):
    """The number of cells that differ, the first of them printed."""
    failures = 0
    if len(got) != len(expected):
        print(f"FAIL: {len(got)} rows came back, {len(expected)} were written", file=sys.stderr)
        failures += 1
    for number, (want, have) in enumerate(zip(expected, got), 1):
        have = have + [""] * (len(want) - len(have))
        for column, (w, h) in enumerate(zip(want, have)):
            if w is None:
                continue
            if w != h:
                failures += 1
                if failures <= 20:
                    print(f"FAIL: row {number} ({want[0]!r}) column {header[column] if column < len(header) else column}:"
                          f" expected {w!r}, Calc gave {h!r}", file=sys.stderr)
    return failures


if __name__ == "__main__":
    sys.exit(main())

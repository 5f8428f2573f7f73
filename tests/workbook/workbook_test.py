#!/usr/bin/env python3
"""idcard's workbooks read back with openpyxl and compared cell for cell with the CSV that the
same run writes without --xlsx: generated numbers, checked tables (GBK and UTF-8, comma and tab,
with and without a header row, masked, with every kind of text of the SQL functions' table), and
the refusals and write errors, each leaving no file behind.

Usage: workbook_test.py IDCARD SOURCE_DIR
"""
import csv
import io
import os
import re
import subprocess
import sys
import tempfile

import openpyxl

IDCARD, SOURCE_DIR = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(SOURCE_DIR, "sql", "tests"))
import reference  # noqa: E402

DATA = ["--data", SOURCE_DIR]
failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


def run(args, stdin=b""):
    return subprocess.run([IDCARD] + args + DATA, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          check=False)


def csv_rows(data, encoding="utf-8", delimiter=","):
    text = data.decode(encoding)
    if text.startswith("\ufeff"):
        text = text[1:]
    return [row for row in csv.reader(io.StringIO(text, newline=""), delimiter=delimiter)]


def unescaped(value):
    """A cell's text as a spreadsheet shows it: control characters are stored as _xHHHH_."""
    return re.sub(r"_x([0-9A-F]{4})_", lambda m: chr(int(m.group(1), 16)), value)


def sheet_rows(path):
    sheet = openpyxl.load_workbook(path).active
    rows = []
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None and (cell.data_type != "s" or cell.number_format != "@"):
                fail(f"{path}: cell {cell.coordinate} is not a text cell ({cell.data_type}, {cell.number_format})")
        rows.append(["" if cell.value is None else unescaped(cell.value) for cell in row])
    return sheet, rows


def same_cells(name, expected, got):
    """Rows equal once a workbook's trailing blank cells are dropped (a sheet is rectangular)."""
    def trimmed(row):
        row = list(row)
        while row and row[-1] == "":
            row.pop()
        return row
    expected = [trimmed(r) for r in expected]
    got = [trimmed(r) for r in got]
    if len(expected) != len(got):
        fail(f"{name}: {len(got)} rows in the workbook, {len(expected)} in the CSV")
    for number, (want, have) in enumerate(zip(expected, got), 1):
        if want != have:
            fail(f"{name}: row {number} differs: CSV {want!r}, workbook {have!r}")
            return


def check_layout(name, sheet, header):
    first = [cell for cell in next(sheet.iter_rows(max_row=1))]
    bold = [bool(cell.font.b) for cell in first if cell.value is not None]
    if bold != [header] * len(bold):
        fail(f"{name}: first row bold {bold}, expected {header}")
    if sheet.freeze_panes != ("A2" if header else None):
        fail(f"{name}: panes frozen at {sheet.freeze_panes}")
    widths = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                wide = sum(2 if ord(c) >= 0x1100 else 1 for c in cell.value)
                widths[cell.column_letter] = max(widths.get(cell.column_letter, 0), min(wide, 80))
    for letter, wide in widths.items():
        if sheet.column_dimensions[letter].width < wide:
            fail(f"{name}: column {letter} is {sheet.column_dimensions[letter].width} wide, its widest cell {wide}")


def compare(name, args, stdin=b"", encoding="utf-8", delimiter=",", header=True, csv_args=None):
    """The run with --xlsx against the same run writing CSV; both exit statuses equal."""
    plain = run(args + (csv_args or []), stdin)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "out.xlsx")
        book = run(args + ["--xlsx", path], stdin)
        if book.returncode != plain.returncode or book.stdout:
            fail(f"{name}: status {book.returncode} (CSV: {plain.returncode}), output {book.stdout[:80]!r}")
            return
        sheet, rows = sheet_rows(path)
        same_cells(name, csv_rows(plain.stdout, encoding, delimiter), rows)
        check_layout(name, sheet, header)
        if sorted(os.listdir(tmp)) != ["out.xlsx"]:
            fail(f"{name}: files left beside the workbook: {os.listdir(tmp)}")


def table_of_cases():
    """Every text of the SQL functions' table that a CSV cell can hold, in a column of a table."""
    out = io.StringIO(newline="")
    writer = csv.writer(out, lineterminator="\r\n")
    writer.writerow(["姓名", "身份证号", "备注"])
    for i, text in enumerate(reference.cases(SOURCE_DIR)):
        if text is None or b"\0" in text or len(text) > 30000:
            continue
        try:
            value = text.decode("utf-8")
        except UnicodeDecodeError:
            continue
        writer.writerow([f"人{i}", value, "x" * (i % 7)])
    return out.getvalue().encode("utf-8")


def refusals():
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "g.xlsx")
        with open(path, "wb") as f:
            f.write(b"keep")
        refused = run(["generate", "--count", "3", "--xlsx", path])
        if refused.returncode != 2 or b"--force" not in refused.stderr or open(path, "rb").read() != b"keep":
            fail(f"an existing file: status {refused.returncode}, {refused.stderr!r}")
        forced = run(["generate", "--count", "3", "--seed", "4", "--xlsx", path, "--force"])
        if forced.returncode != 0 or len(sheet_rows(path)[1]) != 4:
            fail(f"--force: status {forced.returncode}, {forced.stderr!r}")
        if os.stat(path).st_mode & 0o777 != 0o666 & ~current_umask():
            fail(f"the workbook's mode is {oct(os.stat(path).st_mode)}")
        # Each of these exits 2 and leaves the directory as it was.
        cases = [
            ("no such directory", ["generate", "--xlsx", os.path.join(tmp, "none", "g.xlsx")], b""),
            ("more rows than a sheet", ["generate", "--count", "1048576", "--xlsx", os.path.join(tmp, "big.xlsx")], b""),
            ("a cell too long", ["verify", "--column", "1", "--xlsx", os.path.join(tmp, "long.xlsx")],
             b"11010519491231002X\n" + b"1" * 40000 + b"\n"),
            ("a quote not closed", ["verify", "--column", "1", "--xlsx", os.path.join(tmp, "q.xlsx")],
             b"11010519491231002X\n\"110105"),
            ("with --csv", ["generate", "--csv", "--xlsx", os.path.join(tmp, "c.xlsx")], b""),
            ("--force alone", ["generate", "--force"], b""),
        ]
        for name, args, stdin in cases:
            result = run(args, stdin)
            if result.returncode != 2 or not result.stderr.startswith(b"idcard: "):
                fail(f"{name}: status {result.returncode}, {result.stderr[:200]!r}")
            if sorted(os.listdir(tmp)) != ["g.xlsx"]:
                fail(f"{name}: left {sorted(os.listdir(tmp))}")


def current_umask():
    mask = os.umask(0)
    os.umask(mask)
    return mask


def main():
    compare("generate", ["generate", "--count", "2000", "--seed", "5"], csv_args=["--csv"])
    compare("generate 15 digits, all", ["generate", "--region", "110105", "--birth", "1990-01-01", "--length", "15",
                                        "--all"], csv_args=["--csv"])
    compare("verify", ["verify", "11010519491231002X", "110105194912310021", "12345"], csv_args=["--csv"])
    numbers = run(["generate", "--count", "3000", "--seed", "9"]).stdout
    compare("verify from standard input", ["verify", "--history"], b"\n".join(
        line.split(b"\t")[0] for line in numbers.splitlines()) + b"\n12345\n", csv_args=["--csv"])
    with open(os.path.join(SOURCE_DIR, "docs", "examples", "名单.csv"), "rb") as f:
        gbk = f.read()
    compare("GBK table, masked, ages", ["verify", "--column", "身份证号", "--header", "--age", "--on", "2024-06-01",
                                        "--mask"], gbk, encoding="gbk")
    utf8 = gbk.decode("gbk").encode("utf-8")
    compare("UTF-8 table with a byte-order mark", ["verify", "--column", "2", "--header"], b"\xef\xbb\xbf" + utf8)
    tabbed = utf8.replace(b",", b"\t").replace(b'"\xe7\x8e\x8b\t \xe4\xba\x94"', "王五".encode())
    compare("tab-separated, no header row", ["verify", "--column", "2", "--delimiter", "tab"],
            b"\n".join(tabbed.splitlines()[1:]) + b"\n", delimiter="\t", header=False)
    compare("CR line ends", ["verify", "--column", "2", "--header"], utf8.replace(b"\r\n", b"\r").replace(b"\n", b"\r"))
    compare("every kind of text", ["verify", "--column", "身份证号", "--header", "--history", "--normalize"],
            table_of_cases())
    refusals()
    if failures:
        print(f"{len(failures)} failures", file=sys.stderr)
        return 1
    print("workbooks equal to the CSV output")
    return 0


if __name__ == "__main__":
    sys.exit(main())

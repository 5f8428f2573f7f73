#!/usr/bin/env python3
"""The region history converter on a fixture of three civil-affairs editions (1980, 1990,
2010), two statistics editions (2002, 2010) and the current region files:
132201 renamed (邢台市 -> 南宫市) and then abolished, 110103 abolished, 130123/130124
swapping their names (codes reused), 110103 listed twice in 1990 (a misprint), 440300
深圳市 a city without counties in 1980 (county-level then) and with 440303 罗湖区 later;
440301 市辖区 and 130171 (a development zone) only in the statistics lists, 132201 also there
under another name (邢台县, after the ministry's last listing: its spans hold); 110101 and
110119 only in the current region files, 130124 renamed there, 130123 and 440303 in force.

The curated fixture (editions 1981, 1993, 2009, 2024) adds 441282 罗定市 in 1993, which the
official lists leave out, renumbered 445381 later, and says where 110103's area went; its
2024 edition lists nothing the current region files do not, so they stand for it."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "tools", "make_region_history.py")
FIXTURE = os.path.join(HERE, "gb2260-fixture")
CURATED_FIXTURE = os.path.join(HERE, "areacodes-fixture")

sys.path.insert(0, os.path.dirname(SCRIPT))
import make_region_history  # noqa: E402


REGIONS = {
    "北京": ["1101 市辖区", "110101 东城区", "110119 延庆区"],
    "河北": ["1301 石家庄市", "130123 正定县", "130124 栾城区"],
    "广东": ["4403 深圳市", "440303 罗湖区", "4453 云浮市", "445381 罗定市"],
}


def write_regions(directory, files):
    os.makedirs(directory)
    for province, lines in files.items():
        with open(os.path.join(directory, province + ".kov"), "wb") as f:
            f.write("".join(line + "\n" for line in lines).encode("gbk"))


def run(history, regions, out, *options):
    return subprocess.run([sys.executable, SCRIPT, history, "--regions", regions, "--out", out, *options],
                          capture_output=True, text=True)


def data_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]


class ConverterTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.regions = os.path.join(self.temp.name, "regions")
        write_regions(self.regions, REGIONS)
        with open(os.path.join(self.temp.name, "region-data-counts"), "w", encoding="utf-8") as counts:
            counts.write("# a fixture\nedition 2099\nsource the fixture 1.0\nprovinces 3\n")
        self.out = os.path.join(self.temp.name, "counties.tsv")

    def tearDown(self):
        self.temp.cleanup()

    def test_header_names_the_edition_of_the_region_data(self):
        self.assertEqual(run(FIXTURE, self.regions, self.out).returncode, 0)
        with open(self.out, encoding="utf-8") as f:
            self.assertIn("# Edition: 2099 (the fixture 1.0), ", f.read())
        os.remove(os.path.join(self.temp.name, "region-data-counts"))
        result = run(FIXTURE, self.regions, self.out)
        self.assertEqual(result.returncode, 1)
        self.assertIn("region-data-counts", result.stderr)

    def test_spans_of_every_kind_of_change(self):
        result = run(FIXTURE, self.regions, self.out)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = data_lines(self.out)
        self.assertEqual(lines[0], ["code", "first", "last", "province", "prefecture", "name", "successors"])
        self.assertEqual(lines[1:], [row + [""] for row in [
            ["110101", "current", "current", "北京市", "市辖区", "东城区"],
            ["110103", "198012", "199012", "北京市", "", "崇文区"],
            ["110119", "current", "current", "北京市", "市辖区", "延庆区"],
            ["130123", "198012", "198012", "河北省", "", "栾城县"],
            ["130123", "199012", "current", "河北省", "石家庄市", "正定县"],
            ["130124", "198012", "198012", "河北省", "", "正定县"],
            ["130124", "199012", "201012", "河北省", "石家庄市", "栾城县"],
            ["130124", "current", "current", "河北省", "石家庄市", "栾城区"],
            ["130171", "201010", "201010", "河北省", "石家庄市", "石家庄高新技术产业开发区"],
            ["132201", "198012", "198012", "河北省", "邢台地区", "邢台市"],
            ["132201", "199012", "199012", "河北省", "邢台地区", "南宫市"],
            ["440300", "198012", "198012", "广东省", "", "深圳市"],
            ["440301", "200212", "201010", "广东省", "深圳市", "市辖区"],
            ["440303", "199012", "current", "广东省", "深圳市", "罗湖区"],
            ["445381", "current", "current", "广东省", "云浮市", "罗定市"],
        ]])
        with open(self.out, encoding="utf-8") as f:
            header = f.read()
        self.assertIn("# Editions, civil affairs (3): 198012 199012 201012", header)
        self.assertIn("# Editions, statistics (2): 200212 201010", header)
        self.assertIn("# Codes: 11 county-level codes, 15 spans; 5 codes are not in the current region files,\n"
                      "# 0 of them with successors.", header)
        self.assertIn("# Added by each source: 0 by the curated collection, 6 by the civil-affairs lists,\n"
                      "# 2 by the statistics lists only (1 of them a city's 市辖区), 3 by the current\n"
                      "# region files only.", header)
        self.assertIn("# From the statistics lists only (2): 130171 440301\n", header)
        self.assertIn("# From the current region files only (3): 110101 110119 445381\n", header)
        self.assertIn("mca edition 199012 lists 110103 as 崇文区 and again as 宣武区; 崇文区 kept", header)
        # The counts line counts every line of the file, itself included.
        self.assertIn("\n# Counts: %d lines, 11 codes, 15 spans\ncode\t" % header.count("\n"), header)

    def test_curated_spans_names_and_successors_win(self):
        result = run(FIXTURE, self.regions, self.out, "--curated", CURATED_FIXTURE)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = data_lines(self.out)
        self.assertEqual(lines[1:], [
            ["110101", "current", "current", "北京市", "市辖区", "东城区", ""],
            # curated 1981-2009, widened by the civil-affairs edition of 1980 that agrees
            ["110103", "198012", "200912", "北京市", "", "崇文区", "110101"],
            ["110119", "current", "current", "北京市", "市辖区", "延庆区", ""],
            ["130123", "198012", "198012", "河北省", "", "栾城县", ""],
            ["130123", "199012", "current", "河北省", "石家庄市", "正定县", ""],
            ["130124", "198012", "198012", "河北省", "", "正定县", ""],
            ["130124", "199012", "201012", "河北省", "石家庄市", "栾城县", ""],
            ["130124", "current", "current", "河北省", "石家庄市", "栾城区", ""],
            ["130171", "201010", "201010", "河北省", "石家庄市", "石家庄高新技术产业开发区", ""],
            ["132201", "198012", "198012", "河北省", "邢台地区", "邢台市", ""],
            ["132201", "199012", "199012", "河北省", "邢台地区", "南宫市", ""],
            # county-level while it had no districts: 1980 (civil affairs) and 1981 (curated)
            ["440300", "198012", "198112", "广东省", "", "深圳市", ""],
            ["440301", "200212", "201010", "广东省", "深圳市", "市辖区", ""],
            # curated from 1993, widened by the civil-affairs edition of 1990
            ["440303", "199012", "current", "广东省", "深圳市", "罗湖区", ""],
            # only the curated collection lists it
            ["441282", "199312", "199312", "广东省", "肇庆市", "罗定市", "445381"],
            ["445381", "200912", "current", "广东省", "云浮市", "罗定市", ""],
        ])
        with open(self.out, encoding="utf-8") as f:
            header = f.read()
        self.assertIn("# Editions, curated (3): 198112 199312 200912\n", header)
        self.assertIn("# From the current region files only (2): 110101 110119\n", header)

    def test_check_refuses_a_county_code_of_the_collection_left_out(self):
        self.assertEqual(run(FIXTURE, self.regions, self.out, "--curated", CURATED_FIXTURE).returncode, 0)
        published, current, _, changes = make_region_history.load(FIXTURE, self.regions, CURATED_FIXTURE)
        make_region_history.check(self.out, published, current, changes)
        changes["449999"] = [make_region_history.Change("某县", 1990, 1991, "弃用", [], True)]
        with self.assertRaises(SystemExit) as raised:
            make_region_history.check(self.out, published, current, changes)
        self.assertIn("1 county codes of result.csv are not in", str(raised.exception.code))

    def test_readme_counts_are_rewritten(self):
        readme = os.path.join(self.temp.name, "README.md")
        with open(readme, "w", encoding="utf-8") as f:
            f.write("before\n%s\nold counts\n%s\nafter\n" % (make_region_history.README_BEGIN,
                                                             make_region_history.README_END))
        result = run(FIXTURE, self.regions, self.out, "--curated", CURATED_FIXTURE, "--readme", readme)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(readme, encoding="utf-8") as f:
            text = f.read()
        with open(self.out, encoding="utf-8") as f:
            total = f.read().count("\n")
        self.assertTrue(text.startswith("before\n%s\nThe run of the converter that wrote the committed file "
                                        "counted 12 codes in 16 spans:\n" % make_region_history.README_BEGIN), text)
        self.assertIn("\n    # Counts: %d lines, 12 codes, 16 spans\n%s\nafter\n" % (total, make_region_history.README_END),
                      text)
        self.assertNotIn("old counts", text)

    def test_empty_name_fails_loudly(self):
        history = os.path.join(self.temp.name, "history")
        for source, revision, name in (("mca", "198012", "崇文区"), ("mca", "199012", " "),
                                       ("stats", "200212", "崇文区")):
            os.makedirs(os.path.join(history, source), exist_ok=True)
            with open(os.path.join(history, source, revision + ".tsv"), "w", encoding="utf-8") as f:
                f.write("Source\tRevision\tCode\tName\n%s\t%s\t110103\t%s\n" % (source, revision, name))
        result = run(history, self.regions, self.out)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("110103 has no name", result.stderr)

    def test_every_source_is_required(self):
        for source in ("mca", "stats"):
            with self.subTest(source):
                history = os.path.join(self.temp.name, "without-" + source)
                shutil.copytree(FIXTURE, history)
                shutil.rmtree(os.path.join(history, source))
                result = run(history, self.regions, self.out)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(os.path.join(history, source) + ": no such directory", result.stderr)

    def test_check_refuses_lost_codes_overlapping_spans_and_empty_names(self):
        self.assertEqual(run(FIXTURE, self.regions, self.out).returncode, 0)
        with open(self.out, encoding="utf-8") as f:
            good = f.read()
        published, current, _, _ = make_region_history.load(FIXTURE, self.regions)
        cases = [
            ("132201\t199012\t199012\t河北省\t邢台地区\t南宫市\t\n", "", "missing or misnamed"),
            # a current code without a span, or whose span stops before the current files
            ("110119\tcurrent\tcurrent\t北京市\t市辖区\t延庆区\t\n", "", "missing or misnamed"),
            ("440303\t199012\tcurrent\t", "440303\t199012\t201012\t", "missing or misnamed"),
            # codes only the statistics lists carry
            ("440301\t200212\t201010\t广东省\t深圳市\t市辖区\t\n", "", "missing or misnamed"),
            ("130171\t201010\t201010\t", "130171\t200212\t200212\t", "missing or misnamed"),
            ("130123\t198012\t198012\t", "130123\t198012\t199012\t", "overlap"),
            ("130124\tcurrent\tcurrent\t", "130124\tcurrent\t201012\t", "runs backwards"),
            ("110101\tcurrent\t", "110101\tnow\t", "bad revision"),
            ("\t崇文区\t\n", "\t\t\n", "empty name"),
        ]
        for old, new, error in cases:
            with self.subTest(error):
                self.assertIn(old, good)
                with open(self.out, "w", encoding="utf-8") as f:
                    f.write(good.replace(old, new))
                with self.assertRaises(SystemExit) as raised:
                    make_region_history.check(self.out, published, current)
                self.assertIn(error, str(raised.exception.code))

    def test_check_refuses_a_table_its_counts_line_does_not_count(self):
        self.assertEqual(run(FIXTURE, self.regions, self.out).returncode, 0)
        with open(self.out, encoding="utf-8") as f:
            good = f.read()
        cut = good[:good.rindex("\n", 0, len(good) - 1) + 1]   # the last row cut off
        cases = [
            (cut, "the table holds"),
            (good + "# a comment added\n", "the table holds"),
            (good.replace("# Counts: ", "# Counted: "), "expected one counts line"),
            (good.replace(" spans\ncode", " spans\n# Counts: 1 lines, 1 codes, 1 spans\ncode"), "expected one counts line"),
        ]
        for text, error in cases:
            with self.subTest(error):
                with open(self.out, "w", encoding="utf-8") as f:
                    f.write(text)
                with self.assertRaises(SystemExit) as raised:
                    make_region_history.check_counts(self.out)
                self.assertIn(error, str(raised.exception.code))

if __name__ == "__main__":
    unittest.main()

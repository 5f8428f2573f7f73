#!/usr/bin/env python3
"""The region history converter on a fixture of three editions (1980, 1990, 2010):
132201 renamed (邢台市 -> 南宫市) and then abolished, 110103 abolished, 130123/130124
swapping their names (codes reused), 110103 listed twice in 1990 (a misprint), 440300
深圳市 a city without counties in 1980 (county-level then) and with 440303 罗湖区 later, and
110119 only in the current region files (born after the last edition)."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "tools", "make_region_history.py")
FIXTURE = os.path.join(HERE, "gb2260-fixture")

sys.path.insert(0, os.path.dirname(SCRIPT))
import make_region_history  # noqa: E402


def write_regions(directory, lines):
    os.makedirs(directory)
    with open(os.path.join(directory, "北京.kov"), "wb") as f:
        f.write("".join(line + "\n" for line in lines).encode("gbk"))


def run(history, regions, out):
    return subprocess.run([sys.executable, SCRIPT, history, "--regions", regions, "--out", out],
                          capture_output=True, text=True)


def data_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]


class ConverterTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.regions = os.path.join(self.temp.name, "regions")
        write_regions(self.regions, ["1101 市辖区", "110101 东城区", "110119 延庆区"])
        self.out = os.path.join(self.temp.name, "counties.tsv")

    def tearDown(self):
        self.temp.cleanup()

    def test_spans_of_every_kind_of_change(self):
        result = run(FIXTURE, self.regions, self.out)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = data_lines(self.out)
        self.assertEqual(lines[0], ["code", "first", "last", "province", "prefecture", "name"])
        self.assertEqual(lines[1:], [
            ["110103", "198012", "199012", "北京市", "", "崇文区"],
            ["130123", "198012", "198012", "河北省", "", "栾城县"],
            ["130123", "199012", "201012", "河北省", "石家庄市", "正定县"],
            ["130124", "198012", "198012", "河北省", "", "正定县"],
            ["130124", "199012", "201012", "河北省", "石家庄市", "栾城县"],
            ["132201", "198012", "198012", "河北省", "邢台地区", "邢台市"],
            ["132201", "199012", "199012", "河北省", "邢台地区", "南宫市"],
            ["440300", "198012", "198012", "广东省", "", "深圳市"],
            ["440303", "199012", "201012", "广东省", "深圳市", "罗湖区"],
        ])
        with open(self.out, encoding="utf-8") as f:
            header = f.read()
        self.assertIn("# Editions (3): 198012 199012 201012", header)
        self.assertIn("6 codes are not in the current region", header)
        self.assertIn("edition 199012 lists 110103 as 崇文区 and again as 宣武区; 崇文区 kept", header)

    def test_empty_name_fails_loudly(self):
        history = os.path.join(self.temp.name, "history")
        os.makedirs(os.path.join(history, "mca"))
        for revision, name in (("198012", "崇文区"), ("199012", " ")):
            with open(os.path.join(history, "mca", revision + ".tsv"), "w", encoding="utf-8") as f:
                f.write("Source\tRevision\tCode\tName\nmca\t%s\t110103\t%s\n" % (revision, name))
        result = run(history, self.regions, self.out)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("110103 has no name", result.stderr)

    def test_check_refuses_lost_codes_overlapping_spans_and_empty_names(self):
        self.assertEqual(run(FIXTURE, self.regions, self.out).returncode, 0)
        with open(self.out, encoding="utf-8") as f:
            good = f.read()
        editions, _ = make_region_history.read_editions(FIXTURE)
        cases = [
            ("132201\t199012\t199012\t河北省\t邢台地区\t南宫市\n", "", "missing or misnamed"),
            ("130123\t198012\t198012\t", "130123\t198012\t199012\t", "overlap"),
            ("\t崇文区\n", "\t\n", "empty name"),
        ]
        for old, new, error in cases:
            with self.subTest(error):
                self.assertIn(old, good)
                with open(self.out, "w", encoding="utf-8") as f:
                    f.write(good.replace(old, new))
                with self.assertRaises(SystemExit) as raised:
                    make_region_history.check(self.out, editions)
                self.assertIn(error, str(raised.exception.code))

if __name__ == "__main__":
    unittest.main()

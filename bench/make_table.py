#!/usr/bin/env python3
"""Writes a spreadsheet export of the benchmark numbers: one CSV row name,number,phone per line
of NUMBERS (as made by make_numbers.py), the same numbers in the same order, so that
`idcard verify --column 2` on the table and `idcard verify` on the bare numbers judge the same
texts. Names are two or three Chinese characters; one in twenty is quoted and holds a comma
("王, 五"), as a field with the delimiter is exported. Rows end in CR LF, as Excel writes them.

Usage: make_table.py NUMBERS OUT_CSV [SEED]
"""
import random
import sys

SURNAMES = "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗"
GIVEN = "伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英"


def name(rng):
    text = rng.choice(SURNAMES) + "".join(rng.choice(GIVEN) for _ in range(rng.choice([1, 2])))
    if rng.random() < 0.05:
        return '"%s, %s"' % (text[0], text[1:])
    return text


def main():
    numbers, out_csv = sys.argv[1:3]
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20240602)
    with open(numbers, encoding="utf-8") as source, open(out_csv, "w", encoding="utf-8", newline="") as table:
        for line in source:
            phone = "1%d%09d" % (rng.choice([3, 5, 7, 8, 9]), rng.randrange(10**9))
            table.write("%s,%s,%s\r\n" % (name(rng), line.rstrip("\n"), phone))


if __name__ == "__main__":
    main()

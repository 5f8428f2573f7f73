#!/usr/bin/env python3
"""Writes the region directory of the robustness benchmark: 北京.kov in one of two shapes.

  cities   10,000 city lines of one code, then 10,000 county lines of that city
           (every county's place names all 10,000 city lines before it)
  million  1,000,000 lines: 100,000 city lines over 99 city codes, each followed by 9 county
           lines of its code (every city lists the later lines of its code as counties)

Usage: make_hostile_region.py SHAPE DIRECTORY   (DIRECTORY gets 身份证号地区头/北京.kov)
"""
import os
import sys


def lines(shape):
    if shape == "cities":
        for i in range(10000):
            yield f"1101 城{i:05d}"
        for i in range(10000):
            yield f"1101{i % 100:02d} 县{i:05d}"
    elif shape == "million":
        for i in range(100000):
            city = i % 99 + 1
            yield f"11{city:02d} 城{i:06d}"
            for j in range(9):
                yield f"11{city:02d}{(i * 9 + j) % 100:02d} 县{i * 9 + j:07d}"
    else:
        sys.exit(f"unknown shape {shape}")


def main():
    shape, directory = sys.argv[1], sys.argv[2]
    region = os.path.join(directory, "身份证号地区头")
    os.makedirs(region, exist_ok=True)
    with open(os.path.join(region, "北京.kov"), "wb") as out:
        for line in lines(shape):
            out.write(line.encode("gbk") + b"\n")


if __name__ == "__main__":
    main()

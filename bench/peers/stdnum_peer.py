"""python-stdnum (Debian's python3-stdnum): stdnum.cn.ric.is_valid over a file, line by line.
Usage: stdnum_peer.py count|verdicts FILE"""
import sys

from stdnum.cn import ric


def main():
    mode, path = sys.argv[1:3]
    is_valid = ric.is_valid
    with open(path) as lines:
        if mode == "count":
            print(sum(1 for line in lines if is_valid(line.rstrip("\r\n"))))
        else:
            sys.stdout.writelines("1\n" if is_valid(line.rstrip("\r\n")) else "0\n" for line in lines)


main()

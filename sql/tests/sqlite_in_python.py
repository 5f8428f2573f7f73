#!/usr/bin/python3
"""The SQLite module in Debian's Python: a hundred rounds of connect, load_extension, one
query, close grow the process by less than 5 MB (the region data is built once per process),
and a long Chinese rules text gives the module's message, not a UnicodeDecodeError.

Usage: /usr/bin/python3 sqlite_in_python.py MODULE
"""
import sqlite3
import sys

ROUNDS = 100
LIMIT_KB = 5 * 1024


def rss_kb():
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def one_round(module):
    connection = sqlite3.connect(":memory:")
    connection.enable_load_extension(True)
    connection.load_extension(module)
    place = connection.execute("SELECT idcard_place('110103198001010013', 'history')").fetchone()
    connection.close()
    return place


def main():
    module = sys.argv[1]
    if not hasattr(sqlite3.Connection, "enable_load_extension"):
        print("this Python's sqlite3 cannot load extensions")
        return 1
    one_round(module)
    before = rss_kb()
    for _ in range(ROUNDS):
        if one_round(module) != ("北京市 崇文区",):
            print("a wrong place")
            return 1
    grown = rss_kb() - before
    if grown >= LIMIT_KB:
        print(f"{ROUNDS} rounds grew the process by {grown} kB")
        return 1
    connection = sqlite3.connect(":memory:")
    connection.enable_load_extension(True)
    connection.load_extension(module)
    try:
        connection.execute("SELECT idcard_valid('1', ?)", ("北" * 40,)).fetchone()
        print("an unknown rules text was accepted")
        return 1
    except sqlite3.OperationalError as error:
        if not str(error).startswith("unknown idcard rules '北北北"):
            print(f"the message: {error}")
            return 1
    except UnicodeDecodeError as error:
        print(f"the message is not UTF-8: {error}")
        return 1
    print(f"{ROUNDS} rounds grew the process by {grown} kB")
    return 0


if __name__ == "__main__":
    sys.exit(main())

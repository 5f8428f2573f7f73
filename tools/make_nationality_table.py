#!/usr/bin/env python3
"""Write validate/NationalityTable.cpp: the ISO 3166-1 numeric codes with their Chinese names.

Usage:
    /usr/bin/python3 tools/make_nationality_table.py [--out FILE]

Reads Debian's iso-codes package (apt-get install iso-codes):
    /usr/share/iso-codes/json/iso_3166-1.json           every country: numeric code, English name
    /usr/share/locale/zh_CN/LC_MESSAGES/iso_3166-1.mo   the Chinese names of those English names
A country's common name is used where it has one ("South Korea" -> 韩国, not 大韩民国).

The output is committed, so that neither the build nor the programs need iso-codes; run this by
hand when the package changes. It stops with an error when a code appears twice, is not three
digits, or has no Chinese name.
"""
import argparse
import gettext
import json
import pathlib
import sys

JSON_PATH = "/usr/share/iso-codes/json/iso_3166-1.json"
LOCALE_DIR = "/usr/share/locale"

HEADER = """\
// Written by tools/make_nationality_table.py from Debian's iso-codes {version}; do not edit.
#include "velmora/validate/NationalityTable.h"

namespace velmora {{

const std::array<Nationality, {count}> Nationalities = {{{{
"""

FOOTER = """\
}};

}  // namespace velmora
"""


def package_version():
    status = pathlib.Path("/var/lib/dpkg/status").read_text(encoding="utf-8")
    for block in status.split("\n\n"):
        if block.startswith("Package: iso-codes\n"):
            for line in block.splitlines():
                if line.startswith("Version: "):
                    return line.split(" ", 1)[1]
    return "(version unknown)"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = pathlib.Path(__file__).resolve().parent.parent
    parser.add_argument("--out", default=root / "validate" / "NationalityTable.cpp")
    args = parser.parse_args()

    chinese = gettext.translation("iso_3166-1", localedir=LOCALE_DIR, languages=["zh_CN"])
    countries = json.loads(pathlib.Path(JSON_PATH).read_text(encoding="utf-8"))["3166-1"]
    rows = {}
    for country in countries:
        code = country["numeric"]
        english = country.get("common_name", country["name"])
        name = chinese.gettext(english)
        if len(code) != 3 or not code.isdigit():
            sys.exit(f"{code}: not a three-digit code")
        if code in rows:
            sys.exit(f"{code}: listed twice")
        if name == english:
            sys.exit(f"{code} {english}: no Chinese name")
        rows[code] = name

    lines = [HEADER.format(version=package_version(), count=len(rows))]
    for code in sorted(rows):
        lines.append(f'    {{"{code}", "{rows[code]}"}},\n')
    lines.append(FOOTER)
    pathlib.Path(args.out).write_text("".join(lines), encoding="utf-8")
    print(f"{args.out}: {len(rows)} nationalities")


if __name__ == "__main__":
    main()

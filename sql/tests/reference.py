"""The table of numbers every engine answers, and what `idcard verify` answers for it.

cases(): a few thousand texts of every kind: the benchmark mix (valid numbers of every county,
each kind of fault), 15-character numbers, former and never-listed region codes, residence
permits, white space, lower-case x, junk (binary, not UTF-8, overlong, Chinese text) and NULL.
reference(): the answers of the built idcard for each rules text, as the SQL functions give them.
"""
import datetime
import json
import os
import random
import subprocess
import sys

RULES = ["default", "history", "permits", "history,permits"]
AGE_ON = datetime.date(2024, 2, 29)
FIELDS = ["valid", "reason", "place", "sex", "birthday", "age", "to18", "to15", "successors"]


def _make_numbers(source_dir):
    """The benchmark's number maker, whose kinds of numbers the table reuses."""
    bench = os.path.join(source_dir, "bench")
    if bench not in sys.path:
        sys.path.insert(0, bench)
    import make_numbers
    return make_numbers


def _former_codes(source_dir):
    """Codes of the history table whose last edition is not the current one."""
    codes = []
    with open(os.path.join(source_dir, "region-history", "counties.tsv"), encoding="utf-8") as table:
        for line in table:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 6 and fields[0].isdigit() and fields[2] != "current":
                codes.append(fields[0])
    return sorted(set(codes))


def cases(source_dir, seed=19):
    """The texts (bytes, or None for NULL), in a fixed order."""
    mix = _make_numbers(source_dir)
    rng = random.Random(seed)
    codes = mix.county_codes(os.path.join(source_dir, "身份证号地区头"))
    texts = []
    kinds = [mix.valid] * 9 + [make for _, make in mix.KINDS]
    for _ in range(1500):
        texts.append(rng.choice(kinds)(rng, codes))

    def with_check(body):
        return body + mix.check_char(body)

    # 15 characters: valid (1900s), and with a date or a body that fails.
    for _ in range(200):
        number = mix.body(rng, codes, "19%02d%02d%02d" % (rng.randrange(100), rng.randint(1, 12), rng.randint(1, 28)))
        short = number[:6] + number[8:17]
        texts.append(short)
    for short in ["110105491331002", "110105490229002", "11010549123100X", "990105491231002", "810000491231002"]:
        texts.append(short)
    # Former codes and codes no edition listed, in both lengths.
    former = _former_codes(source_dir)
    for code in rng.sample(former, min(300, len(former))):
        number = with_check(mix.body(rng, [code]))
        texts.append(number)
        if number[6:8] == "19":
            texts.append(number[:6] + number[8:17])
    for code in ["119999", "110000", "110100", "440300", "999999", "000000"]:
        texts.append(with_check(mix.body(rng, [code])))
    # Residence permits: valid, wrong check character, 15 characters, other codes of those provinces.
    for code in ["810000", "820000", "830000", "810100", "830001"]:
        for _ in range(20):
            texts.append(with_check(mix.body(rng, [code])))
        texts.append(mix.wrong_check(rng, [code]))
    # White space and case around valid numbers.
    for _ in range(50):
        number = mix.valid(rng, codes)
        texts.append(rng.choice([" ", "\t", "  ", "\r"]) + number + rng.choice(["", " ", "\r", "\t "]))
    texts += ["11010519491231002X", "11010519491231002x", " 11010519491231002X\t", "110105491231002",
              "110103194912310027", "110103198001010013", "119999198001010018", "132201198001010011",
              "810000199001011230", "110105200001010024", with_check("11010500000101001")]
    texts = [t.encode() for t in texts]
    # Junk: empty, short, long, Chinese and full-width text, binary and broken UTF-8.
    texts += [b"", b" ", b"abc", b"12345", "一二三四五六七八九".encode(), "１１０１０５１９４９１２３１００２Ｘ".encode(),
              "11010519491231002✗".encode(), b"1101051949123100\xe4\xb8", b"11010519491231002\xff",
              b"\xff\xfe\xfd", b"\xe4\xb8", b"\xc0\xaf" * 9, bytes(range(1, 32)) + bytes(range(128, 256)),
              b"'; DROP TABLE cases; --", b"1" * 1000, b"9" * 100000, b"11010519491231002X" * 5,
              "😀".encode() * 18, b"110105 19491231002X",
              # the longest line idcard judges, and one byte more (of the wrong length)
              b" " * (65536 - 18) + b"11010519491231002X", b" " * (65536 - 17) + b"11010519491231002X"]
    texts.append(None)
    return texts


def data_edition(source_dir):
    """The edition that region-data-counts names ("edition 2024")."""
    with open(os.path.join(source_dir, "region-data-counts"), encoding="utf-8") as counts:
        for line in counts:
            if line.startswith("edition "):
                return line.split()[1]
    raise RuntimeError("region-data-counts names no edition")


def _fields(answer):
    """What the SQL functions answer for one line of idcard verify --json --age."""
    if answer["verdict"] != "valid":
        return {"valid": "0", "reason": answer["reason"], "place": None, "sex": None, "birthday": None, "age": None,
                "to18": None, "to15": None, "successors": None}
    birthday = answer["birthday"]   # YYYY年MM月DD日
    age = answer["age"]
    return {"valid": "1", "reason": None, "place": answer["place"], "sex": answer["sex"],
            "birthday": f"{birthday[0:4]}-{birthday[5:7]}-{birthday[8:10]}", "age": None if age is None else str(age),
            "to18": None, "to15": None,
            "successors": "; ".join(s["code"] + " " + s["place"] for s in answer["successors"])
            if answer.get("successors") else None}


def _idcard(idcard, source_dir, command, options, texts):
    run = subprocess.run([idcard, command, "--json", "--data", source_dir] + options + texts,
                         stdout=subprocess.PIPE, cwd="/", check=False)
    if run.returncode not in (0, 1):
        raise RuntimeError(f"idcard {command} {options} failed with status {run.returncode}")
    lines = run.stdout.decode("utf-8").splitlines()
    if len(lines) != len(texts):
        raise RuntimeError(f"idcard {command} gave {len(lines)} lines for {len(texts)} numbers")
    return [json.loads(line) for line in lines]


def reference(idcard, source_dir, texts):
    """{rules: [fields per text]}: NULL gives NULL everywhere; the 15/18 forms are those of
    idcard convert with the same options (a number already in the asked form is itself)."""
    given = [t for t in texts if t is not None]
    answers = {}
    for rules in RULES:
        options = [] if rules == "default" else ["--" + o for o in rules.split(",")]
        verdicts = _idcard(idcard, source_dir, "verify", options + ["--age", "--on", AGE_ON.isoformat()], given)
        converted = _idcard(idcard, source_dir, "convert", options, given)
        rows = iter(range(len(given)))
        table = []
        for text in texts:
            if text is None:
                table.append(dict.fromkeys(FIELDS))
                continue
            i = next(rows)
            fields = _fields(verdicts[i])
            if fields["valid"] == "1":
                number = text.decode().strip(" \t\n\v\f\r")
                other = converted[i].get("converted")
                fields["to18"] = number if len(number) == 18 else other
                fields["to15"] = number if len(number) == 15 else other
            table.append(fields)
        answers[rules] = table
    return answers

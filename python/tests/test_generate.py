"""velmora.generate makes what idcard generate makes with the same choices and seed, and
refuses what it refuses."""
import datetime

import pytest

import velmora
from conftest import SOURCE_DIR, run_idcard

ON = "2024-06-01"
# (generate's arguments, idcard generate's options): the same request.
REQUESTS = [
    ({"count": 500, "seed": 1}, ["--count", "500", "--seed", "1", "--unique", "--age", "18-60"]),
    ({"count": 500, "seed": 2, "unique": False, "age": None}, ["--count", "500", "--seed", "2"]),
    ({"count": 200, "seed": 3, "province": "江苏", "city": "徐州市", "county": "鼓楼区", "sex": "男", "age": (30, 40),
      "on": ON}, ["--count", "200", "--seed", "3", "--unique", "--province", "江苏", "--city", "徐州市", "--county", "鼓楼区",
                  "--sex", "男", "--age", "30-40", "--on", ON]),
    ({"count": 300, "seed": 4, "birth": "1985-02", "length": 15, "sex": "F"},
     ["--count", "300", "--seed", "4", "--unique", "--birth", "1985-02", "--length", "15", "--sex", "F"]),
    ({"count": 900, "seed": 5, "region": "110105", "birth": datetime.date(1990, 1, 1)},
     ["--count", "900", "--seed", "5", "--unique", "--region", "110105", "--birth", "1990-01-01"]),
    ({"count": 50, "seed": 6, "age": 0, "on": datetime.date(2000, 2, 29), "unique": False},
     ["--count", "50", "--seed", "6", "--age", "0", "--on", "2000-02-29"]),
]


@pytest.mark.parametrize("arguments, options", REQUESTS)
def test_the_numbers_are_idcards(arguments, options):
    numbers = velmora.generate(**arguments)
    run = run_idcard("generate", "--data", SOURCE_DIR, *options)
    assert run.returncode == 0, run.stderr.decode()
    assert numbers == [line.split("\t")[0] for line in run.stdout.decode().splitlines()]
    assert velmora.valid(numbers).all()
    if arguments.get("unique", True):
        assert len(set(numbers)) == len(numbers)


def test_without_a_seed_the_numbers_differ():
    assert velmora.generate(100) != velmora.generate(100)


@pytest.mark.parametrize("arguments, message", [
    ({"birth": "1999-02-29"}, "birth '1999-02-29' is not a real date"),
    ({"birth": "1850", "length": 15}, "1900s only"),
    ({"city": "徐州市"}, "city and county need province"),
    ({"region": "110105", "province": "北京"}, "region names the county alone"),
    ({"region": "123456"}, "is not the six-digit code of a county"),
    ({"province": "火星"}, "is not a province name"),
    ({"province": "江苏", "city": "火星市"}, "has no city '火星市' in the built-in region data"),
    ({"count": 901, "region": "110105", "birth": "1990-01-01"}, "count 901 asks for more distinct numbers than exist"),
    ({"age": (60, 18)}, "age is MIN-MAX or N"),
    ({"age": (150, 160), "birth": "2000"}, "no birth date gives an age of 150-160"),
    ({"on": "2024-02-30"}, "on '2024-02-30' is not a real date"),
    ({"sex": "X"}, "sex is 男 or 女"),
    ({"count": 0}, "count is a whole number from 1"),
    ({"length": 16}, "length is 15 or 18"),
])
def test_refusals_are_idcards(arguments, message):
    with pytest.raises(ValueError, match=message):
        velmora.generate(**{"count": 3, **arguments})


def test_arguments_of_the_wrong_type_are_refused():
    for arguments in ({"count": "3"}, {"count": True}, {"age": 18.5}, {"birth": 1.5}):
        with pytest.raises(TypeError):
            velmora.generate(**arguments)

"""Every kind of column the functions take, missing values, and what they refuse."""
import numpy as np
import pandas as pd
import pytest

import velmora

NUMBERS = ["11010519491231002X", "110105194912310021", " 110105491231002\t", "一二三", ""]
VALID = [True, False, True, False, False]
REASONS = [None, "check character", None, "length", "length"]

CONTAINERS = {
    "list": lambda texts: list(texts),
    "tuple": lambda texts: tuple(texts),
    "object array": lambda texts: np.array(texts, dtype=object),
    "str array": lambda texts: np.array(texts),
    "bytes array": lambda texts: np.array([t.encode() for t in texts]),
    "Series": lambda texts: pd.Series(texts, index=[10, 20, 30, 40, 50]),
    "string Series": lambda texts: pd.Series(texts, dtype="string"),
    "categorical Series": lambda texts: pd.Series(texts, dtype="category"),
    "Index": lambda texts: pd.Index(texts),
    "generator": lambda texts: (t for t in texts),
    "every other item of an array": lambda texts: np.array([t for text in texts for t in (text, "x")], dtype=object)[::2],
}


@pytest.mark.parametrize("kind", CONTAINERS)
def test_every_container_gives_the_same_answers(kind):
    make = CONTAINERS[kind]
    valid = velmora.valid(make(NUMBERS))
    assert isinstance(valid, np.ndarray) and valid.dtype == bool and list(valid) == VALID
    assert list(velmora.reason(make(NUMBERS))) == REASONS
    assert list(velmora.place(make(NUMBERS))) == ["北京 市辖区 朝阳区", None, "北京 市辖区 朝阳区", None, None]
    assert velmora.birthday(make(NUMBERS)).dtype == np.dtype("datetime64[D]")


def test_an_array_keeps_its_shape():
    numbers = np.array(NUMBERS[:4], dtype=object).reshape(2, 2)
    assert velmora.valid(numbers).tolist() == [[True, False], [True, False]]
    assert velmora.reason(numbers).shape == (2, 2) and velmora.birthday(numbers).shape == (2, 2)


def test_an_empty_column_gives_empty_answers():
    for numbers in ([], np.array([], dtype=object), pd.Series([], dtype=str)):
        assert velmora.valid(numbers).shape == (0,)
        assert velmora.verify(numbers)["place"].shape == (0,)
    assert pd.Series([], dtype=str).idcard.verify().shape == (0, 5)


MISSING = [None, float("nan"), np.nan, pd.NA]


@pytest.mark.parametrize("missing", MISSING, ids=["None", "nan", "np.nan", "pd.NA"])
def test_a_missing_value_is_not_valid_and_has_no_answer(missing):
    numbers = ["11010519491231002X", missing]
    assert velmora.valid(numbers).tolist() == [True, False]
    assert velmora.reason(numbers).tolist() == [None, None]
    assert velmora.place(numbers)[1] is None and velmora.sex(numbers)[1] is None
    assert np.isnat(velmora.birthday(numbers)[1]) and np.isnan(velmora.age(numbers, "2024-01-01")[1])
    assert velmora.mask(numbers)[1] is None and velmora.to18(numbers)[1] is None and velmora.to15(numbers)[1] is None
    assert velmora.valid(missing) is False and velmora.reason(missing) is None
    verdict = pd.Series(numbers, dtype=object).idcard.verify()
    assert verdict["valid"].tolist() == [True, False] and verdict.iloc[1, 1:].isna().all()


@pytest.mark.parametrize("numbers", [
    [110105194912310020], ["11010519491231002X", 1.1010519491231002e17], np.array([110105194912310020]),
    pd.Series([110105194912310020, 110105194912310021]), 110105194912310020, [b"x", object()], np.array([1.5]),
])
def test_a_number_that_is_not_text_is_refused_with_advice(numbers):
    for function in (velmora.valid, velmora.reason, velmora.verify, velmora.mask, velmora.to18):
        with pytest.raises(TypeError, match="dtype=str"):
            function(numbers)
    if isinstance(numbers, pd.Series):
        with pytest.raises(TypeError, match="dtype=str"):
            numbers.idcard.verify()


@pytest.mark.parametrize("rules", ["", "none", "history,", "history;permits", "默认", "x" * 1000])
def test_an_unknown_rules_text_is_refused(rules):
    with pytest.raises(ValueError, match="unknown idcard rules"):
        velmora.valid("11010519491231002X", rules)
    with pytest.raises(ValueError, match="unknown idcard rules"):
        pd.Series(["11010519491231002X"]).idcard.verify(rules)


def test_the_rules_texts_of_the_sql_functions():
    permit = "810000199001011230"
    assert not velmora.valid(permit) and velmora.valid(permit, "permits")
    assert velmora.valid(permit, " history , permits ") and velmora.place(permit, "permits") == "香港特别行政区"
    # A code no edition listed falls back to its city by default, and is unknown to the history.
    assert velmora.valid("119999198001010018") and not velmora.valid("119999198001010018", "history")


def test_refusals_of_the_other_arguments():
    with pytest.raises(ValueError, match="front and back are 0 or more"):
        velmora.mask(["11010519491231002X"], front=-1)
    with pytest.raises(ValueError, match="0 or more"):
        velmora.mask([], back=-1)
    with pytest.raises(ValueError, match="not a real date"):
        velmora.age("11010519491231002X", "2023-02-29")
    with pytest.raises(TypeError):
        velmora.valid("11010519491231002X", rules=1)


def test_junk_gets_a_reason_and_never_a_crash():
    junk = ["\ud800" * 18, "9" * 1_000_000, "\x00" * 18, b"\xff" * 18, "１１０１０５１９４９１２３１００２Ｘ", "\U0001F600" * 18]
    assert velmora.valid(junk).tolist() == [False] * len(junk)
    assert all(reason is not None for reason in velmora.reason(junk))
    assert isinstance(velmora.mask("\ud800" * 18), str)
    # Over 64 KiB no text is a number: no mask, and the other rows are masked.
    assert velmora.mask(["1" * 65_537, "1" * 65_536, "11010519491231002X"])[::2].tolist() == [None, "110105********002X"]

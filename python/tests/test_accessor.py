"""The accessor Series.idcard: answers on the Series' index, their dtypes, and categories that
depend on the rules alone."""
import datetime

import numpy as np
import pandas as pd
import pytest

import velmora

NUMBERS = ["11010519491231002X", "110105194912310021", None, "810000199001011230", "110105491231002"]
INDEX = pd.Index(["a", "b", "c", "d", "e"], name="row")


@pytest.fixture
def series():
    return pd.Series(NUMBERS, index=INDEX, name="身份证号")


def test_verify_gives_a_frame_on_the_index_with_fixed_dtypes(series):
    frame = series.idcard.verify()
    assert frame.index.equals(INDEX) and list(frame.columns) == ["valid", "reason", "place", "sex", "birthday"]
    assert frame["valid"].dtype == bool and frame["birthday"].dtype == np.dtype("datetime64[ns]")
    for column in ["reason", "place", "sex"]:
        assert isinstance(frame[column].dtype, pd.CategoricalDtype), column
    assert frame["valid"].tolist() == [True, False, False, False, True]
    assert frame.loc["b", "reason"] == "check character" and pd.isna(frame.loc["c", "reason"])
    assert frame.loc["e", "place"] == "北京 市辖区 朝阳区" and frame.loc["a", "sex"] == "女"
    assert frame.loc["a", "birthday"] == pd.Timestamp(1949, 12, 31) and pd.isna(frame.loc["d", "birthday"])
    assert series.idcard.verify("permits").loc["d", "place"] == "香港特别行政区"


@pytest.mark.parametrize("rules", ["default", "history", "permits", "history,permits"])
def test_categories_depend_on_the_rules_alone(rules):
    categories = velmora.categories(rules)
    frames = [pd.Series(texts, dtype=object).idcard.verify(rules)
              for texts in (NUMBERS, ["11010519491231002X"], [], ["x"] * 3)]
    for frame in frames:
        for column in ["reason", "place", "sex"]:
            assert list(frame[column].cat.categories) == categories[column], column
    # So the answers of parts of a table concatenate as categoricals.
    whole = pd.concat(frames)
    assert isinstance(whole["place"].dtype, pd.CategoricalDtype)
    assert "北京 市辖区 朝阳区" in categories["place"] and categories["sex"] == ["男", "女"]


def test_every_series_method_keeps_index_and_answers_as_the_functions(series):
    texts = list(series)
    on = datetime.date(2020, 12, 31)
    answers = {
        "valid": (series.idcard.valid(), velmora.valid(texts)),
        "reason": (series.idcard.reason(), velmora.reason(texts)),
        "place": (series.idcard.place(), velmora.place(texts)),
        "sex": (series.idcard.sex(), velmora.sex(texts)),
        "birthday": (series.idcard.birthday(), velmora.birthday(texts)),
        "age": (series.idcard.age(on=on), velmora.age(texts, on)),
        "mask": (series.idcard.mask(), velmora.mask(texts)),
        "to18": (series.idcard.to18(), velmora.to18(texts)),
        "to15": (series.idcard.to15(), velmora.to15(texts)),
        "successors": (series.idcard.successors("history"), velmora.successors(texts, "history")),
    }
    for name, (got, want) in answers.items():
        assert isinstance(got, pd.Series) and got.index.equals(INDEX) and got.name == name, name
        got_values = [None if pd.isna(v) else v for v in got]
        want_values = [None if pd.isna(v) else v for v in want]
        if name == "birthday":
            want_values = [None if v is None else pd.Timestamp(v) for v in want_values]
        assert got_values == want_values, name
    assert str(series.idcard.age(on=on).dtype) == "Int64" and series.idcard.age(on=on)["a"] == 71
    former = pd.Series(["110103198001010013", "11010519491231002X"], index=["x", "y"]).idcard.successors("history")
    assert list(former) == ["110101 北京 市辖区 东城区", None] and list(former.index) == ["x", "y"]
    assert series.idcard.reason().dtype == "category"


def test_verify_of_a_million_rows_is_small(series):
    frame = pd.Series(NUMBERS * 200_000).idcard.verify()
    size = frame.memory_usage(deep=True).sum()
    # valid 1 byte, birthday 8, three small codes: under 16 bytes a row besides the categories.
    assert size < 16 * len(frame) + 2_000_000, size



def test_a_birthday_outside_pandas_timestamps_is_nat_in_a_series_and_exact_in_numpy():
    # Born 0000-01-01, 1677-09-21, 1677-09-22, 2262-04-11, 9999-12-31: all valid.
    numbers = ["11010500000101001X", "110105167709210011", "110105167709220017", "110105226204110012",
               "11010599991231001X"]
    assert velmora.valid(numbers).all()
    assert [str(d) for d in velmora.birthday(numbers)] == ["0000-01-01", "1677-09-21", "1677-09-22", "2262-04-11",
                                                          "9999-12-31"]
    kept = [False, False, True, True, False]
    for birthdays in (pd.Series(numbers).idcard.birthday(), pd.Series(numbers).idcard.verify()["birthday"]):
        assert birthdays.notna().tolist() == kept
        assert birthdays[2] == pd.Timestamp(1677, 9, 22) and birthdays[3] == pd.Timestamp(2262, 4, 11)

"""Every answer of every function against idcard's, on the SQL functions' whole table of texts,
in every rules mode, with the texts given as str (bytes where they are not UTF-8) and as bytes."""
import datetime

import numpy as np
import pytest

import velmora
from conftest import as_text, reference

AGE_ON = reference.AGE_ON


def expected(answers, field):
    """idcard's answers in the form the module gives them."""
    values = [answer[field] for answer in answers]
    if field == "valid":
        return [value == "1" for value in values]
    if field == "birthday":
        return [np.datetime64(value, "D") if value else np.datetime64("NaT", "D") for value in values]
    if field == "age":
        return [int(value) if value is not None else None for value in values]
    return values


def actual_answers(texts, rules):
    answers = velmora.verify(texts, rules)
    ages = velmora.age(texts, AGE_ON, rules)
    return {
        "valid": list(velmora.valid(texts, rules)),
        "reason": list(velmora.reason(texts, rules)),
        "place": list(velmora.place(texts, rules)),
        "sex": list(velmora.sex(texts, rules)),
        "birthday": list(velmora.birthday(texts, rules)),
        "age": [None if np.isnan(age) else int(age) for age in ages],
        "to18": list(velmora.to18(texts, rules)),
        "to15": list(velmora.to15(texts, rules)),
        "successors": list(velmora.successors(texts, rules)),
        "verify": answers,
    }


def differences(texts, got, want):
    wrong = [(texts[i], got[i], want[i]) for i in range(len(texts))
             if not (got[i] == want[i] or (isinstance(want[i], np.datetime64) and np.isnat(want[i]) and np.isnat(got[i])))]
    return wrong[:5], len(wrong)


@pytest.mark.parametrize("form", ["str", "bytes"])
@pytest.mark.parametrize("rules", reference.RULES)
def test_every_answer_equals_idcards(table, rules, form):
    raw, answers = table
    texts = [as_text(t) for t in raw] if form == "str" else list(raw)
    got = actual_answers(texts, rules)
    for field in ["valid", "reason", "place", "sex", "birthday", "age", "to18", "to15", "successors"]:
        want = expected(answers[rules], field)
        first, count = differences(raw, got[field], want)
        assert count == 0, f"{field} under {rules!r}: {count} differ, first {first}"
        if field in got["verify"]:
            first, count = differences(raw, list(got["verify"][field]), want)
            assert count == 0, f"verify()['{field}'] under {rules!r}: {count} differ, first {first}"


def test_a_single_text_gives_single_answers():
    number = "11010519491231002X"
    assert velmora.valid(number) is True
    assert velmora.reason(number) is None and velmora.reason("110105194912310021") == "check character"
    assert velmora.place(number) == "北京 市辖区 朝阳区" and velmora.sex(number) == "女"
    assert velmora.birthday(number) == datetime.date(1949, 12, 31) and velmora.birthday("12345") is None
    assert velmora.age(number, "2020-12-31") == 71 and velmora.age(number, datetime.date(1949, 12, 30)) is None
    assert velmora.to15(number) == "110105491231002" and velmora.to18("110105491231002") == number
    assert velmora.mask(number) == "110105********002X" and velmora.mask(number, front=0, back=2) == "*" * 16 + "2X"
    assert velmora.verify(number) == {"valid": True, "reason": None, "place": "北京 市辖区 朝阳区", "sex": "女",
                                      "birthday": datetime.date(1949, 12, 31)}


@pytest.mark.parametrize("on", ["2020-12-31", datetime.date(2020, 12, 31), datetime.datetime(2020, 12, 31, 23, 59),
                                np.datetime64("2020-12-31")])
def test_the_day_of_an_age_in_every_form(on):
    assert velmora.age("11010519491231002X", on) == 71


def test_mask_counts_as_the_sql_tests_do():
    import engine_test
    for text, front, back, want in engine_test.MASK_TABLE:
        counts = {} if front is None else {"front": front, "back": back}
        assert velmora.mask(text, **counts) == want, (text, front, back)
    for text, on, want in engine_test.AGE_TABLE:
        assert velmora.age(text, on) == (None if want == "NULL" else int(want)), (text, on)

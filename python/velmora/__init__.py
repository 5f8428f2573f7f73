"""Velmora: Chinese resident identity numbers, a column at a time.

Every function takes one text or a column of them (a list, a tuple, a numpy array of str,
bytes or objects, a pandas Series) and answers exactly as ``idcard verify`` does for the same
texts and rules, with the region data built in: no data directory is needed. Columns give
numpy arrays of the same shape; a single text gives a single answer.

- ``valid``, ``reason``, ``place``, ``sex``, ``birthday``, ``age``, ``verify``: what a number is
  and encodes; ``mask``, ``to18``, ``to15``: other forms of it; ``successors``: where the area
  of a former region code went; ``generate``: valid numbers
  for test data; ``categories``: every reason, place and sex a set of rules can give.
- ``rules`` is the rules text of the SQL functions: ``'default'`` (the dialog's rules),
  ``'history'`` (every edition of the region codes since 1980), ``'permits'`` (the residence
  permits of Hong Kong, Macao and Taiwan residents), or several separated by commas
  (``'history,permits'``).
- A missing value (None, NaN, pandas.NA) is not valid and has no reason. A value that is not
  text (an int, a float) raises TypeError: an 18-digit number read as a number has lost its
  last digits or its X, so read the column as text (``pandas.read_csv(..., dtype=str)``).
- The interpreter's lock is released while the numbers are judged: threads run at once.

With pandas installed, importing velmora adds the accessor ``Series.idcard``:
``df['身份证号'].idcard.verify()`` gives a DataFrame on the Series' index.
"""
import datetime
import re

import numpy as np

from . import _velmora
from ._texts import column, named, shaped

__all__ = ["valid", "reason", "place", "sex", "birthday", "age", "verify", "mask", "to18", "to15", "successors",
           "categories", "generate", "DEFAULT_RULES"]

DEFAULT_RULES = _velmora.default_rules


def valid(numbers, rules=DEFAULT_RULES):
    """Whether each text is a valid number (bool)."""
    texts, shape = column(numbers)
    return shaped(_velmora.valid(texts, rules), shape)


def reason(numbers, rules=DEFAULT_RULES):
    """Why each invalid text fails: 'length', 'digits', 'date', 'check character' or 'region';
    None for a valid or missing one."""
    texts, shape = column(numbers)
    return shaped(named(_velmora.reasons(), _velmora.reason_codes(texts, rules)), shape)


def _verified(numbers, rules):
    texts, shape = column(numbers)
    return _velmora.verify_codes(texts, rules, False), shape


def place(numbers, rules=DEFAULT_RULES):
    """The place of each valid number ('北京 市辖区 朝阳区'); None for any other text."""
    (_, _, places, _, _), shape = _verified(numbers, rules)
    return shaped(named(_velmora.places(rules), places), shape)


def sex(numbers, rules=DEFAULT_RULES):
    """'男' or '女' for each valid number; None for any other text."""
    (_, _, _, sexes, _), shape = _verified(numbers, rules)
    return shaped(named(_velmora.sexes(), sexes), shape)


def _dates(days):
    return days.view("datetime64[D]")


def birthday(numbers, rules=DEFAULT_RULES):
    """The birth date of each valid number (datetime64[D]; NaT for any other text)."""
    texts, shape = column(numbers)
    return shaped(_dates(_velmora.birthdays(texts, rules, False)), shape)


def _day_number(on):
    """Days since 1970-01-01 of a date: datetime.date, datetime, numpy.datetime64, a pandas
    Timestamp or a text YYYY-MM-DD; today (local time) for None."""
    if on is None:
        on = datetime.date.today()
    elif isinstance(on, str):
        try:
            on = datetime.date.fromisoformat(on)
        except ValueError:
            raise ValueError(f"on={on!r} is not a real date YYYY-MM-DD") from None
    elif isinstance(on, datetime.datetime):
        on = on.date()
    day = np.datetime64(on, "D")
    if np.isnat(day):
        raise ValueError("on is no date")
    return int(day.astype(np.int64))


def age(numbers, on=None, rules=DEFAULT_RULES):
    """Whole years the holder of each valid number has reached on the day `on` (default today):
    a birthday not yet reached does not count, and one born on 29 February reaches the year on
    1 March in a common year. float64, NaN for an invalid or missing text and where `on` lies
    before the birth; a single text gives an int or None."""
    texts, shape = column(numbers)
    years = _velmora.age(texts, _day_number(on), rules)
    if shape is None:
        return None if np.isnan(years[0]) else int(years[0])
    return years.reshape(shape)


def mask(numbers, front=_velmora.mask_front, back=_velmora.mask_back):
    """Each text with all but its first `front` and last `back` characters replaced by '*'
    ('110105********002X'), white space around it dropped; None for a missing one and for a
    text over 64 KiB, longer than any number. Any other text is masked, valid or not."""
    if front < 0 or back < 0:
        raise ValueError(f"front and back are 0 or more, not {front} and {back}")
    texts, shape = column(numbers)
    return shaped(_velmora.mask(texts, front, back), shape)


def to18(numbers, rules=DEFAULT_RULES):
    """The 18-character form of each valid number, as ``idcard convert`` gives it (an
    18-character one trimmed); None for any other text."""
    texts, shape = column(numbers)
    return shaped(_velmora.to18(texts, rules), shape)


def to15(numbers, rules=DEFAULT_RULES):
    """The 15-character form of each valid number born in the 1900s (a 15-character one
    trimmed); None for any other text."""
    texts, shape = column(numbers)
    return shaped(_velmora.to15(texts, rules), shape)


def successors(numbers, rules=DEFAULT_RULES):
    """Under rules with "history", where the area of each former region code went: today's
    codes with their places ("110101 北京 市辖区 东城区", several separated by "; "), as
    ``idcard verify --history`` names them; None for a code in force and any other text."""
    texts, shape = column(numbers)
    return shaped(_velmora.successors(texts, rules), shape)


def verify(numbers, rules=DEFAULT_RULES):
    """Every field at once: a dict of arrays 'valid', 'reason', 'place', 'sex' and 'birthday'
    (as the functions of those names give them); for a single text, a dict of its answers."""
    (valid_, reasons, places, sexes, days), shape = _verified(numbers, rules)
    answers = {
        "valid": valid_,
        "reason": named(_velmora.reasons(), reasons),
        "place": named(_velmora.places(rules), places),
        "sex": named(_velmora.sexes(), sexes),
        "birthday": _dates(days),
    }
    return {name: shaped(answer, shape) for name, answer in answers.items()}


def categories(rules=DEFAULT_RULES):
    """Every answer a set of rules can give as reason, place and sex, sorted: a dict of lists.
    They depend on the rules and the built-in data alone, never on the numbers asked."""
    return {"reason": list(_velmora.reasons()), "place": list(_velmora.places(rules)),
            "sex": list(_velmora.sexes())}


_ADULTS = (18, 60)
_NOT_GIVEN = object()


def _date_text(value, name):
    if value is None or isinstance(value, str):
        return value
    if isinstance(value, datetime.datetime):
        value = value.date()
    if isinstance(value, (datetime.date, np.datetime64)):
        return str(np.datetime64(value, "D"))
    if isinstance(value, int) and not isinstance(value, bool) and name == "birth":
        return str(value)
    raise TypeError(f"{name} is a date or a text YYYY-MM-DD, not {type(value).__name__}")


def _ages_text(age):
    if age is None or isinstance(age, str):
        return age
    if isinstance(age, int) and not isinstance(age, bool):
        return str(age)
    if isinstance(age, (tuple, list)) and len(age) == 2 and all(isinstance(a, int) and not isinstance(a, bool) for a in age):
        return f"{age[0]}-{age[1]}"
    raise TypeError(f"age is a whole number N or a pair (MIN, MAX), not {age!r}")


def generate(count=1, province=None, city=None, county=None, birth=None, age=_NOT_GIVEN, on=None, sex=None,
             unique=True, seed=None, region=None, length=18):
    """`count` valid numbers for test data, as ``idcard generate`` makes them (a list of str).

    - ``province``, ``city``, ``county``: names as the dialog lists them ('江苏', '徐州市',
      '鼓楼区'), or ``region``: a six-digit county code; otherwise every county.
    - ``birth``: a year, a month ('1990-06') or a day ('1990-06-15', or a date); ``age``: whole
      years reached on ``on`` (default today), an int or a pair (MIN, MAX). Without ``birth``
      the holders are adults, ``age=(18, 60)``; ``age=None`` leaves the dialog's years
      1950-2049 (the 1900s for 15 characters).
    - ``sex``: '男' or '女' ('M' or 'F'); ``length``: 18 or 15.
    - ``unique``: distinct numbers (a ValueError when fewer exist); else each drawn on its own.
    - ``seed``: the same seed and arguments give the same numbers, as ``idcard generate --seed``
      does with the same options.

    A request idcard generate refuses raises ValueError with its message."""
    if isinstance(count, bool) or not isinstance(count, int):
        raise TypeError(f"count is a whole number, not {type(count).__name__}")
    if length not in (15, 18):
        raise ValueError(f"length is 15 or 18, not {length!r}")
    if age is _NOT_GIVEN:
        age = None if birth is not None else _ADULTS
    try:
        return _velmora.generate(
            count if count >= 1 else 0, region=region, province=province, city=city, county=county,
            birth=_date_text(birth, "birth"), ages=_ages_text(age), on=_date_text(on, "on"), sex=sex,
            fifteen_digits=length == 15, unique=bool(unique), seed=seed)
    except ValueError as refusal:
        # idcard's messages name its options; here they are arguments.
        raise ValueError(re.sub(r"--([a-z]+)", r"\1", str(refusal))) from None


try:
    import pandas as _pandas
except ImportError:
    _pandas = None
if _pandas is not None:
    from . import _accessor  # noqa: F401  (registers Series.idcard)

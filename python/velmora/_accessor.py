"""The pandas accessor Series.idcard: velmora's functions on a Series, answered as Series (or,
for verify, a DataFrame) on the same index. Reason, place and sex are categoricals whose
categories are those of velmora.categories(rules): the same for every Series, so that the
answers of the parts of a table (Dask partitions, chunks of read_csv) concatenate as
categoricals."""
import numpy as np
import pandas as pd

from . import _velmora
from . import DEFAULT_RULES, _day_number, mask


def _categorical(codes, names):
    return pd.Categorical.from_codes(codes, categories=names)


@pd.api.extensions.register_series_accessor("idcard")
class IdcardAccessor:
    """velmora's functions on a Series of texts (read it with dtype=str)."""

    def __init__(self, series):
        self._series = series

    def _texts(self):
        return np.ascontiguousarray(self._series.to_numpy(dtype=object))

    def _answer(self, values, name):
        return pd.Series(values, index=self._series.index, name=name)

    def valid(self, rules=DEFAULT_RULES):
        """Whether each number is valid (bool)."""
        return self._answer(_velmora.valid(self._texts(), rules), "valid")

    def reason(self, rules=DEFAULT_RULES):
        """Why each invalid number fails (categorical; NaN for a valid or missing one)."""
        return self._answer(_categorical(_velmora.reason_codes(self._texts(), rules), _velmora.reasons()), "reason")

    def place(self, rules=DEFAULT_RULES):
        """The place of each valid number (categorical)."""
        return self.verify(rules)["place"]

    def sex(self, rules=DEFAULT_RULES):
        """'男' or '女' for each valid number (categorical)."""
        return self.verify(rules)["sex"]

    def birthday(self, rules=DEFAULT_RULES):
        """The birth date of each valid number (datetime64; NaT for any other, and for a day
        outside pandas' timestamps, 1677-09-22 to 2262-04-11: velmora.birthday gives those)."""
        return self._answer(_velmora.birthdays(self._texts(), rules, True).view("datetime64[ns]"), "birthday")

    def age(self, on=None, rules=DEFAULT_RULES):
        """Whole years reached on `on` (default today) by each valid number's holder, as
        velmora.age counts them (nullable Int64)."""
        years = _velmora.age(self._texts(), _day_number(on), rules)
        missing = np.isnan(years)
        whole = np.where(missing, 0, years).astype(np.int64)
        return self._answer(pd.arrays.IntegerArray(whole, missing), "age")

    def mask(self, front=_velmora.mask_front, back=_velmora.mask_back):
        """Each text masked but its first `front` and last `back` characters."""
        return self._answer(mask(self._texts(), front, back), "mask")

    def to18(self, rules=DEFAULT_RULES):
        """The 18-character form of each valid number (None for any other)."""
        return self._answer(_velmora.to18(self._texts(), rules), "to18")

    def to15(self, rules=DEFAULT_RULES):
        """The 15-character form of each valid number born in the 1900s (None for any other)."""
        return self._answer(_velmora.to15(self._texts(), rules), "to15")

    def successors(self, rules=DEFAULT_RULES):
        """Where the area of each former region code went, under rules with "history" (None
        for any other)."""
        return self._answer(_velmora.successors(self._texts(), rules), "successors")

    def verify(self, rules=DEFAULT_RULES):
        """A DataFrame on the Series' index: valid (bool), reason, place and sex (categoricals
        of fixed categories) and birthday (datetime64, as birthday() gives it)."""
        valid, reasons, places, sexes, timestamps = _velmora.verify_codes(self._texts(), rules, True)
        return pd.DataFrame(
            {
                "valid": valid,
                "reason": _categorical(reasons, _velmora.reasons()),
                "place": _categorical(places, _velmora.places(rules)),
                "sex": _categorical(sexes, _velmora.sexes()),
                "birthday": timestamps.view("datetime64[ns]"),
            },
            index=self._series.index,
        )

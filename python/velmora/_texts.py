"""What the functions are given, as a column the extension reads, and its answers back in the
shape they were asked in."""
import numpy as np


def is_missing(value):
    """None, NaN or pandas.NA: a row without a number."""
    if value is None:
        return True
    if isinstance(value, float):
        return value != value
    return type(value).__name__ == "NAType"


def column(numbers):
    """(column, shape): the texts as a list, tuple or contiguous one-dimensional array, and the
    shape of the answer (None for a single text)."""
    if isinstance(numbers, (str, bytes)) or is_missing(numbers):
        return [numbers], None
    if isinstance(numbers, (list, tuple)):
        return numbers, (len(numbers),)
    if isinstance(numbers, np.ndarray):
        return np.ascontiguousarray(numbers.reshape(-1)), numbers.shape
    to_numpy = getattr(numbers, "to_numpy", None)
    if to_numpy is not None:
        # A pandas Series or Index: its values as objects (a column of numbers stays numbers,
        # which the extension refuses with its advice).
        values = to_numpy(dtype=object)
        return np.ascontiguousarray(values), values.shape
    if hasattr(numbers, "__iter__"):
        values = list(numbers)
        return values, (len(values),)
    # Anything else is one value, which the extension refuses as no text.
    return [numbers], None


def shaped(answer, shape):
    """The answer array in the shape asked for; a single answer as a Python value."""
    if shape is None:
        value = answer[0]
        return value.item() if isinstance(value, np.generic) else value
    return answer.reshape(shape)


def named(names, codes):
    """The names at the positions of codes, None at -1, as an object array."""
    table = np.empty(len(names) + 1, dtype=object)
    table[: len(names)] = names
    return table[codes]

"""What every test of the module shares: the built package on the path (PYTHONPATH, set by
ctest), the source tree and the built idcard (from the environment), and the table of texts
the SQL functions are tested on with idcard's answers for it."""
import os
import subprocess
import sys

import pytest

SOURCE_DIR = os.environ["VELMORA_SOURCE_DIR"]
IDCARD = os.environ["VELMORA_IDCARD"]
sys.path.insert(0, os.path.join(SOURCE_DIR, "sql", "tests"))

import reference  # noqa: E402  (the SQL tests' table)


@pytest.fixture(scope="session")
def source_dir():
    return SOURCE_DIR


@pytest.fixture(scope="session")
def idcard():
    return IDCARD


def as_text(text):
    """A table text as Python holds it: a str where the bytes are UTF-8, else the bytes."""
    if text is None:
        return None
    try:
        return text.decode("utf-8")
    except UnicodeDecodeError:
        return text


@pytest.fixture(scope="session")
def table():
    """(texts as bytes or None, {rules: idcard's answers per text})."""
    texts = reference.cases(SOURCE_DIR)
    return texts, reference.reference(IDCARD, SOURCE_DIR, texts)


def run_idcard(*arguments, cwd="/"):
    return subprocess.run([IDCARD, *arguments], stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=cwd, check=False)

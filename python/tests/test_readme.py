"""The README's Python examples are real: every `>>>` block of its section on Python gives the
output written below it."""
import doctest
import os

from conftest import SOURCE_DIR


def python_examples():
    with open(os.path.join(SOURCE_DIR, "README.md"), encoding="utf-8") as readme:
        text = readme.read()
    section = text.split("## Python and pandas", 1)[1].split("\n## ", 1)[0]
    blocks = [block.split("```", 1)[0] for block in section.split("```python\n")[1:]]
    return [block for block in blocks if block.startswith(">>>")]


def test_the_readme_examples_give_what_it_says():
    examples = python_examples()
    assert len(examples) >= 3
    parser = doctest.DocTestParser()
    runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    # One session, as a reader types the blocks one after the other.
    runner.run(parser.get_doctest("\n".join(examples), {}, "README's Python examples", "README.md", 0))
    assert runner.failures == 0, f"{runner.failures} of the README's Python examples give other output (see above)"

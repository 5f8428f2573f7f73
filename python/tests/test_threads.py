"""Several threads calling at once get the answers one thread gets, and the interpreter's lock
is released while a column is judged."""
import threading

import numpy as np
import pandas as pd

import velmora

NUMBERS = np.array(["11010519491231002X", "110105194912310021", "110103194912310027", None, "810000199001011230",
                    "12345"] * 50_000, dtype=object)


def test_threads_at_once_answer_as_one():
    rules = ["default", "history", "permits", "history,permits"]
    alone = {r: pd.Series(NUMBERS).idcard.verify(r) for r in rules}
    results = {}

    def work(index):
        r = rules[index % len(rules)]
        results[index] = (r, pd.Series(NUMBERS).idcard.verify(r), velmora.to18(NUMBERS, r))

    threads = [threading.Thread(target=work, args=(i,)) for i in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert len(results) == 8
    for r, frame, long_forms in results.values():
        assert frame.equals(alone[r]), r
        assert list(long_forms) == list(velmora.to18(NUMBERS, r)), r


def test_other_threads_run_while_a_column_is_judged():
    ticks = [0]
    stop = threading.Event()

    def count():
        while not stop.is_set():
            ticks[0] += 1

    counter = threading.Thread(target=count)
    counter.start()
    try:
        big = np.repeat(NUMBERS, 10)
        during = []
        for _ in range(3):
            before = ticks[0]
            velmora.valid(big)
            during.append(ticks[0] - before)
    finally:
        stop.set()
        counter.join()
    # With the lock held throughout, the counter could not run during the call at all.
    assert max(during) > 0, during

"""What the workers of the Dask test run: the accessor on one partition, with the worker's
process id. In a module of its own, which the workers import by name."""
import os

import velmora  # noqa: F401  (registers the accessor in the worker)


def answers_of_partition(frame):
    verdict = frame["身份证号"].idcard.verify()
    verdict.insert(0, "id", frame["id"])
    verdict["pid"] = os.getpid()
    return verdict

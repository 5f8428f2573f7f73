"""The accessor over a real dask.distributed cluster of separate processes (a scheduler and two
workers on 127.0.0.1), on several CSV files read as text: every row answers as idcard verify
--column does on the same files. Every process started here is stopped, also on failure."""
import csv
import ctypes
import datetime
import glob
import os
import signal
import subprocess
import sys
import time

import pandas as pd
import pytest

from cluster_tasks import answers_of_partition
from conftest import as_text, reference

dd = pytest.importorskip("dask.dataframe")
distributed = pytest.importorskip("distributed")

FILES = 4
SECONDS = 120
PR_SET_PDEATHSIG = 1
FIRST_TIMESTAMP = ("1677", "09", "22")
LAST_TIMESTAMP = ("2262", "04", "11")
COLUMNS = ["id", "姓名", "身份证号"]


def texts_for_csv(source_dir):
    """The table's texts that a CSV cell holds as it is: UTF-8, no line break or NUL."""
    texts = []
    for raw in reference.cases(source_dir):
        text = as_text(raw)
        if isinstance(text, str) and not any(c in text for c in "\r\n\x00") and len(text) < 1000:
            texts.append(text)
    return texts


def write_tables(folder, texts):
    paths = []
    for part in range(FILES):
        path = os.path.join(folder, f"名单-{part}.csv")
        with open(path, "w", encoding="utf-8", newline="") as table:
            writer = csv.writer(table)
            writer.writerow(COLUMNS)
            for row, text in enumerate(texts[part::FILES]):
                writer.writerow([f"{part}-{row}", f"姓名{row}", text])
        paths.append(path)
    return paths


def idcard_answers(path, source_dir):
    """idcard verify --column on one file, by id."""
    with open(path, "rb") as table:
        run = subprocess.run([os.environ["VELMORA_IDCARD"], "verify", "--data", source_dir, "--column", "身份证号",
                              "--header"], stdin=table,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd="/", check=False)
    assert run.returncode in (0, 1), run.stderr.decode()
    rows = list(csv.DictReader(run.stdout.decode("utf-8").splitlines(keepends=True)))
    answers = {}
    for row in rows:
        valid = row["verdict"] == "valid"
        birthday = None
        # A Series holds the birthdays of pandas' timestamps (1677-09-22 to 2262-04-11), the others are NaT.
        if valid and FIRST_TIMESTAMP <= (row["birthday"][:4], row["birthday"][5:7], row["birthday"][8:10]) <= LAST_TIMESTAMP:
            birthday = datetime.datetime.strptime(row["birthday"], "%Y年%m月%d日")
        answers[row["id"]] = (valid, row["reason"] or None, row["place"] or None, row["sex"] or None, birthday)
    return answers


def stop_with_parent():
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Cluster:
    """dask-scheduler and dask-worker processes, each in its own process group, stopped on
    leaving, and told to stop by the kernel should this process die first (a timeout)."""

    def __init__(self, folder):
        self.folder = folder
        self.processes = []
        self.scheduler_file = os.path.join(folder, "scheduler.json")
        # The workers import the module as the test does, and the tasks from this folder.
        path = os.pathsep.join([os.environ["PYTHONPATH"], os.path.dirname(os.path.abspath(__file__))])
        self.environment = dict(os.environ, PYTHONPATH=path, DASK_TEMPORARY_DIRECTORY=folder, HOME=folder)

    def start(self, *arguments, log):
        with open(os.path.join(self.folder, log), "wb") as out:
            self.processes.append(subprocess.Popen([sys.executable, "-m", *arguments], stdout=out, stderr=out,
                                                   cwd=self.folder, env=self.environment, start_new_session=True,
                                                   preexec_fn=stop_with_parent))

    def __enter__(self):
        self.start("distributed.cli.dask_scheduler", "--host", "127.0.0.1", "--port", "0", "--dashboard-address", "127.0.0.1:0",
                   "--scheduler-file", self.scheduler_file, log="scheduler.log")
        for worker in range(2):
            self.start("distributed.cli.dask_worker", "--scheduler-file", self.scheduler_file, "--host", "127.0.0.1",
                       "--nworkers", "1", "--nthreads", "2", "--no-dashboard", "--local-directory", self.folder,
                       log=f"worker-{worker}.log")
        return self

    def logs(self):
        return "\n".join(open(path, errors="replace").read()[-2000:] for path in glob.glob(os.path.join(self.folder, "*.log")))

    def __exit__(self, *failure):
        for process in self.processes:
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
        deadline = time.monotonic() + 20
        for process in self.processes:
            try:
                process.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()


def test_every_row_on_a_cluster_answers_as_idcard(tmp_path, source_dir):
    paths = write_tables(str(tmp_path), texts_for_csv(source_dir))
    expected = {}
    for path in paths:
        expected.update(idcard_answers(path, source_dir))

    with Cluster(str(tmp_path)) as cluster:
        client = None
        try:
            deadline = time.monotonic() + SECONDS
            while not os.path.exists(cluster.scheduler_file) and time.monotonic() < deadline:
                time.sleep(0.1)
            client = distributed.Client(scheduler_file=cluster.scheduler_file, timeout=SECONDS)
            client.wait_for_workers(2, timeout=SECONDS)
            workers = set(client.run(os.getpid).values())
            assert len(workers) == 2 and os.getpid() not in workers

            frame = dd.read_csv(os.path.join(str(tmp_path), "名单-*.csv"), dtype=str, keep_default_na=False)
            meta = answers_of_partition(pd.DataFrame({c: pd.Series([], dtype=str) for c in COLUMNS}))
            result = client.compute(frame.map_partitions(answers_of_partition, meta=meta)).result(timeout=SECONDS)
        except Exception:
            print(cluster.logs())
            raise
        finally:
            if client is not None:
                client.close()

    assert set(result["pid"]) <= workers
    assert isinstance(result["place"].dtype, pd.CategoricalDtype)
    assert len(result) == len(expected) and set(result["id"]) == set(expected)
    wrong = []
    for row in result.itertuples(index=False):
        got = (bool(row.valid), None if pd.isna(row.reason) else row.reason, None if pd.isna(row.place) else row.place,
               None if pd.isna(row.sex) else row.sex, None if pd.isna(row.birthday) else row.birthday.to_pydatetime())
        if got != expected[row.id]:
            wrong.append((row.id, got, expected[row.id]))
    assert not wrong, f"{len(wrong)} rows differ, first {wrong[:3]}"

#!/usr/bin/python3
"""Peak memory of one PostgreSQL backend for a function on a large text: the backend's VmHWM
after each query, each in a new session, beside lower() on the same text. A private server
from a staged install of BUILD_DIR's modules, as in the tests (sql/tests/engines.py).

Usage: /usr/bin/python3 bench/sql_memory.py BUILD_DIR [BYTES]
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "sql", "tests"))
import engines  # noqa: E402


def main():
    build = sys.argv[1]
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000_000
    tmp = tempfile.mkdtemp(prefix="velmora-memory-")
    os.chmod(tmp, 0o755)
    os.chdir(tmp)
    try:
        stage = os.path.join(tmp, "stage")
        subprocess.run(["cmake", "--install", build, "--component", "SqlModules", "--prefix",
                        os.path.join(stage, "usr")], check=True, stdout=subprocess.DEVNULL)
        with engines.Postgres(stage, tmp) as pg:
            if pg.run(b"CREATE EXTENSION velmora;\n").status:
                sys.exit("CREATE EXTENSION failed")
            for call in ["length(lower(repeat('x', %d)))", "length(idcard_mask(repeat('x', %d)))",
                         "idcard_reason(repeat('x', %d))"]:
                query = "SELECT " + call % size
                sql = ("SELECT pg_backend_pid() AS pid \\gset\n\\set ON_ERROR_STOP 0\n" + query + ";\n"
                       "\\setenv PID :pid\n\\! grep VmHWM /proc/$PID/status\n").encode()
                result = pg.run(sql)
                lines = result.out.decode().split("\n") + result.err.strip().split("\n")
                answer = " ".join(line.strip() for line in lines if line.strip() and "VmHWM" not in line)
                peak = next((line.split()[1] for line in lines if "VmHWM" in line), "?")
                print(f"{query}: peak {peak} kB; {answer}")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()

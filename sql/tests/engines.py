"""The three engines, each run for real from a private temporary directory: the sqlite3 shell on
a database file; a PostgreSQL 15 cluster (initdb and pg_ctl as the postgres user when run as
root) and a MariaDB server (mariadb-install-db, mariadbd; as the mysql user, or nobody where
there is none, when run as root), each on a Unix socket of its own with no TCP. Every server
is stopped on leaving its `with` block, whatever happened inside.

The modules come from a staged `cmake --install` (component SqlModules) below the temporary
directory. PostgreSQL finds its extension and library directories relative to its own binary,
so the staged tree gets copies of initdb, pg_ctl and postgres and links to everything else of
the system's directories: CREATE EXTENSION then reads the staged control and script files, as
it would read the installed ones, and nothing is written outside the temporary directory.
"""
import os
import pwd
import shutil
import signal
import subprocess
import time

SERVER_START_SECONDS = 60


class EngineError(RuntimeError):
    pass


def _run(command, **options):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False, **options)


def _checked(command, what, **options):
    done = _run(command, **options)
    if done.returncode != 0:
        raise EngineError(f"{what} failed ({done.returncode}): {done.stderr.decode(errors='replace')[-2000:]}")
    return done


def _as_user(user, command):
    """The command as `user` when we are root (the servers refuse to run as root)."""
    return ["runuser", "-u", user, "--"] + command if os.geteuid() == 0 else command


def _existing_user(*names):
    for name in names:
        try:
            pwd.getpwnam(name)
            return name
        except KeyError:
            pass
    raise EngineError("none of these accounts exists: " + ", ".join(names))


def _give_to(user, path):
    if os.geteuid() == 0:
        entry = pwd.getpwnam(user)
        for root, dirs, files in os.walk(path):
            for name in [root] + [os.path.join(root, d) for d in dirs] + [os.path.join(root, f) for f in files]:
                os.lchown(name, entry.pw_uid, entry.pw_gid)


class Result:
    def __init__(self, done):
        self.status = done.returncode
        self.out = done.stdout
        self.err = done.stderr.decode("utf-8", errors="replace")
        self.err_bytes = done.stderr

    def rows(self):
        """The output as rows of fields (tab-separated lines)."""
        lines = self.out.split(b"\n")
        if lines[-1] == b"":
            lines.pop()
        return [line.split(b"\t") for line in lines]


class Sqlite:
    name = "sqlite"
    boolean = {b"1": "1", b"0": "0"}

    def __init__(self, stage, tmp):
        self.module = os.path.join(stage, "usr/lib/sqlite3/velmora")
        self.database = os.path.join(tmp, "cases.sqlite")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        return False

    def run(self, sql):
        script = f".load {self.module}\n.mode list\n.separator \"\\t\"\n.nullvalue NULL\n.bail on\n".encode() + sql
        return Result(_run(["sqlite3", "-batch", self.database], input=script))

    def date(self, iso):
        return f"'{iso}'"

    def date_time(self, iso):
        return f"'{iso}'"

    def text(self, data):
        return "NULL" if data is None else f"CAST(X'{data.hex()}' AS TEXT)"

    def setup(self):
        return b""


def _pg_config(option):
    return _checked(["pg_config", option], "pg_config").stdout.decode().strip()


class Postgres:
    name = "postgresql"
    boolean = {b"t": "1", b"f": "0"}

    def __init__(self, stage, tmp, encoding="UTF8"):
        self.stage = stage
        self.tmp = tmp
        self.data = os.path.join(tmp, "pgdata")
        self.socket = os.path.join(tmp, "pgsocket")
        self.encoding = encoding
        self.bindir = _pg_config("--bindir")
        self.staged_bin = self._staged(self.bindir)

    def _staged(self, system_dir):
        return os.path.join(self.stage, "usr", os.path.relpath(system_dir, "/usr"))

    def _link_rest(self, system_dir):
        """Links every entry of a system directory into its staged copy that the stage lacks."""
        staged = self._staged(system_dir)
        os.makedirs(staged, exist_ok=True)
        for name in os.listdir(system_dir):
            if not os.path.lexists(os.path.join(staged, name)):
                os.symlink(os.path.join(system_dir, name), os.path.join(staged, name))

    def __enter__(self):
        os.makedirs(self.staged_bin, exist_ok=True)
        for program in ["initdb", "pg_ctl", "postgres"]:
            shutil.copy2(os.path.join(self.bindir, program), self.staged_bin)
        sharedir = _pg_config("--sharedir")
        self._link_rest(os.path.join(sharedir, "extension"))
        self._link_rest(sharedir)
        self._link_rest(_pg_config("--pkglibdir"))
        os.makedirs(self.socket)
        _give_to("postgres", self.tmp)
        _checked(_as_user("postgres", [os.path.join(self.staged_bin, "initdb"), "-D", self.data, "-E", self.encoding,
                                       "--locale=C", "-A", "trust", "-U", "postgres", "--no-sync"]), "initdb")
        self.started = True
        options = f"-k {self.socket} -c listen_addresses='' -c fsync=off"
        _checked(_as_user("postgres", [os.path.join(self.staged_bin, "pg_ctl"), "-D", self.data, "-w", "-t",
                                       str(SERVER_START_SECONDS), "-l", os.path.join(self.tmp, "pg.log"), "-o",
                                       options, "start"]), "pg_ctl start")
        return self

    def __exit__(self, *_):
        stop = _run(_as_user("postgres", [os.path.join(self.staged_bin, "pg_ctl"), "-D", self.data, "-m", "fast",
                                          "-w", "-t", "30", "stop"]))
        if stop.returncode != 0:
            _kill_from_pid_file(os.path.join(self.data, "postmaster.pid"))
        return False

    def run(self, sql, database="postgres", client_encoding=None):
        command = [os.path.join(self.bindir, "psql"), "-X", "-q", "-h", self.socket, "-U", "postgres", "-d", database,
                   "-v", "ON_ERROR_STOP=1", "-A", "-t", "-F", "\t", "-P", "null=NULL"]
        encoding = client_encoding or self.client_encoding()
        return Result(_run(command, input=sql, env=dict(os.environ, PGCLIENTENCODING=encoding)))

    def client_encoding(self):
        return "UTF8" if self.encoding == "UTF8" else "SQL_ASCII"

    def date(self, iso):
        return f"DATE '{iso}'"

    def date_time(self, iso):
        """A timestamp, turned into the date the function takes (PostgreSQL's cast takes its day)."""
        return f"CAST(TIMESTAMP '{iso}' AS date)"

    def text(self, data):
        return "NULL" if data is None else f"convert_from('\\x{data.hex()}'::bytea, '{self.client_encoding()}')"

    def setup(self):
        return b"CREATE EXTENSION velmora;\n"


def _kill_from_pid_file(path):
    try:
        with open(path) as pid_file:
            os.kill(int(pid_file.readline()), signal.SIGKILL)
    except (OSError, ValueError):
        pass


class Mariadb:
    name = "mariadb"
    boolean = {b"1": "1", b"0": "0"}
    def __init__(self, stage, tmp):
        self.stage = stage
        self.plugins = os.path.join(stage, "usr/lib/mysql/plugin")
        self.tmp = tmp
        self.data = os.path.join(tmp, "mariadb-data")
        self.socket = os.path.join(tmp, "mariadb.sock")
        self.server = None

    def __enter__(self):
        # mariadb-server-core brings no account of its own: mysql where mariadb-server made it.
        account = _existing_user("mysql", "nobody")
        user = [f"--user={account}"] if os.geteuid() == 0 else []
        _give_to(account, self.tmp)
        _checked(["mariadb-install-db", "--no-defaults", f"--datadir={self.data}", "--skip-test-db",
                  "--auth-root-authentication-method=normal"] + user, "mariadb-install-db")
        self.server = subprocess.Popen(
            ["mariadbd", "--no-defaults", f"--datadir={self.data}", f"--socket={self.socket}", "--skip-networking",
             f"--plugin-dir={self.plugins}", f"--pid-file={self.tmp}/mariadb.pid", f"--log-error={self.tmp}/mariadb.log",
             "--innodb-buffer-pool-size=256M", "--skip-log-bin", "--local-infile=1"] + user,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + SERVER_START_SECONDS
        while _run(["mariadb-admin", "--no-defaults", f"--socket={self.socket}", "-u", "root", "ping"]).returncode:
            if self.server.poll() is not None or time.monotonic() > deadline:
                raise EngineError("mariadbd did not start: " + _tail(f"{self.tmp}/mariadb.log"))
            time.sleep(0.2)
        return self

    def __exit__(self, *_):
        if self.server and self.server.poll() is None:
            _run(["mariadb-admin", "--no-defaults", f"--socket={self.socket}", "-u", "root", "shutdown"], timeout=30)
            try:
                self.server.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
        return False

    def run(self, sql, local_infile=False):
        command = ["mariadb", "--no-defaults", f"--socket={self.socket}", "-u", "root", "-B", "-N",
                   "--default-character-set=binary", "--max-allowed-packet=64M"]
        if local_infile:
            command.append("--local-infile=1")
        return Result(_run(command, input=b"CREATE DATABASE IF NOT EXISTS cases; USE cases;\n" + sql))

    def date(self, iso):
        return f"DATE '{iso}'"

    def date_time(self, iso):
        return f"TIMESTAMP '{iso}'"

    def text(self, data):
        return "NULL" if data is None else f"X'{data.hex()}'"

    def setup(self):
        """The install script of the package, as its README has it run."""
        with open(os.path.join(self.stage, "usr/share/velmora/mariadb-install.sql"), "rb") as script:
            return script.read()


def _tail(path):
    try:
        with open(path, errors="replace") as log:
            return log.read()[-2000:]
    except OSError:
        return "(no log)"

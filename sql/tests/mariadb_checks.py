"""MariaDB: a value one row gives that the function refuses makes that row's answer NULL and
the statement goes on (a UDF's error flag would make every later row NULL); and connections
at once, each answering as one alone."""
import concurrent.futures
import os

ROWS = 1000
BAD_RULES, ZERO_DATE, BAD_DATE_TEXT, NEGATIVE_COUNT = 500, 700, 701, 800


def _row(i):
    rules = "'hisory'" if i == BAD_RULES else "'default'"
    day = "'0000-00-00'" if i == ZERO_DATE else "'2020-12-31'"
    text = "'soon'" if i == BAD_DATE_TEXT else "'2020-12-31 10:00:00'"
    front = -1 if i == NEGATIVE_COUNT else 6
    return f"({i}, '11010519491231002X', {rules}, {day}, '2020-12-31 23:59:59', {text}, {front})"


def check_rows(engine, failure):
    sql = ["SET SESSION sql_mode = '';",
           "DROP TABLE IF EXISTS pd;",
           "CREATE TABLE pd (id INT PRIMARY KEY, n VARCHAR(40), rules VARCHAR(40), d DATE, dt DATETIME, "
           "t VARCHAR(40), f INT, v INT, a INT, b INT, c INT, m VARCHAR(40));",
           "INSERT INTO pd (id, n, rules, d, dt, t, f) VALUES " + ", ".join(_row(i) for i in range(ROWS)) + ";",
           "UPDATE pd SET v = idcard_valid(n, rules), a = idcard_age(n, d), b = idcard_age(n, dt), "
           "c = idcard_age(n, t), m = idcard_mask(n, f, 4);",
           "SELECT 'v', GROUP_CONCAT(id ORDER BY id) FROM pd WHERE v IS NULL;",
           "SELECT 'a', GROUP_CONCAT(id ORDER BY id) FROM pd WHERE a IS NULL;",
           "SELECT 'b', GROUP_CONCAT(id ORDER BY id) FROM pd WHERE b IS NULL;",
           "SELECT 'c', GROUP_CONCAT(id ORDER BY id) FROM pd WHERE c IS NULL;",
           "SELECT 'm', GROUP_CONCAT(id ORDER BY id) FROM pd WHERE m IS NULL;",
           "SELECT 'answers', SUM(v = 1), SUM(a = 71), SUM(b = 71), SUM(c = 71), "
           "SUM(m = '110105********002X') FROM pd;",
           "SELECT 'count', count(idcard_valid(n, rules)) FROM pd;"]
    result = engine.run("\n".join(sql).encode() + b"\n")
    if result.status != 0:
        raise failure(f"the rows with refused values: the engine failed: {result.err[-1500:]}")
    got = [b"\t".join(row).decode() for row in result.rows()]
    want = [f"v\t{BAD_RULES}", f"a\t{ZERO_DATE}", "b\tNULL", f"c\t{BAD_DATE_TEXT}", f"m\t{NEGATIVE_COUNT}",
            f"answers\t{ROWS - 1}\t{ROWS - 1}\t{ROWS}\t{ROWS - 1}\t{ROWS - 1}", f"count\t{ROWS - 1}"]
    if got != want:
        raise failure(f"one refused value per row should blank that row only: got {got}, expected {want}")


def check_scripts(engine, stage, failure):
    """The uninstall script drops every function; the install script, run again, declares them
    anew and puts right one declared with another RETURNS type (which is never called here)."""
    scripts = os.path.join(stage, "usr/share/velmora")
    with open(os.path.join(scripts, "mariadb-uninstall.sql"), "rb") as uninstall:
        dropped = engine.run(uninstall.read() + b"SELECT count(*) FROM mysql.func WHERE name LIKE 'idcard%';\n")
    wrong = engine.run(b"CREATE FUNCTION idcard_sex RETURNS INTEGER SONAME 'velmora.so';\n")
    with open(os.path.join(scripts, "mariadb-install.sql"), "rb") as install:
        again = engine.run(install.read() + b"SELECT idcard_sex('11010519491231002X'), "
                           b"(SELECT ret FROM mysql.func WHERE name = 'idcard_sex');\n")
    if dropped.rows() != [[b"0"]] or wrong.status != 0 or again.rows() != [["女".encode(), b"0"]]:
        raise failure(f"the install scripts: after uninstall {dropped.rows()} {dropped.err[-300:]}, "
                      f"after install again {again.rows()} {again.err[-300:]}")


CONNECTIONS = 16


def check_connections(engine, failure):
    """The reference table's statement in 16 connections at once: every one answers as a single
    connection does (the rules are built once for all of them)."""
    sql = (b"SELECT id, idcard_valid(n, 'history,permits'), idcard_place(n, 'history'), idcard_mask(n, 3, 3), "
           b"idcard_to15(n, 'permits') FROM cases ORDER BY id;\n")
    alone = engine.run(sql)
    if alone.status != 0 or not alone.out:
        raise failure(f"the statement alone failed: {alone.err[-500:]}")
    with concurrent.futures.ThreadPoolExecutor(CONNECTIONS) as pool:
        results = list(pool.map(lambda _: engine.run(sql), range(CONNECTIONS)))
    differing = [i for i, result in enumerate(results) if result.status != 0 or result.out != alone.out]
    if differing:
        raise failure(f"{len(differing)} of {CONNECTIONS} connections at once answered otherwise than one alone")

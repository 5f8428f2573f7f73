"""PostgreSQL beyond the reference table: databases of other encodings, and the upgrade of an
installed extension of the earlier version."""
import os
import re

CHAOYANG = "11010519491231002X"            # 北京 市辖区 朝阳区
YONGQIAO = "341302198001010011"            # 安徽 宿州市 埇桥区: 埇 is outside GB 2312 (EUC_CN)


def _rows(engine, sql, database, what, failure):
    result = engine.run(sql.encode() + b"\n", database=database)
    if result.status != 0:
        raise failure(f"{what}: the engine failed: {result.err[-1500:]}")
    return [b"\t".join(row).decode("utf-8") for row in result.rows()]


def _error(engine, sql, database):
    result = engine.run(sql.encode() + b"\n", database=database)
    return None if result.status == 0 else result.err


def check_encodings(engine, failure):
    """EUC_CN (the server encoding for Chinese) and LATIN1 databases, read by a UTF-8 client:
    the texts go in and out converted, a character the database cannot hold is an error that
    names the encoding, and the answers equal those of the UTF8 database."""
    common = [f"SELECT idcard_valid('{CHAOYANG}'), idcard_reason('12345'), idcard_to15('{CHAOYANG}');",
              f"SELECT idcard_birthday('{CHAOYANG}'), idcard_age('{CHAOYANG}', DATE '2020-12-31', 'history');"]
    latin = ["SELECT idcard_mask('ÀÁÂÃÄÅÆÇÈÉÊË', 2, 2), idcard_mask(' ÀÁÂÃ ', 1, 1);"]
    chinese = [f"SELECT idcard_place('{CHAOYANG}'), idcard_sex('{CHAOYANG}');",
               "SELECT idcard_mask('一二三四五六七八九十百千', 2, 2);",
               "SELECT idcard_reason('１１０１０５１９４９１２３１００２Ｘ');"]
    for encoding, queries in [("EUC_CN", common + chinese), ("LATIN1", common + latin)]:
        utf8 = _rows(engine, "\n".join(queries), "postgres", "the UTF8 database", failure)
        database = encoding.lower()
        _rows(engine, f"CREATE DATABASE {database} ENCODING '{encoding}' LC_COLLATE 'C' LC_CTYPE 'C' "
                      "TEMPLATE template0;", "postgres", "creating a database", failure)
        _rows(engine, "CREATE EXTENSION velmora;", database, f"the {encoding} database", failure)
        got = _rows(engine, "\n".join(queries), database, f"the {encoding} database", failure)
        if got != utf8:
            raise failure(f"the {encoding} database answers {got}, the UTF8 one {utf8}")
    place = _rows(engine, f"SELECT idcard_place('{CHAOYANG}');", "euc_cn", "EUC_CN", failure)
    if place != ["北京 市辖区 朝阳区"]:
        raise failure(f"idcard_place in the EUC_CN database: {place}")
    for database, number, encoding in [("euc_cn", YONGQIAO, "EUC_CN"), ("latin1", CHAOYANG, "LATIN1")]:
        error = _error(engine, f"SELECT idcard_place('{number}');", database)
        if not error or f'has no equivalent in encoding "{encoding}"' not in error:
            raise failure(f"a place that {encoding} cannot hold should be an error naming it: {error}")
    # A message that shows a text of the user's is ASCII outside a UTF8 database.
    error = _error(engine, "SELECT idcard_valid('1', '北京');", "euc_cn")
    if not error or "unknown idcard rules '\\u{5317}\\u{4EAC}'" not in error:
        raise failure(f"the message of an unknown Chinese rules text in EUC_CN: {error}")
    # A client of another encoding gets the message of a long Chinese rules text whole, in its
    # encoding (a message cut inside a character could not be converted).
    result = engine.run("SELECT idcard_valid('1', repeat('北', 40));".encode("gbk") + b"\n", "postgres", "GBK")
    try:
        said = result.err_bytes.decode("gbk")
    except UnicodeDecodeError:
        said = None
    if result.status == 0 or not said or "unknown idcard rules '北北北" not in said:
        raise failure(f"a GBK client's message of a long Chinese rules text: {result.err_bytes[-300:]!r}")
    # A year-0000 birthday is the day PostgreSQL calls 1 January 1 BC.
    zero = _rows(engine, "SELECT idcard_birthday('11010500000101001X') = make_date(-1, 1, 1), "
                         "idcard_age('11010500000101001X', DATE '2024-01-01');", "postgres", "year 0000", failure)
    if zero != ["t\t2024"]:
        raise failure(f"the year-0000 birthday: {zero}")


def _control(stage, name):
    path = next(os.path.join(root, name) for root, _, files in os.walk(stage) if name in files)
    with open(path, encoding="utf-8") as control:
        return control.read()


def check_upgrade(engine, stage, source_dir, edition, failure):
    """The version follows the region data; an installation of 1.0 is brought up to it by
    ALTER EXTENSION velmora UPDATE, which adds idcard_data_version()."""
    control = _control(stage, "velmora.control")
    version = re.search(r"default_version = '([^']+)'", control).group(1)
    if not version.endswith("-" + edition):
        raise failure(f"the extension's version {version} does not follow the data edition {edition}")
    with open(os.path.join(source_dir, "sql", "postgresql", "versions"), encoding="utf-8") as listed:
        versions = [line.strip() for line in listed if line.strip() and not line.startswith("#")]
    if versions[-1] != version:
        raise failure(f"sql/postgresql/versions should end with the current version {version}: {versions}")
    _rows(engine, "CREATE DATABASE upgrade;", "postgres", "creating a database", failure)
    before = _rows(engine, "CREATE EXTENSION velmora VERSION '1.0';\n"
                           "SELECT extversion FROM pg_extension WHERE extname = 'velmora';\n"
                           "CREATE TABLE people (n text CHECK (idcard_valid(n)));\n"
                           "CREATE INDEX people_place ON people (idcard_place(n));\n"
                           f"INSERT INTO people VALUES ('{CHAOYANG}');", "upgrade", "version 1.0", failure)
    after = _rows(engine, "ALTER EXTENSION velmora UPDATE;\n"
                          "SELECT extversion FROM pg_extension WHERE extname = 'velmora';\n"
                          "REINDEX TABLE people;\n"
                          "SELECT idcard_data_version(), count(*) FROM people WHERE idcard_place(n) = '北京 市辖区 朝阳区';\n"
                          "SELECT count(*) FROM pg_depend d JOIN pg_proc p ON d.objid = p.oid "
                          "JOIN pg_extension e ON d.refobjid = e.oid "
                          "WHERE e.extname = 'velmora' AND p.proname LIKE 'idcard_%';",
                  "upgrade", "ALTER EXTENSION velmora UPDATE", failure)
    functions = _rows(engine, "SELECT count(*) FROM pg_proc WHERE proname LIKE 'idcard_%';", "postgres",
                      "the functions", failure)
    if before != ["1.0"] or after != [version, f"{edition}\t1", functions[0]]:
        raise failure(f"upgrade from 1.0: before {before}, after {after}; the current version has {functions} "
                      "functions")

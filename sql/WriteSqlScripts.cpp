// Writes the SQL that declares the functions of the table (FunctionTable.h) to an engine, so
// that no list of them is kept by hand:
//   velmora_sql_scripts postgresql VERSION FILE          the extension's script
//   velmora_sql_scripts postgresql-upgrade VERSION FILE  the script from an earlier version
//   velmora_sql_scripts mariadb-install FILE             CREATE FUNCTION for every function
//   velmora_sql_scripts mariadb-uninstall FILE           DROP FUNCTION for every function
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "velmora/functions/FunctionTable.h"
#include "velmora/functions/RulesText.h"

namespace {

using namespace velmora::functions;

const char* PostgresType(ArgumentKind kind)
{
    switch (kind) {
    case ArgumentKind::Number:
    case ArgumentKind::Rules:
        return "text";
    case ArgumentKind::Date:
        return "date";
    case ArgumentKind::Count:
        return "integer";
    }
    return "text";
}

const char* PostgresType(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::Boolean:
        return "boolean";
    case AnswerKind::Integer:
        return "integer";
    case AnswerKind::Text:
        return "text";
    case AnswerKind::Date:
        return "date";
    }
    return "text";
}

// What a MariaDB UDF returns: the server calls the entry point with the signature of the
// declared type, so it must be this one.
const char* MariadbType(AnswerKind kind)
{
    return kind == AnswerKind::Boolean || kind == AnswerKind::Integer ? "INTEGER" : "STRING";
}

std::string Quoted(std::string_view text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// CREATE FUNCTION for each function (CREATE OR REPLACE in an upgrade, which keeps the
// functions an earlier version made and adds the new ones), each with its comment.
std::string PostgresFunctions(bool upgrade)
{
    std::ostringstream out;
    for (const FunctionInfo& function : Functions()) {
        const std::string name = SqlName(function);
        std::string arguments;
        std::string types;
        for (const ArgumentInfo& argument : function.arguments) {
            if (!arguments.empty()) {
                arguments += ", ";
                types += ", ";
            }
            arguments += std::string(argument.name) + " " + PostgresType(argument.kind);
            types += PostgresType(argument.kind);
            if (argument.byDefault)
                arguments += std::string(" DEFAULT ") +
                             (argument.kind == ArgumentKind::Count ? std::string(argument.byDefault)
                                                                   : Quoted(argument.byDefault));
        }
        out << (upgrade ? "CREATE OR REPLACE FUNCTION " : "CREATE FUNCTION ") << name << "(" << arguments
            << ") RETURNS " << PostgresType(function.answer) << "\n  AS 'MODULE_PATHNAME', '" << name
            << "' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;\n"
            << "COMMENT ON FUNCTION " << name << "(" << types << ") IS " << Quoted(function.summaryEnglish) << ";\n";
    }
    return out.str();
}

std::string PostgresScript(const std::string& version, bool upgrade)
{
    std::ostringstream out;
    out << "-- The functions of the velmora extension, version " << version
        << "; the region data is built into the module.\n"
        << "-- Written by velmora_sql_scripts from the functions' table; do not edit.\n"
        << "-- rules: " << AcceptedRulesText() << ".\n";
    if (upgrade)
        out << "-- From an earlier version: the functions it lacks are added, the others kept. The module's\n"
               "-- answers follow its region data: REINDEX the indexes built on these functions.\n"
               "\\echo Use \"ALTER EXTENSION velmora UPDATE\" to load this file. \\quit\n\n";
    else
        out << "\\echo Use \"CREATE EXTENSION velmora\" to load this file. \\quit\n\n";
    out << PostgresFunctions(upgrade);
    return out.str();
}

std::string MariadbInstall()
{
    std::ostringstream out;
    out << "-- The functions of velmora.so (in the server's plugin directory), each with the only RETURNS\n"
           "-- type it can have: another one makes the server call it wrongly and crash.\n"
           "-- mariadb < /usr/share/velmora/mariadb-install.sql, as a user who may create functions.\n"
           "-- Written by velmora_sql_scripts from the functions' table; do not edit.\n";
    // DROP before CREATE rather than CREATE OR REPLACE, which MySQL lacks: run again, the script
    // puts right a function declared otherwise.
    for (const FunctionInfo& function : Functions())
        out << "DROP FUNCTION IF EXISTS " << SqlName(function) << ";\nCREATE FUNCTION " << SqlName(function)
            << " RETURNS " << MariadbType(function.answer) << " SONAME 'velmora.so';\n";
    return out.str();
}

std::string MariadbUninstall()
{
    std::ostringstream out;
    out << "-- Drops the functions of velmora.so: run it before removing the module.\n"
           "-- Written by velmora_sql_scripts from the functions' table; do not edit.\n";
    for (const FunctionInfo& function : Functions())
        out << "DROP FUNCTION IF EXISTS " << SqlName(function) << ";\n";
    return out.str();
}

int Usage()
{
    std::cerr << "usage: velmora_sql_scripts postgresql|postgresql-upgrade VERSION FILE\n"
                 "       velmora_sql_scripts mariadb-install|mariadb-uninstall FILE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const std::string_view what = argv[1];
    std::string text;
    const char* path = nullptr;
    if ((what == "postgresql" || what == "postgresql-upgrade") && argc == 4) {
        text = PostgresScript(argv[2], what == "postgresql-upgrade");
        path = argv[3];
    } else if (what == "mariadb-install" && argc == 3) {
        text = MariadbInstall();
        path = argv[2];
    } else if (what == "mariadb-uninstall" && argc == 3) {
        text = MariadbUninstall();
        path = argv[2];
    } else {
        return Usage();
    }
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) {
        std::cerr << "velmora_sql_scripts: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}

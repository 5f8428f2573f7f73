/*
 * Turns the entries of the function table into what a spreadsheet shows for them: method,
 * parameter and formula names, and texts in English and Chinese. Names are computed from the
 * table's underscored names on each call. The two reverse lookups rebuild the name of one entry
 * after another and compare, so both directions follow the same rule and no second list has to be
 * kept in step. Each Text holds the English first, then the Chinese.
 */
#include "AddInNames.h"

#include <cctype>

namespace velmora::calc {

using functions::AnswerKind;
using functions::ArgumentKind;

namespace {

// "on_date" to "OnDate" (upperFirst) or "onDate".
std::string CamelCase(const char* name, bool upperFirst)
{
    std::string camel;
    bool upper = upperFirst;
    // An underscore is dropped and raises the next letter, so "keep_front" gives "keepFront". Two
    // in a row act as one, and one at the end just disappears.
    for (const char* c = name; *c; ++c) {
        if (*c == '_') {
            upper = true;
            continue;
        }
        // toupper is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char first.
        camel.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c);
        upper = false;
    }
    return camel;
}

}  // namespace

std::string MethodName(const FunctionInfo& function)
{
    // "on_date" becomes "idcardOnDate".
    return "idcard" + CamelCase(function.name, true);
}

std::string ParameterName(const ArgumentInfo& argument)
{
    return CamelCase(argument.name, false);
}

std::string FormulaName(const FunctionInfo& function)
{
    // Underscores stay here, unlike in the method name: "on_date" becomes "IDCARD_ON_DATE".
    std::string name = "IDCARD_";
    for (const char* c = function.name; *c; ++c)
        name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*c))));
    return name;
}

const FunctionInfo* FunctionOfMethod(std::string_view method)
{
    // The match is exact, case included; an unknown name gives null.
    for (const FunctionInfo& function : functions::Functions())
        if (MethodName(function) == method)
            return &function;
    return nullptr;
}

const FunctionInfo* FunctionOfFormulaName(std::string_view name)
{
    for (const FunctionInfo& function : functions::Functions())
        if (FormulaName(function) == name)
            return &function;
    return nullptr;
}

bool TakesDocument(const FunctionInfo& function)
{
    // True when a date goes out as the answer or comes in as an argument; indexOf is negative when
    // there is no such argument.
    return function.answer == AnswerKind::Date || function.indexOf(ArgumentKind::Date) >= 0;
}

Text Description(const FunctionInfo& function)
{
    // The table speaks of the SQL engines' NULL; in a cell no answer is an empty one.
    std::string en = function.summaryEnglish;
    // The search resumes where the replacement begins; "empty" contains no "NULL", so the loop
    // ends.
    for (std::size_t at = en.find("NULL"); at != std::string::npos; at = en.find("NULL", at))
        en.replace(at, 4, "empty");
    std::string zh = function.summaryChinese;
    if (function.answer == AnswerKind::Boolean) {
        en += ": 1 or 0";
        zh += "：1或0";
    } else if (function.answer == AnswerKind::Date) {
        en += ", as a date value";
        zh += "（日期值）";
    }
    return {en, zh};
}

Text ArgumentName(const ArgumentInfo& argument)
{
    switch (argument.kind) {
    case ArgumentKind::Number: return {argument.name, "号码"};
    case ArgumentKind::Rules: return {argument.name, "规则"};
    case ArgumentKind::Date: return {argument.name, "日期"};
    case ArgumentKind::Count:
        // The string_view makes == compare characters rather than addresses. A Count argument with
        // any other name gets the second Chinese text.
        return {argument.name, std::string_view(argument.name) == "keep_front" ? "保留前几位" : "保留后几位"};
    }
    // Reached only by a kind without a case above; the bare name then serves for both languages.
    return {argument.name, argument.name};
}

Text ArgumentDescription(const ArgumentInfo& argument)
{
    switch (argument.kind) {
    case ArgumentKind::Number:
        return {
            "The identity number: a text, or a cell formatted as text. A number cell keeps only 15 significant "
            "digits: a whole number of 15 digits is taken as those digits, any other number is an error",
            "身份证号码：文本，或设置为文本格式的单元格。数字单元格只保留15位有效数字：15位整数按这15位数字判断，"
            "其他数字为错误"};
    case ArgumentKind::Rules:
        return {
            "Optional: \"default\", \"history\" (every edition of the region code list since 1980), \"permits\" "
            "(residence permits of Hong Kong, Macao and Taiwan residents), or several separated by commas",
            "可选：\"default\"、\"history\"（1980年以来各版行政区划代码）、\"permits\"（港澳台居民居住证），"
            "或以逗号分隔的几项"};
    case ArgumentKind::Date:
        return {"The day: a date value, or a text YYYY-MM-DD", "日期：日期值，或YYYY-MM-DD格式的文本"};
    case ArgumentKind::Count:
        // The default comes from the table, so a byDefault of 6 reads "(default 6)" and follows a
        // change there.
        return {std::string("Optional: how many characters are kept (default ") + argument.byDefault + ")",
                std::string("可选：保留的字符数（默认") + argument.byDefault + "）"};
    }
    return {"", ""};
}

Text CategoryDisplayName()
{
    return {"Identity numbers", "身份证号"};
}

}  // namespace velmora::calc

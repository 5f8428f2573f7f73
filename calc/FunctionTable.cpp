/*
 * Holds one constant table that ties each method name to its name in formulas, its bilingual
 * description and its visible arguments. The argument descriptions are defined once, grouped into
 * lists in parameter order, and the table's entries point at those lists. Callers walk the whole
 * table through Functions or look up one entry by either name; what they get refers to static
 * data, so it stays valid for the whole run and is never freed.
 */
#include "FunctionTable.h"

namespace velmora::calc {

namespace {

constexpr ArgumentInfo Number{"number",
                              {"number", "号码"},
                              {"The identity number: a text, or a cell formatted as text. A number cell keeps only "
                               "15 significant digits: a whole number of 15 digits is judged as those digits, any "
                               "other number is an error",
                               "身份证号码：文本，或设置为文本格式的单元格。数字单元格只保留15位有效数字：15位整数按这15位数字判断，"
                               "其他数字为错误"}};
// Shared by every entry except idcardMask, so a change to these words shows in all the others.
constexpr ArgumentInfo Rules{"rules",
                             {"rules", "规则"},
                             {"Optional: \"default\", \"history\" (every edition of the region code list since 1980), "
                              "\"permits\" (residence permits of Hong Kong, Macao and Taiwan residents), or several "
                              "separated by commas",
                              "可选：\"default\"、\"history\"（1980年以来各版行政区划代码）、\"permits\"（港澳台居民居住证），"
                              "或以逗号分隔的几项"}};
constexpr ArgumentInfo OnDate{"onDate",
                              {"date", "日期"},
                              {"The day on which the age is reached: a date, or a text YYYY-MM-DD",
                               "计算年龄的日期：日期值，或YYYY-MM-DD格式的文本"}};
// The defaults 6 here and 4 below are only words for the user. ArgumentInfo has no field for a
// default, so a change of the real values must be repeated in these texts by hand.
constexpr ArgumentInfo Front{"front",
                             {"front", "保留前几位"},
                             {"Optional: how many characters stay in front (default 6)", "可选：前面保留的字符数（默认6）"}};
constexpr ArgumentInfo Back{"back",
                            {"back", "保留后几位"},
                            {"Optional: how many characters stay at the end (default 4)", "可选：后面保留的字符数（默认4）"}};

// The table's entries keep spans, which do not own their elements. These arrays therefore have to
// be named objects at namespace scope, defined ahead of the table.
constexpr ArgumentInfo NumberAndRules[] = {Number, Rules};
// The order is that of the method's visible parameters: for the age the date stands between the
// number and the rules.
constexpr ArgumentInfo AgeArguments[] = {Number, OnDate, Rules};
constexpr ArgumentInfo MaskArguments[] = {Number, Front, Back};

// Fields are filled by position: method, name in formulas, description, takesDocument, arguments.
// The flag is true only for idcardBirthday, which gives a date, and idcardAge, which takes one, as
// both need the document's null date. That hidden parameter is not in the argument list, so
// idcardAge lists three arguments but its method has four parameters.
constexpr FunctionInfo Table[] = {
    {"idcardValid", "IDCARD_VALID",
     {"1 when the identity number is valid, else 0", "身份证号码有效时为1，否则为0"}, false, NumberAndRules},
    {"idcardReason", "IDCARD_REASON",
     {"Why the identity number is invalid: length, digits, date, check character or region; empty when it is valid",
      "身份证号码无效的原因：length、digits、date、check character或region；有效时为空"},
     false, NumberAndRules},
    {"idcardPlace", "IDCARD_PLACE",
     {"The native place of a valid identity number (province, city, county); empty when invalid",
      "有效身份证号码的籍贯（省、市、县）；无效时为空"},
     false, NumberAndRules},
    {"idcardSex", "IDCARD_SEX", {"男 or 女 for a valid identity number; empty when invalid", "有效身份证号码的性别：男或女；无效时为空"},
     false, NumberAndRules},
    {"idcardBirthday", "IDCARD_BIRTHDAY",
     {"The birth date of a valid identity number, as a date value; empty when invalid",
      "有效身份证号码的出生日期（日期值）；无效时为空"},
     true, NumberAndRules},
    {"idcardAge", "IDCARD_AGE",
     {"The whole years the holder of a valid identity number has reached on the date; empty when invalid or "
      "before the birth",
      "有效身份证号码持有人在该日期的周岁；无效或早于出生时为空"},
     true, AgeArguments},
    {"idcardMask", "IDCARD_MASK",
     {"The identity number with all but its first and last characters replaced by *",
      "将身份证号码除首尾若干位外的字符替换为*"},
     false, MaskArguments},
    {"idcardTo18", "IDCARD_TO18",
     {"The 18-character form of a valid identity number; empty when invalid", "有效身份证号码的18位形式；无效时为空"},
     false, NumberAndRules},
    {"idcardTo15", "IDCARD_TO15",
     {"The 15-character form of a valid identity number of someone born in the 1900s; empty otherwise",
      "1900年代出生者有效身份证号码的15位形式；否则为空"},
     false, NumberAndRules},
};

}  // namespace

std::span<const FunctionInfo> Functions() { return Table; }

const FunctionInfo* FunctionOfMethod(std::string_view method)
{
    // Iterating by reference matters, since the address of the table's own entry is returned. The
    // comparison is exact, including case.
    for (const FunctionInfo& function : Table)
        if (function.method == method)
            return &function;
    return nullptr;
}

const FunctionInfo* FunctionNamed(std::string_view name)
{
    // "IDCARD_AGE" finds the sixth entry, while "idcard_age" runs through the table and ends in
    // nullptr.
    for (const FunctionInfo& function : Table)
        if (function.name == name)
            return &function;
    return nullptr;
}

}  // namespace velmora::calc

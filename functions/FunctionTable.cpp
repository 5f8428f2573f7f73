#include "velmora/functions/FunctionTable.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace velmora::functions {

namespace {

const RegionRules& RulesOf(const Arguments& arguments)
{
    return arguments.rules ? *arguments.rules : DefaultRules();
}

template <typename T>
Answer Optional(std::optional<T> value)
{
    if (!value)
        return std::monostate{};
    if constexpr (std::is_same_v<T, int>)
        return static_cast<long long>(*value);
    else
        return std::move(*value);
}

Answer ValidBody(const Arguments& a)
{
    return IsValid(a.number, RulesOf(a));
}

Answer ReasonBody(const Arguments& a)
{
    const char* reason = InvalidReason(a.number, RulesOf(a));
    return reason ? Answer(std::string_view(reason)) : Answer();
}

Answer PlaceBody(const Arguments& a)
{
    std::string built;
    const std::string_view place = PlaceOf(a.number, RulesOf(a), built);
    if (place.empty())
        return {};
    return built.empty() ? Answer(place) : Answer(std::move(built));
}

Answer SexBody(const Arguments& a)
{
    const std::string_view sex = SexOf(a.number, RulesOf(a));
    return sex.empty() ? Answer() : Answer(sex);
}

Answer BirthdayBody(const Arguments& a)
{
    return Optional(Birthday(a.number, RulesOf(a)));
}

Answer AgeBody(const Arguments& a)
{
    return Optional(AgeOn(a.number, a.date, RulesOf(a)));
}

Answer MaskBody(const Arguments& a)
{
    return Mask(a.number, a.counts[0], a.counts[1]);
}

Answer To18Body(const Arguments& a)
{
    return Optional(LongForm(a.number, RulesOf(a)));
}

Answer To15Body(const Arguments& a)
{
    return Optional(ShortForm(a.number, RulesOf(a)));
}

Answer SuccessorsBody(const Arguments& a)
{
    return Optional(Successors(a.number, RulesOf(a)));
}

Answer DataVersionBody(const Arguments&)
{
    return std::string_view(DataEdition());
}

constexpr ArgumentInfo NumberAndRules[] = {
    {"number", ArgumentKind::Number, nullptr},
    {"rules", ArgumentKind::Rules, DefaultRulesText},
};
constexpr ArgumentInfo AgeArguments[] = {
    {"number", ArgumentKind::Number, nullptr},
    {"on_date", ArgumentKind::Date, nullptr},
    {"rules", ArgumentKind::Rules, DefaultRulesText},
};
constexpr ArgumentInfo MaskArguments[] = {
    {"number", ArgumentKind::Number, nullptr},
    {"keep_front", ArgumentKind::Count, "6"},
    {"keep_back", ArgumentKind::Count, "4"},
};
static_assert(DefaultMaskFront == 6 && DefaultMaskBack == 4, "MaskArguments names the defaults");

constexpr FunctionInfo Table[] = {
    {"valid", NumberAndRules, AnswerKind::Boolean, "号码是否有效", "whether the number is valid", ValidBody},
    {"reason", NumberAndRules, AnswerKind::Text, "号码无效的原因（有效时为空）",
     "why the number is invalid: length, digits, date, check character, region, form or nationality (NULL when valid)", ReasonBody},
    {"place", NumberAndRules, AnswerKind::Text, "有效号码的地区", "the place of a valid number", PlaceBody},
    {"sex", NumberAndRules, AnswerKind::Text, "有效号码的性别（男或女）", "the sex of a valid number: the Chinese word for male or female", SexBody},
    {"birthday", NumberAndRules, AnswerKind::Date, "有效号码的出生日期", "the birth date of a valid number",
     BirthdayBody},
    {"age", AgeArguments, AnswerKind::Integer, "有效号码的持有人在某日的周岁",
     "whole years the holder of a valid number has reached on on_date", AgeBody},
    {"mask", MaskArguments, AnswerKind::Text, "隐去中间字符的号码",
     "the text with all but keep_front and keep_back characters replaced by *", MaskBody},
    {"to18", NumberAndRules, AnswerKind::Text, "有效号码的18位形式", "the 18-character form of a valid number",
     To18Body},
    {"to15", NumberAndRules, AnswerKind::Text, "有效号码的15位形式", "the 15-character form of a valid number",
     To15Body},
    {"successors", NumberAndRules, AnswerKind::Text, "已撤销地区码的去向：今日的代码与地区",
     "where the area of a former region code went (rules with history): today's codes with their places, "
     "separated by '; ' (NULL for a code in force)",
     SuccessorsBody},
    {"data_version", {}, AnswerKind::Text, "内置地区数据的版本", "the edition of the built-in region data",
     DataVersionBody},
};

}  // namespace

std::string_view TextOf(const Answer& answer)
{
    if (const auto* text = std::get_if<std::string>(&answer))
        return *text;
    if (const auto* text = std::get_if<std::string_view>(&answer))
        return *text;
    return {};
}

std::size_t FunctionInfo::requiredCount() const
{
    return static_cast<std::size_t>(
        std::count_if(arguments.begin(), arguments.end(), [](const ArgumentInfo& a) { return a.byDefault == nullptr; }));
}

int FunctionInfo::indexOf(ArgumentKind kind) const
{
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (arguments[i].kind == kind)
            return static_cast<int>(i);
    return -1;
}

std::string DateArgumentMessage(const FunctionInfo& function, const ArgumentInfo& argument)
{
    return SqlName(function) + ": " + argument.name + " must be a date written YYYY-MM-DD (or a date and time)";
}

std::span<const FunctionInfo> Functions()
{
    return Table;
}

const FunctionInfo* FindFunction(std::string_view name)
{
    for (const FunctionInfo& function : Table)
        if (name == function.name)
            return &function;
    return nullptr;
}

}  // namespace velmora::functions

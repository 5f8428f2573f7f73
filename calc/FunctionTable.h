#pragma once
// The functions of the add-in as the Function Wizard shows them: each method's programmatic
// name, the name in formulas, the descriptions and the visible arguments, in English and
// Chinese. The add-in answers Calc's questions from this table, and the configuration file
// CalcAddIns.xcu is written from it when the extension is built.
#include <span>
#include <string_view>

namespace velmora::calc {

struct Text {
    std::string_view en;
    std::string_view zh;
};

struct ArgumentInfo {
    std::string_view parameter;   // the parameter's name in the interface
    Text name;
    Text description;
};

struct FunctionInfo {
    std::string_view method;   // idcardValid
    std::string_view name;     // IDCARD_VALID
    Text description;
    bool takesDocument;        // a first, hidden argument: the document's properties
    std::span<const ArgumentInfo> arguments;   // the visible ones, in order
};

std::span<const FunctionInfo> Functions();
// The entry of a method or of a name in formulas; nullptr for another text.
const FunctionInfo* FunctionOfMethod(std::string_view method);
const FunctionInfo* FunctionNamed(std::string_view name);

// The Function Wizard's category of the functions.
inline constexpr std::string_view CategoryName = "Identity numbers";
inline constexpr Text CategoryDisplayName{"Identity numbers", "身份证号"};

}  // namespace velmora::calc

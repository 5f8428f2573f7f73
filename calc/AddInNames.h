#pragma once
// The functions library's table as Calc shows it: the method of the add-in's interface that
// Calc calls for each function, the function's name in formulas, and the Function Wizard's
// words in English and Chinese. The add-in answers Calc's questions from here, and
// CalcAddIns.xcu is written from here when the extension is built.
#include <string>
#include <string_view>

#include "velmora/functions/FunctionTable.h"

namespace velmora::calc {

using functions::ArgumentInfo;
using functions::FunctionInfo;

struct Text {
    std::string en;
    std::string zh;
};

// "idcardValid", "idcardDataVersion": the interface's method.
std::string MethodName(const FunctionInfo& function);
// "onDate": the method's parameter of an argument ("on_date"; UNOIDL names have no underscore).
std::string ParameterName(const ArgumentInfo& argument);
// "IDCARD_VALID": the name in formulas.
std::string FormulaName(const FunctionInfo& function);
// The function of a method or a name in formulas; nullptr for another text.
const FunctionInfo* FunctionOfMethod(std::string_view method);
const FunctionInfo* FunctionOfFormulaName(std::string_view name);

// Whether the method's first parameter is the document's properties, which Calc fills in and
// the Function Wizard does not show: the functions that take or give a date, counted from the
// document's null date.
bool TakesDocument(const FunctionInfo& function);

Text Description(const FunctionInfo& function);
Text ArgumentName(const ArgumentInfo& argument);
Text ArgumentDescription(const ArgumentInfo& argument);

// The category Calc files the functions under, and its name in the Function Wizard.
inline constexpr std::string_view CategoryName = "Add-In";
Text CategoryDisplayName();

}  // namespace velmora::calc

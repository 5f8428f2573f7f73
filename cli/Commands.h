#pragma once
// The commands of idcard.
#include <memory>

#include "Command.h"

namespace velmora {

std::unique_ptr<Command> MakeVerifyCommand();
std::unique_ptr<Command> MakeGenerateCommand();
std::unique_ptr<Command> MakeLookupCommand();
std::unique_ptr<Command> MakeConvertCommand();

}  // namespace velmora

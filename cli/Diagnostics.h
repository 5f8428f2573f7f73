#pragma once
// Messages on standard error, each on one line beginning with "idcard: ".
#include <string>

namespace velmora {

void ReportError(const std::string& command, const std::string& message);
// The usage error of a command: the message, then where to read more.
int UsageError(const std::string& command, const std::string& message);

}  // namespace velmora

#pragma once
// Messages on standard error, each on one line beginning with "idcard: ".
#include <string>
#include <string_view>

namespace velmora {

void ReportError(const std::string& command, const std::string& message);
// The usage error of a command: the message, then where to read more.
int UsageError(const std::string& command, const std::string& message);

// An argument or path shown in a message: between single quotes, escaped as output fields are
// (control bytes, backslash and bytes that are not UTF-8 as \\ \t \n \xHH ...), so that a
// message stays one harmless line.
std::string Quoted(std::string_view text);

// Tells that a province file exists but cannot be read; the run goes on without it.
void ReportUnreadableRegionFile(const std::string& path, const std::string& reason);

// Writes a text that is the whole output of the run (help, version) to standard output:
// ExitOk, or ExitUsage with a message when it cannot be written.
int PrintText(const std::string& command, std::string_view text);

}  // namespace velmora

#pragma once
// The line writers of the output formats, each made in a file of its own (TsvWriter.cpp,
// JsonWriter.cpp, CsvWriter.cpp): the formats' table picks one, and the tests make each.
#include <memory>
#include <string>

#include "LineWriter.h"

namespace velmora {

std::unique_ptr<LineWriter> MakeTsvWriter(std::string& out, LineKind kind);
std::unique_ptr<LineWriter> MakeJsonWriter(std::string& out, LineKind kind);
std::unique_ptr<LineWriter> MakeCsvWriter(std::string& out, LineKind kind);

}  // namespace velmora

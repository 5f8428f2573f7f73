#pragma once
// Splitting a text into its lines, for comparing outputs and files.
#include <sstream>
#include <string>
#include <vector>

// The lines of a text, without their LF.
inline std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

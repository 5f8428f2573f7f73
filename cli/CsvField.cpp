#include "CsvField.h"

namespace velmora {

bool CsvFieldNeedsQuotes(std::string_view field, char delimiter)
{
    for (char c : field)
        if (c == delimiter || c == '"' || c == '\r' || c == '\n')
            return true;
    return false;
}

void AppendCsvField(std::string& out, std::string_view field, char delimiter)
{
    if (!CsvFieldNeedsQuotes(field, delimiter)) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (char c : field) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace velmora

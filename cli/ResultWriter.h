#pragma once
// One output line per verdict: tab-separated fields, or a JSON object per line.
//
// Tab-separated, five fields on every line:
//   valid:   number  valid    place    sex     birthday
//   invalid: number  invalid  message  reason  right check character (empty unless the reason
//            is "check character")
// Fields are escaped with AppendTsvField; the number is the text after trimming.
// JSON Lines: {"number":…,"verdict":"valid","place":…,"sex":…,"birthday":…} or
// {"number":…,"verdict":"invalid","message":…,"reason":…} with "expected":… for a wrong
// check character.
#include <string_view>

#include <string>
#include "validate/Verify.h"

namespace velmora {

class ResultWriter {
public:
    ResultWriter(std::string& out, bool json) : m_out(out), m_json(json) {}

    // Appends the line; number is what is shown in the number field (the trimmed text).
    void Write(std::string_view number, const VerifyResult& result);

private:
    void WriteTsv(std::string_view number, const VerifyResult& result);
    void WriteJson(std::string_view number, const VerifyResult& result);

    std::string& m_out;
    bool m_json;
};

}  // namespace velmora

#pragma once
// The verdict on typed texts, one after another, written as result lines.
#include <optional>
#include <string>
#include <string_view>

#include "ResultWriter.h"
#include "velmora/validate/RegionPresence.h"
#include "velmora/validate/RegionRules.h"
#include "velmora/validate/Verify.h"

namespace velmora {

class LineVerifier {
public:
    // Lines longer than this are not numbers of any length; they are not verified.
    static constexpr std::size_t MaxLineBytes = 64 * 1024;

    // With widened, valid lines carry the region note of RegionModes.
    LineVerifier(const RegionRules& rules, bool json, bool invalidOnly, bool widened = false);
    LineVerifier(const LineVerifier&) = delete;
    LineVerifier& operator=(const LineVerifier&) = delete;

    // The dialog's verdict on the text; its line goes to out() unless only failures are wanted
    // and it passed.
    void Verify(std::string_view typed);
    // A line too long to verify: the dialog's length message, shown with its first bytes.
    void RejectOverlong(std::string_view firstBytes);

    std::string& out() { return m_out; }
    bool anyInvalid() const { return m_anyInvalid; }

private:
    void Report(std::string_view shown);
    PlaceLookup LookupOf(bool widened);

    const RegionRules& m_rules;
    RegionNote m_note;
    bool m_widened;
    PlaceLookup m_lookup;
    // Only failures are shown: the verdict alone, without the fields.
    std::optional<RegionPresence> m_presence;
    std::string m_out;
    ResultWriter m_writer;
    bool m_invalidOnly;
    bool m_anyInvalid = false;
    VerifyResult m_result;
    std::string m_shown;
};

}  // namespace velmora

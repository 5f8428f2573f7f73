#pragma once
// The region rules of a command: the dialog's, or widened by --history (every former edition
// of the code list, read from the table beside the region folder) and --permits.
#include <memory>
#include <string>

#include "Arguments.h"
#include "Command.h"
#include "velmora/region/RegionHistory.h"
#include "velmora/validate/RegionRules.h"

namespace velmora {

inline constexpr OptionRule HistoryOption{"history", false};
inline constexpr OptionRule PermitsOption{"permits", false};

class RegionModes {
public:
    // Takes --history and --permits from the arguments (either may be absent from the rules).
    void Read(const ParsedArguments& arguments);
    // Loads the history when asked for; false, after telling standard error why in the name of
    // the command, when it cannot be read.
    bool Load(const RegionData& region, const std::string& command);

    // Whether the answers carry the extra region field.
    bool widened() const { return m_history || m_permits; }
    // Valid after Load.
    const RegionRules& rules() const { return *m_rules; }

private:
    bool m_history = false;
    bool m_permits = false;
    RegionHistory m_historyTable;
    std::unique_ptr<RegionRules> m_rules;
};

}  // namespace velmora

#pragma once
// The region rules of a command: the dialog's, or widened by --history (every former edition
// of the code list, read from the table beside the region folder) and by the options of the
// document kinds the command accepts (KindOptions.h). The modes are described in RegionOptions.h.
#include <memory>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Command.h"
#include "KindOptions.h"
#include "velmora/region/RegionHistory.h"
#include "velmora/validate/RegionOptions.h"
#include "velmora/validate/RegionRules.h"

namespace velmora {

inline constexpr OptionRule HistoryOption{HistoryOptionName, false};

class RegionModes {
public:
    RegionModes() = default;
    RegionModes(const RegionModes&) = delete;
    RegionModes& operator=(const RegionModes&) = delete;

    // Takes the modes from the arguments (a command may offer only some of them); false, with
    // the reason, for a document kind that is not known.
    bool Read(const ParsedArguments& arguments, std::string& error);
    // Loads the history when asked for; false, after telling standard error why in the name of
    // the command, when it cannot be read.
    bool Load(const RegionData& region, const std::string& command);

    // Whether the answers carry the extra region field.
    bool widened() const { return m_options.widened(); }
    const RegionOptions& options() const { return m_options; }
    // Valid after Load.
    const RegionRules& rules() const { return *m_rules; }

private:
    RegionHistory m_historyTable;
    RegionOptions m_options;   // its history, when asked for, is m_historyTable
    std::unique_ptr<RegionRules> m_rules;
};

}  // namespace velmora

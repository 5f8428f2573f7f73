#include "RegionModes.h"

#include "Diagnostics.h"

namespace velmora {

void RegionModes::Read(const ParsedArguments& arguments)
{
    m_history = arguments.Has(HistoryOption.name);
    m_permits = arguments.Has(PermitsOption.name);
}

bool RegionModes::Load(const RegionData& region, const std::string& command)
{
    // The table is read only when asked for, so that the dialog's rules start as fast as before.
    std::string error;
    if (m_history && !m_historyTable.Load(RegionHistoryFileBeside(region.dir), error)) {
        ReportError(command, error + " (--history reads " + std::string(RegionHistoryFileName) +
                                 " beside the region folder)");
        return false;
    }
    m_rules = std::make_unique<RegionRules>(region.index,
                                            RegionOptions{m_history ? &m_historyTable : nullptr, m_permits});
    return true;
}

}  // namespace velmora

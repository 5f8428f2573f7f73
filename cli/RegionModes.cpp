#include "RegionModes.h"

#include "Diagnostics.h"

namespace velmora {

bool RegionModes::Read(const ParsedArguments& arguments, std::string& error)
{
    m_options.history = arguments.Has(HistoryOption.name) ? &m_historyTable : nullptr;
    return ReadDocumentOptions(arguments, m_options.documents, error);
}

bool RegionModes::Load(const RegionData& region, const std::string& command)
{
    // The table is read only when asked for, so that the dialog's rules start as fast as before.
    std::string error;
    const std::string path = RegionHistoryFileBeside(region.dir);
    if (m_options.history && !m_historyTable.Load(path, error)) {
        ReportError(command, "the region history " + Quoted(path) + " " + error + " (--history reads " +
                                 std::string(RegionHistoryFileName) + " beside the region folder)");
        return false;
    }
    // Built last, so a history that cannot be read leaves m_rules as it was.
    m_rules = std::make_unique<RegionRules>(region.index, m_options);
    return true;
}

}  // namespace velmora

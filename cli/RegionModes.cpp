/*
 * Offers the document flags and turns those given into a command's RegionRules. Read records the
 * choices in m_options and must run before Load, which reads the history table if asked and then
 * builds the rules from those options.
 */
#include "RegionModes.h"

#include "Diagnostics.h"
#include "OptionHelp.h"

namespace velmora {

std::vector<OptionRule> WithDocumentOptions(std::vector<OptionRule> rules)
{
    for (const DocumentKind& kind : DocumentKinds)
        rules.push_back({kind.option, false});
    return rules;
}

std::string DocumentOptionsHelp(std::size_t column)
{
    std::string help;
    for (const DocumentKind& kind : DocumentKinds)
        AppendOptionHelp(help, kind.option, kind.optionHelp, column);
    return help;
}

void RegionModes::Read(const ParsedArguments& arguments)
{
    // A non-null pointer is the request itself; Read leaves filling the table to Load.
    m_options.history = arguments.Has(HistoryOption.name) ? &m_historyTable : nullptr;
    // documents runs parallel to DocumentKinds: index i means the same kind in both.
    for (std::size_t i = 0; i < DocumentKindCount; ++i)
        m_options.documents[i] = arguments.Has(DocumentKinds[i].option);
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

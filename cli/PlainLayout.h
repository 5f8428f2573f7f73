#pragma once
// A format's layout of plain valid lines (PreparedLayout), cut from the line its writer writes
// with marks in place of the number, the place, the sex and the birthday. The bulk path then
// lays out what the writer writes, in the order of the writer's columns, and nothing describes
// the line a second time.
#include <string>
#include <string_view>

#include "LineWriter.h"

namespace velmora {

class PlainLayout {
public:
    // Writes a valid line without extras or mask, with the note when given.
    using WriteValid = void (*)(std::string& out, std::string_view number, const ResultFields& fields,
                                const RegionNote* note);
    // Writes a place as the writer writes it (escaped as the format needs).
    using AppendPlace = void (*)(std::string& out, std::string_view place);

    // fragment is what the layout calls for a code's fragment: a function that calls
    // AppendFragment of this object (a fragment maker keeps no state of its own).
    PlainLayout(WriteValid write, AppendPlace appendPlace, PreparedLayout::MakeFragment fragment);
    PlainLayout(const PlainLayout&) = delete;
    PlainLayout& operator=(const PlainLayout&) = delete;

    // nullptr when the line does not cut: a mark found twice, the place, the sex and the
    // birthday in another order, or a current code's note that changes more than the line's end.
    const PreparedLayout* prepared() const { return m_cut ? &m_prepared : nullptr; }

    // What the writer writes between the number and the sex of a valid line with place.
    void AppendFragment(std::string& out, std::string_view place) const
    {
        out.append(m_beforePlace);
        m_appendPlace(out, place);
        out.append(m_afterPlace);
    }

private:
    AppendPlace m_appendPlace;
    std::string m_lineStart, m_beforePlace, m_afterPlace, m_afterSex, m_lineEnd, m_currentLineEnd;
    PreparedLayout m_prepared{};
    bool m_cut = false;
};

}  // namespace velmora

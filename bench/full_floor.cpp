// A bare loop that writes what idcard verify writes, byte for byte on the benchmark's input
// (ASCII lines without surrounding white space): TSV, JSON Lines with --json, or with
// --invalid-only the TSV lines of the invalid numbers alone. It does only what idcard must:
// the checks of FloorVerdict.h, then for a valid number one load of the place fragment of its
// six-digit code (the escaped place between its separators, made from RegionIndex the first
// time the code comes up, kept in one flat text) and fixed-size copies of the number, the sex
// and the birthday into the output buffer. --invalid-only asks only whether a number has a
// place, which depends on its province alone (a province whose file was read always gives at
// least its own name), once per province. Output goes out in writes of about 4 MiB.
//
// Usage: full_floor REGION_DIR [--json | --invalid-only] < numbers > answers
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "Escape.h"
#include "FloorOutput.h"
#include "FloorVerdict.h"
#include "InputLines.h"
#include "velmora/idnumber/NumberFields.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionIndex.h"

using namespace floor_loop;

namespace {

// The pieces of a line around the number, the place fragment, the sex and the birthday.
struct Layout {
    std::string_view lineStart;
    std::string_view beforePlace;
    std::string_view afterPlace;
    std::string_view afterSex;
    std::string_view lineEnd;
    void (*escape)(std::string& out, std::string_view text);
    // An invalid line after the number: message, reason, expected check character.
    std::string_view invalid;
    std::string_view afterMessage;
    std::string_view afterReason;
    std::string_view afterExpected;
    std::string_view noExpected;
};

const Layout Tsv{"", "\tvalid\t", "\t", "\t", "\n", velmora::AppendTsvField, "\tinvalid\t", "\t", "\t", "\n", "\t\n"};
const Layout Json{"{\"number\":\"", "\",\"verdict\":\"valid\",\"place\":\"", "\",\"sex\":\"", "\",\"birthday\":\"",
                  "\"}\n", velmora::AppendJsonString, "\",\"verdict\":\"invalid\",\"message\":\"", "\",\"reason\":\"",
                  "\",\"expected\":\"", "\"}\n", "\"}\n"};

class Floor {
public:
    Floor(const velmora::RegionIndex& index, const Layout& layout, bool invalidOnly)
        : m_index(index), m_layout(layout), m_invalidOnly(invalidOnly),
          m_fragments([this](std::string_view code, std::string& text) { MakeFragment(code, text); })
    {
    }

    void Line(std::string_view line)
    {
        const FormVerdict form = CheckForm(line);
        if (form.reason)
            return Invalid(line, form.message, form.reason, form.expected);
        const bool longForm = line.size() == 18;
        if (m_invalidOnly) {
            if (!HasPlace(line))
                Invalid(line, longForm ? velmora::NoPlaceMessage : velmora::WrongNumberMessage, "region", '\0');
            return;
        }
        const std::string_view fragment = m_fragments.Of(line);
        if (fragment.empty())
            return Invalid(line, longForm ? velmora::NoPlaceMessage : velmora::WrongNumberMessage, "region", '\0');
        char* at = m_out.Next();
        at = Put(at, m_layout.lineStart);
        at = Put(at, line);
        at = Put(at, fragment);
        at = Put(velmora::PutSexText(at, line), m_layout.afterSex);
        m_out.Done(Put(velmora::PutBirthdayText(at, line), m_layout.lineEnd));
    }

    bool Flush() { return m_out.Flush(); }

private:
    void Invalid(std::string_view line, const char* message, const char* reason, char expected)
    {
        char* at = m_out.Next();
        at = Put(at, m_layout.lineStart);
        at = Put(at, line);
        at = Put(at, m_layout.invalid);
        at = Put(at, message);
        at = Put(at, m_layout.afterMessage);
        at = Put(at, reason);
        if (expected) {
            at = Put(at, m_layout.afterReason);
            *at++ = expected;
            at = Put(at, m_layout.afterExpected);
        } else {
            at = Put(at, m_layout.noExpected);
        }
        m_out.Done(at);
    }

    // The place between its separators, escaped; nothing for a code without a place.
    void MakeFragment(std::string_view code, std::string& text) const
    {
        const std::string place = m_index.Lookup(code);
        if (place.empty())
            return;
        text.append(m_layout.beforePlace);
        m_layout.escape(text, place);
        text.append(m_layout.afterPlace);
    }

    bool HasPlace(std::string_view line)
    {
        int8_t& known = m_provinces[Value(line.data(), 2)];
        if (known == 0)
            known = m_index.HasPlace(line) ? 1 : -1;
        return known > 0;
    }

    using MakeFunction = std::function<void(std::string_view, std::string&)>;

    const velmora::RegionIndex& m_index;
    const Layout& m_layout;
    const bool m_invalidOnly;
    Fragments<MakeFunction> m_fragments;
    int8_t m_provinces[100] = {};
    Output m_out;
};

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view mode = argc == 3 ? argv[2] : "";
    if (argc < 2 || argc > 3 || (argc == 3 && mode != "--json" && mode != "--invalid-only")) {
        std::fputs("usage: full_floor REGION_DIR [--json | --invalid-only] < numbers > answers\n", stderr);
        return 2;
    }
    velmora::FillProvinceTable();
    velmora::RegionIndex index;
    index.Load(std::string(argv[1]) + "/");
    Floor floor(index, mode == "--json" ? Json : Tsv, mode == "--invalid-only");
    const bool read = ForEachInputLine([&](std::string_view line) { floor.Line(line); });
    return read && floor.Flush() ? 0 : 2;
}

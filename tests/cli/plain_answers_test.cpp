// The bulk path that lays valid lines out from places prepared once per code writes, line for
// line and byte for byte, what the writers make of VerifyNumber's answer: on both forms of every
// code of the region data, on every way of failing, in every format that has such a layout (and
// a table's answer columns with a delimiter that has none), each format taking that path where it
// has the layout, and on region files whose places need escaping or are too long to prepare.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LineVerifier.h"
#include "TableColumnWriter.h"
#include "WriterMakers.h"
#include "support/RegionFixture.h"
#include "velmora/idnumber/IdNumber.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionFile.h"
#include "velmora/region/RegionHistory.h"
#include "velmora/region/RegionIndex.h"
#include "velmora/validate/RegionRules.h"
#include "velmora/validate/Verify.h"


using namespace velmora;

namespace {

using MakeWriter = std::function<std::unique_ptr<LineWriter>(std::string& out)>;

struct Format {
    MakeWriter make;
    bool prepared;   // the format has a layout of plain valid lines
};

// TSV, JSON, CSV, and the answer columns of a table with each delimiter that has a prepared
// layout and one that has none.
std::vector<Format> Formats(bool widened)
{
    std::vector<Format> formats;
    for (const auto make : {MakeTsvWriter, MakeJsonWriter, MakeCsvWriter})
        formats.push_back({[make](std::string& out) { return make(out, LineKind::Verdict); }, true});
    for (const char delimiter : {',', ';', '\t', '|', ':'}) {
        TableLayout layout;
        layout.delimiter = delimiter;
        layout.note = widened;
        formats.push_back({[layout](std::string& out) { return MakeTableColumnWriter(out, layout); }, delimiter != ':'});
    }
    return formats;
}

// The 18- and 15-character numbers of a six-digit code, each of both sexes, with real dates.
std::vector<std::string> NumbersOf(const std::string& code)
{
    std::vector<std::string> numbers;
    for (const char* rest : {"19900228123", "20000229124"}) {
        std::string longForm = code + rest;
        longForm.push_back(CheckCharOf(longForm));
        numbers.push_back(longForm);
    }
    numbers.push_back(code + "900228123");
    numbers.push_back(code + "001231124");
    return numbers;
}

// One line per way of failing, and lines that pass only once trimmed.
const std::vector<std::string> OtherLines = {
    "", " ", "1", "11010519491231002", "11010519491231002X1", "11010549123100", "11010519491231002x",
    "110105194912310021", " 11010519491231002X ", "\t11010519491231002X\r", "11010519491231A02X",
    "11010549123100A", "11010519491301002X", "110105190002291234", "110105491331002", "810101199001011232",
    "000000199001011232", "990101900101123", "北京北京北京北京北京", "１１０１０５１９４９１",
    "11010519491231002\xff", std::string("1101051949\0" "1231002X", 18),
    // Numbers of the other document kinds, valid and not.
    "91184019900101123X", "911840199001011230", "911999199001011236", "917184199001011233", "A123456(3)",
    "A123456（3）", "A1234564", "1234567(8)", "2123456(7)", "A123456789", "A123456788", "AB12345677",
};

// Every line through the bulk path against the general answer, per line, under the region rules
// of regionOptions (with the region note of widened rules).
void ExpectSameLines(const RegionIndex& index, const std::vector<std::string>& lines,
                     const RegionOptions& regionOptions = {})
{
    const RegionRules rules(index, regionOptions);
    const bool widened = regionOptions.widened();
    for (const auto& [make, prepared] : Formats(widened)) {
        VerifyOptions options;
        options.makeWriter = make;
        options.widened = widened;
        LineVerifier verifier(rules, options);
        ASSERT_EQ(verifier.plain(), prepared);
        std::string expected;
        const std::unique_ptr<LineWriter> writer = make(expected);
        for (const std::string& line : lines) {
            RulesResult result;
            VerifyNumber(line, rules, result);
            const RegionNote note = NoteOf(rules, result);
            writer->WriteVerdict(result.valid() ? std::string_view(result.fields.number) : TrimWhiteSpace(line),
                                 result, widened ? &note : nullptr);
            verifier.Verify(line);
            ASSERT_EQ(verifier.out(), expected) << "'" << line << "'";
            verifier.out().clear();
            expected.clear();
        }
    }
}

TEST(PlainAnswers, SameAsVerifyNumberOnEveryCodeOfTheRegionData)
{
    FillProvinceTable();
    const std::string dir = std::string(VELMORA_SOURCE_DIR) + "/" + RegionDataDir;
    std::set<std::string> codes;
    for (const ProvinceEntry& province : Provinces)
        ReadRegionLines(RegionFileIn(dir, province.name), [&](const RegionLine& line) {
            codes.insert((line.code + "000000").substr(0, 6));
            return false;
        });
    ASSERT_GT(codes.size(), 3000u);
    // Every province code, known or not, with a county no file has.
    for (int province = 0; province < 100; ++province)
        codes.insert(std::to_string(province / 10) + std::to_string(province % 10) + "9898");
    std::vector<std::string> lines = OtherLines;
    for (const std::string& code : codes)
        for (const std::string& number : NumbersOf(code))
            lines.push_back(number);
    RegionIndex index;
    index.Load(dir);
    ExpectSameLines(index, lines);
}

TEST(PlainAnswers, SameAsVerifyNumberUnderEveryRegionMode)
{
    FillProvinceTable();
    const std::string dir = std::string(VELMORA_SOURCE_DIR) + "/" + RegionDataDir;
    RegionHistory history;
    std::string error;
    ASSERT_TRUE(history.Load(RegionHistoryFileBeside(dir), error)) << error;
    std::set<std::string> codes;
    for (const std::string& code : history.Codes())
        codes.insert((code + "000000").substr(0, 6));
    for (const DocumentKind& kind : DocumentKinds)
        for (const DocumentRegion& region : kind.regions)
            codes.emplace(region.code);
    for (const char* foreign : {"911840", "911999", "919840", "917184"})
        codes.emplace(foreign);
    for (int province = 0; province < 100; ++province)
        codes.insert(std::to_string(province / 10) + std::to_string(province % 10) + "0101");
    std::vector<std::string> lines = OtherLines;
    for (const std::string& code : codes)
        for (const std::string& number : NumbersOf(code))
            lines.push_back(number);
    RegionIndex index;
    index.Load(dir);
    for (const RegionHistory* withHistory : {static_cast<const RegionHistory*>(nullptr), static_cast<const RegionHistory*>(&history)})
        for (unsigned long long kinds = 0; kinds < 1ull << DocumentKindCount; ++kinds)
            ExpectSameLines(index, lines, {withHistory, RegionOptions::Documents(kinds)});
}

TEST(PlainAnswers, SameAsVerifyNumberOnPlacesToEscapeOrTooLongToPrepare)
{
    FillProvinceTable();
    RegionFixtureDir fixture;
    // Bytes that are not GBK, a backslash and a quote in names; a city of many lines, whose
    // counties' places are longer than any prepared fragment.
    fixture.writeProvinceBytes("北京", "1101 \\a\"b\n110101 \x81\x20x\n110102 \x80\x7f\n");
    std::vector<std::string> hebei;
    for (int i = 0; i < 200; ++i)
        hebei.push_back("1301 长长的城市名称" + std::to_string(i));
    hebei.push_back("130102 长安区");
    fixture.writeProvince("河北", hebei);
    fixture.writeProvinceBytes("山西", "");
    std::vector<std::string> lines = OtherLines;
    for (const char* code : {"110101", "110102", "110199", "119999", "130102", "130103", "139999", "140101",
                             "150101"})
        for (const std::string& number : NumbersOf(code))
            lines.push_back(number);
    RegionIndex index;
    index.Load(fixture.dataDir());
    ExpectSameLines(index, lines);
}

}  // namespace

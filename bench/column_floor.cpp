// A bare loop that writes what idcard verify --column 2 writes, byte for byte on the
// benchmark's table (bench/make_table.py: UTF-8 rows name,number,phone ending in CR LF, the
// name sometimes quoted with a comma inside, the number never quoted): each row as read, the
// answer columns appended before its line end. It does only what idcard must: find the second
// field, the checks of FloorVerdict.h, then for a valid number one load of the answer columns
// up to the sex, made once per six-digit code (",valid,PLACE,", the place quoted as CSV needs),
// and fixed-size copies of the sex and the birthday. Output goes out in writes of about 4 MiB.
//
// Usage: column_floor REGION_DIR < table.csv > answers.csv
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "CsvField.h"
#include "FloorOutput.h"
#include "FloorVerdict.h"
#include "InputLines.h"
#include "velmora/idnumber/NumberFields.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionIndex.h"

using namespace floor_loop;

namespace {

// Where the second field of a row begins: after the first field, quoted or not.
std::size_t SecondField(std::string_view row)
{
    std::size_t at = 0;
    if (!row.empty() && row[0] == '"') {
        at = 1;
        while (at < row.size()) {
            if (row[at] == '"') {
                if (at + 1 < row.size() && row[at + 1] == '"') {
                    at += 2;
                    continue;
                }
                ++at;
                break;
            }
            ++at;
        }
    } else {
        const std::size_t comma = row.find(',');
        at = comma == std::string_view::npos ? row.size() : comma;
    }
    return at < row.size() ? at + 1 : row.size();
}

class Floor {
public:
    explicit Floor(const velmora::RegionIndex& index)
        : m_index(index), m_fragments([this](std::string_view code, std::string& text) { MakeFragment(code, text); })
    {
    }

    void Row(std::string_view line)
    {
        const bool cr = !line.empty() && line.back() == '\r';
        const std::string_view row = cr ? line.substr(0, line.size() - 1) : line;
        const std::size_t begin = SecondField(row);
        std::size_t end = row.find(',', begin);
        if (end == std::string_view::npos)
            end = row.size();
        const std::string_view number = row.substr(begin, end - begin);
        char* at = Put(m_out.Next(), row);
        const FormVerdict form = CheckForm(number);
        std::string_view fragment;
        if (!form.reason)
            fragment = m_fragments.Of(number);
        if (form.reason || fragment.empty()) {
            at = Put(at, ",invalid,,,,");
            at = Put(at, form.reason ? form.message
                                     : number.size() == 18 ? velmora::NoPlaceMessage : velmora::WrongNumberMessage);
            *at++ = ',';
            at = Put(at, form.reason ? form.reason : "region");
            *at++ = ',';
            if (form.expected)
                *at++ = form.expected;
        } else {
            at = Put(at, fragment);
            at = Put(velmora::PutSexText(at, number), ",");
            at = Put(velmora::PutBirthdayText(at, number), ",,,");
        }
        m_out.Done(Put(at, cr ? "\r\n" : "\n"));
    }

    bool Flush() { return m_out.Flush(); }

private:
    // ",valid,PLACE," with the place quoted as CSV needs; nothing for a code without a place.
    void MakeFragment(std::string_view code, std::string& text) const
    {
        const std::string place = m_index.Lookup(code);
        if (place.empty())
            return;
        text.append(",valid,");
        velmora::AppendCsvField(text, place, ',');
        text.push_back(',');
    }

    using MakeFunction = std::function<void(std::string_view, std::string&)>;

    const velmora::RegionIndex& m_index;
    Fragments<MakeFunction> m_fragments;
    Output m_out;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: column_floor REGION_DIR < table.csv > answers.csv\n", stderr);
        return 2;
    }
    velmora::FillProvinceTable();
    velmora::RegionIndex index;
    index.Load(std::string(argv[1]) + "/");
    Floor floor(index);
    const bool read = ForEachInputLine([&](std::string_view line) { floor.Row(line); });
    return read && floor.Flush() ? 0 : 2;
}

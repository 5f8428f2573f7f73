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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "CsvField.h"
#include "FloorVerdict.h"
#include "InputLines.h"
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
        : m_index(index), m_slots(static_cast<uint64_t*>(std::calloc(1000000, sizeof(uint64_t))), &std::free),
          m_out(new char[OutSize])
    {
    }

    void Row(std::string_view line)
    {
        if (m_used > FlushAt)
            Flush();
        const bool cr = !line.empty() && line.back() == '\r';
        const std::string_view row = cr ? line.substr(0, line.size() - 1) : line;
        const std::size_t begin = SecondField(row);
        std::size_t end = row.find(',', begin);
        if (end == std::string_view::npos)
            end = row.size();
        const std::string_view number = row.substr(begin, end - begin);
        char* at = Put(m_out.get() + m_used, row);
        const FormVerdict form = CheckForm(number);
        std::string_view fragment;
        if (!form.reason)
            fragment = Fragment(number);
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
            const bool longForm = number.size() == 18;
            at = Put(at, fragment);
            std::memcpy(at, (number[longForm ? 16 : 14] - '0') % 2 == 1 ? "男," : "女,", 4);
            at += 4;
            const char* date = number.data() + 6;
            if (longForm) {
                std::memcpy(at, date, 4);
                date += 4;
            } else {
                std::memcpy(at, "19", 2);
                std::memcpy(at + 2, date, 2);
                date += 2;
            }
            std::memcpy(at + 4, "年", 3);
            std::memcpy(at + 7, date, 2);
            std::memcpy(at + 9, "月", 3);
            std::memcpy(at + 12, date + 2, 2);
            std::memcpy(at + 14, "日,,,", 6);
            at += 20;
        }
        at = Put(at, cr ? "\r\n" : "\n");
        m_used = static_cast<std::size_t>(at - m_out.get());
    }

    bool Flush()
    {
        const bool written = ::write(STDOUT_FILENO, m_out.get(), m_used) == static_cast<ssize_t>(m_used);
        m_used = 0;
        return written;
    }

private:
    // Flushed once past FlushAt, with room after it for any row of the benchmark's input.
    static constexpr std::size_t FlushAt = 4 << 20;
    static constexpr std::size_t OutSize = FlushAt + (64 << 10);

    static char* Put(char* at, std::string_view text)
    {
        std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }

    // ",valid,PLACE," of the number's six-digit code, made the first time: empty when it has no
    // place. A slot holds the offset in m_fragments and the size plus one (0: not made yet).
    std::string_view Fragment(std::string_view number)
    {
        uint64_t& slot = m_slots.get()[static_cast<std::size_t>(Value(number.data(), 6))];
        if (slot == 0) {
            const std::string place = m_index.Lookup(number.substr(0, 6));
            const std::size_t offset = m_fragments.size();
            if (!place.empty()) {
                m_fragments.append(",valid,");
                velmora::AppendCsvField(m_fragments, place, ',');
                m_fragments.push_back(',');
            }
            slot = offset << 16 | (m_fragments.size() - offset + 1);
        }
        return std::string_view(m_fragments).substr(slot >> 16, (slot & 0xFFFF) - 1);
    }

    const velmora::RegionIndex& m_index;
    // calloc: the pages of codes never seen are never touched.
    std::unique_ptr<uint64_t, decltype(&std::free)> m_slots;
    std::string m_fragments;
    std::unique_ptr<char[]> m_out;
    std::size_t m_used = 0;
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

#pragma once
// The place texts of one set of region rules, each made once and kept: the place of a resident
// number depends on its first six digits alone, so a table of a million rows asks for a few
// thousand texts, and every row after the first of its code gets the prepared text without
// building it. Safe from several threads (a MariaDB server's connections): a code already
// answered costs two loads and takes no lock.
//
// The tables are small, so that the part a scan asks for stays in the processor's cache while
// the engine streams the rows through it: by the first four digits the number of the code's
// block; in the block, by the last two, where its text lies in one run of texts and its length.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "velmora/validate/RegionRules.h"

namespace velmora::functions {

class PlaceCache {
public:
    // The rules must outlive the cache.
    explicit PlaceCache(const RegionRules& rules);
    ~PlaceCache();
    PlaceCache(const PlaceCache&) = delete;
    PlaceCache& operator=(const PlaceCache&) = delete;

    // rules.Place's text of a number that passed CheckNumberForm: a text the cache keeps for
    // its life, or, for a number that a document kind claims (whose place may depend on more
    // than its code), built into `built`. Empty when the number has no place.
    // Inline, so that a row whose code was answered before costs no call.
    std::string_view Place(std::string_view number, std::string& built) const
    {
        if (m_rules.DocumentOf(number))
            return KindPlace(number, built);
        // CheckNumberForm passed: the first six characters are digits.
        const std::size_t block = DigitsAt(number, 0, 4);
        const std::size_t entry = DigitsAt(number, 4, 2);
        if (const std::size_t blockNumber = std::atomic_ref(m_blockOf[block]).load(std::memory_order_acquire)) {
            const std::uint32_t text =
                std::atomic_ref(m_textOf[(blockNumber - 1) * BlockSize + entry]).load(std::memory_order_acquire);
            if (text)
                return {&m_textBytes[text >> LengthBits], text & LongestText};
        }
        return Fill(number, block, entry, built);
    }

private:
    static constexpr std::size_t BlockCount = 10'000;   // by the first four digits
    static constexpr std::size_t BlockSize = 100;       // by the last two
    // A text's entry: its offset in the run of texts, then its length (never 0) in LengthBits.
    static constexpr unsigned LengthBits = 10;
    static constexpr std::size_t LongestText = (std::size_t{1} << LengthBits) - 1;
    static constexpr std::size_t TextBytes = std::size_t{1} << (32 - LengthBits);

    // The value of characters known to be digits.
    static std::size_t DigitsAt(std::string_view number, std::size_t at, std::size_t count)
    {
        std::size_t value = 0;
        for (std::size_t i = at; i < at + count; ++i)
            value = value * 10 + static_cast<std::size_t>(number[i] - '0');
        return value;
    }
    std::string_view KindPlace(std::string_view number, std::string& built) const;
    std::string_view Fill(std::string_view number, std::size_t block, std::size_t entry, std::string& built) const;

    struct Free {
        void operator()(void* memory) const;
    };
    template <typename T>
    using Table = std::unique_ptr<T[], Free>;
    // Zeroed memory that the system maps only where it is written.
    template <typename T>
    static Table<T> Zeroed(std::size_t count);

    const RegionRules& m_rules;
    // Each entry written once, under m_filling, and read without it (std::atomic_ref): 0 for
    // none yet.
    Table<std::uint16_t> m_blockOf;   // BlockCount: 1 + the block's number
    Table<std::uint32_t> m_textOf;    // BlockCount * BlockSize, by block and last two digits
    Table<char> m_textBytes;          // TextBytes, written up to m_used before an entry names them
    mutable std::mutex m_filling;
    mutable std::size_t m_blocks = 0;
    mutable std::size_t m_used = 0;
    // Every text once with its entry, however many codes have it (the codes that fall back to
    // one city's).
    mutable std::unordered_map<std::string_view, std::uint32_t> m_entries;
};

}  // namespace velmora::functions

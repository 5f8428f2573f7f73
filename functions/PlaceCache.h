#pragma once
// The place texts of one set of region rules, each made once and kept: the place of a resident
// number depends on its first six digits alone, so a table of a million rows asks for a few
// thousand texts, and every row after the first of its code gets the prepared text without
// building it. Safe from several threads (a MariaDB server's connections): a code already
// answered costs two loads and takes no lock.
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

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
    std::string_view Place(std::string_view number, std::string& built) const;

private:
    // The texts of the codes that share their first four digits, by the last two.
    using Block = std::array<std::atomic<const std::string*>, 100>;
    static constexpr std::size_t BlockCount = 10'000;

    std::string_view Fill(std::string_view number, std::size_t block, std::size_t entry) const;

    const RegionRules& m_rules;
    std::unique_ptr<std::atomic<Block*>[]> m_blocks;   // BlockCount, by the first four digits
    mutable std::mutex m_filling;
    // Every text once, however many codes have it (the codes that fall back to one city's).
    mutable std::unordered_set<std::string> m_texts;
};

}  // namespace velmora::functions

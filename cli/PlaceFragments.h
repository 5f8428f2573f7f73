#pragma once
// The place of every six-digit region code as one output format writes it, made the first time
// a number of the code asks for it and kept after that, so that a valid line costs one table
// load and one copy instead of building and escaping its place again. One object serves every
// thread of a run: a code's fragment is made without a lock, kept once, and read without one.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "velmora/region/RegionIndex.h"

namespace velmora {

class PlaceFragments {
public:
    using MakeFragment = void (*)(std::string& out, std::string_view place);

    // index must outlive this; make turns a place text into its fragment. With countiesOnly a
    // code that is no county line of the data (one the history may place otherwise) has no
    // fragment kept, so that its numbers take the general path without a second lookup.
    PlaceFragments(const RegionIndex& index, MakeFragment make, bool countiesOnly = false);
    ~PlaceFragments();
    PlaceFragments(const PlaceFragments&) = delete;
    PlaceFragments& operator=(const PlaceFragments&) = delete;

    // Fragments longer than this are not kept (a hostile region file can give places of any
    // length, and a table of them would grow with codes times places).
    static constexpr std::size_t LongestKept = 1024;

    // The fragment of the place RegionIndex::Lookup gives a number whose first six characters
    // are digits; empty when it gives none; nothing when the fragment is too long to be kept,
    // or with countiesOnly when the code is no county of the data.
    std::optional<std::string_view> Of(std::string_view number)
    {
        const std::size_t code = Digit(number[0]) * 100000 + Digit(number[1]) * 10000 + Digit(number[2]) * 1000 +
                                 Digit(number[3]) * 100 + Digit(number[4]) * 10 + Digit(number[5]);
        uint64_t slot = std::atomic_ref<uint64_t>(m_slots.get()[code]).load(std::memory_order_acquire);
        if (slot == Unmade)
            slot = Make(code, number);
        if (slot == NotKept)
            return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(slot & PointerBits), slot >> PointerWidth);
    }

private:
    // A slot holds the fragment's address in its low 48 bits and its size above them; a
    // fragment of no place is empty (its size 0).
    static constexpr uint64_t Unmade = 0;
    static constexpr uint64_t NotKept = 1;
    static constexpr unsigned PointerWidth = 48;
    static constexpr uint64_t PointerBits = (uint64_t{1} << PointerWidth) - 1;

    static std::size_t Digit(char c) { return static_cast<std::size_t>(c - '0'); }
    uint64_t Make(std::size_t code, std::string_view number);

    // The fragments made, each distinct one kept once (the codes of a city without a line of
    // their own share the city's place), in blocks that never move. They are spread over
    // shards by their text, each with its own lock, so that the threads of a run, which all
    // make fragments at first, seldom wait for each other.
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, const char*> kept;
        std::vector<std::unique_ptr<char[]>> blocks;
        std::size_t blockUsed = 0;
    };
    static constexpr std::size_t ShardCount = 64;
    // A copy of fragment that stays where it is for the life of this object.
    const char* Keep(const std::string& fragment);

    const RegionIndex& m_index;
    MakeFragment m_make;
    bool m_countiesOnly;
    // One slot per six-digit code, zero until made; calloc'd, so that the pages of codes that
    // never come up are never touched.
    std::unique_ptr<uint64_t[], void (*)(void*)> m_slots;
    std::unique_ptr<Shard[]> m_shards;
};

}  // namespace velmora

#include "PlaceFragments.h"

namespace velmora {

PlaceFragments::PlaceFragments(const RegionIndex& index, MakeFragment make) : m_index(index), m_make(make) {}

PlaceFragments::~PlaceFragments() = default;

const PlaceFragments::Province* PlaceFragments::Prepare(std::size_t province, std::string_view number)
{
    auto table = std::make_unique<Province>();
    if (m_index.HasPlace(number)) {
        // The codes of a city without a line of their own share the city's place: a fragment
        // equal to the one before is kept once. Offsets first: the text moves while it grows.
        std::vector<std::pair<std::size_t, std::size_t>> kept;
        std::string code(number.substr(0, 2));
        code.resize(6);
        std::string place;
        std::string fragment;
        std::string last;
        for (std::size_t i = 0; i < table->spans.size(); ++i) {
            for (std::size_t at = 5, rest = i; at >= 2; --at, rest /= 10)
                code[at] = static_cast<char>('0' + rest % 10);
            m_index.Lookup(code, place);
            if (place.empty())
                continue;   // no place: view 0
            fragment.clear();
            m_make(fragment, place);
            if (fragment.size() > LongestKept) {
                table->spans[i] = LongMark;
                continue;
            }
            if (kept.empty() || fragment != last) {
                kept.emplace_back(table->text.size(), fragment.size());
                table->text.append(fragment);
                last = fragment;
            }
            table->spans[i] = static_cast<uint16_t>(kept.size());
        }
        table->text.shrink_to_fit();
        for (const auto& [offset, size] : kept)
            table->views.emplace_back(table->text.data() + offset, size);
    }
    m_provinces[province] = std::move(table);
    return m_provinces[province].get();
}

}  // namespace velmora

/*
 * Reads typed numbers strictly, and gathers the features' cheat components and debug pages.
 */
#include "qa/pages/CheatPages.h"

#include "core/views/BgDebugger.h"
#include "qa/CheatOptions.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <vector>

namespace zuviva {

std::optional<int> ParseWholeNumber(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be the number: "12" gives 12, while "12a", " 12", "+12" and a value
    // too large for int give none.
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

void RegisterCheatPages() {
    // By order, and pages of equal order in the order of the features.
    std::vector<std::tuple<int, std::size_t, const CheatPage*>> pages;
    for (const auto& feature : EveryFeatureCheats()) {
        if (feature.registerComponents)
            feature.registerComponents();
        for (const auto& page : feature.pages)
            pages.emplace_back(page.order, pages.size(), &page);
    }
    // The running number is unique, so ties keep feature order and the pointers are never
    // compared.
    std::ranges::sort(pages);
    for (const auto& [order, sequence, page] : pages)
        BgDebugView::AddPage(page->pageTemplate);
}

} // namespace zuviva

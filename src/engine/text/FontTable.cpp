/*
 * Holds the table from font keys to lists of font files, where the first file is the font itself
 * and the rest stand in for characters it lacks. Adding refuses a family without a regular file
 * and fills in a missing bold list, so a family that a lookup returns has at least one source for
 * both weights.
 */
#include "engine/text/FontTable.h"

#include <stdexcept>

namespace engine {

namespace {

const std::vector<FontSource> Fallbacks{
    {"NotoSans-Bold.ttf"}, {"NotoSansHebrew-Bold.ttf"}, {"NotoSansArabic-Bold.ttf"}};
const std::vector<FontSource> BoldFallbacks{
    {"NotoSans-Bold.ttf", true}, {"NotoSansHebrew-Bold.ttf", true}, {"NotoSansArabic-Bold.ttf", true}};

std::vector<FontSource> With(FontSource first, const std::vector<FontSource>& rest) {
    std::vector<FontSource> sources{std::move(first)};
    sources.insert(sources.end(), rest.begin(), rest.end());
    return sources;
}

} // namespace

FontTable FontTable::Default() {
    FontTable table;
    table.Add("main", {With({"Lato-Black.ttf"}, Fallbacks), With({"Lato-Black.ttf", true}, BoldFallbacks)});
    table.Add("bold", {With({"Lato-Bold.ttf"}, Fallbacks), With({"Lato-Black.ttf"}, BoldFallbacks)});
    // The fallback files are bold already, so the bold side of this family takes them without
    // further thickening.
    table.Add("regular", {With({"Lato-Regular.ttf"}, Fallbacks), With({"Lato-Bold.ttf"}, Fallbacks)});
    return table;
}

void FontTable::Add(std::string key, FontFamily family) {
    if (family.regular.empty())
        throw std::invalid_argument("The font \"" + key + "\" names no file");
    if (family.bold.empty())
        family.bold = family.regular;
    _families.insert_or_assign(std::move(key), std::move(family));
}

void FontTable::Alias(std::string name, std::string_view key) {
    const FontFamily* family = Find(key);
    if (!family)
        throw std::invalid_argument("No font \"" + std::string(key) + "\" to name \"" + name + "\" after");
    // The family is copied, so adding the key again later leaves this name with the old files.
    _families.insert_or_assign(std::move(name), *family);
}

const FontFamily* FontTable::Find(std::string_view key) const {
    // The pointer stays valid while the table lives and the key remains, but adding the same key
    // again changes the family behind it.
    auto found = _families.find(key);
    return found == _families.end() ? nullptr : &found->second;
}

} // namespace engine

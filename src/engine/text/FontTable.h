#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One font file, by its name in the font folder. `embolden` thickens its outlines for a family with no bolder file.
struct FontSource {
    std::string file;
    bool embolden = false;

    bool operator==(const FontSource&) const = default;
};

/// A font and the fonts that stand in, in order, for the characters it lacks.
struct FontFamily {
    std::vector<FontSource> regular;
    /// For `<b>` and bold styles.
    std::vector<FontSource> bold;
};

/// Maps the font keys that content names onto font files.
class FontTable {
public:
    /// "main" (the heavy face of the look), "bold" and "regular", each falling back onto wide-coverage, Hebrew and
    /// Arabic faces.
    static FontTable Default();

    void Add(std::string key, FontFamily family);
    /// Lets another name stand for a key already added.
    void Alias(std::string name, std::string_view key);
    /// None for an unknown key.
    const FontFamily* Find(std::string_view key) const;

private:
    std::map<std::string, FontFamily, std::less<>> _families;
};

} // namespace engine

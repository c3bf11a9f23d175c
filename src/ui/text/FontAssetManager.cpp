/*
 * Resolves a font name to a font the text engine can draw with. At creation the manager collects
 * the built-in fonts, the engine's faces first and then those of the language table, and aliases
 * the latter to faces the engine has. Other fonts come from a content list of path and hash pairs,
 * and are found by file stem. Fonts that finish loading are kept by hash in a table shared by the
 * whole process, which later lookups read before they ask a reference for its font.
 */
#include "ui/text/FontAssetManager.h"

#include "core/text/LanguageTable.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Ui.h"
#include "ui/ContentLists.h"

#include <charconv>
#include <filesystem>
#include <map>

namespace zuviva {
namespace {

constexpr std::string_view EngineFaces[] = {"main", "bold", "regular"};

// Static rather than a member, so fonts loaded once stay resolvable after a manager is destroyed
// and another is created.
std::map<std::int32_t, FontAsset>& LoadedFonts() {
    static std::map<std::int32_t, FontAsset> fonts;
    return fonts;
}

engine::TextEngine* Engine() {
    return engine::Service<engine::ui::Ui>().GetTextEngine();
}

std::string FileStem(std::string_view path) {
    return std::filesystem::path(AssetsUtils::ToAssetPath(path)).stem().string();
}

} // namespace

// Succeeds at once when the engine already has a font of that stem; otherwise registers the file
// from the default font folder under its stem, so the next call for it takes the short way.
std::optional<FontAsset> AssetTraits<FontAsset>::FromCatalogue(const AssetCatalogue&, std::string_view rawPath) {
    const std::string path = AssetsUtils::ToAssetPath(rawPath);
    const std::string file = std::filesystem::path(path).filename().string();
    // Any ".." refuses the path, even inside a file name such as "a..b.ttf".
    if (file.empty() || path.find("..") != std::string::npos)
        return std::nullopt;
    const std::string name = FileStem(path);
    auto* engine = Engine();
    if (!engine)
        return std::nullopt;
    if (engine->HasFont(name))
        return FontAsset{name, name};
    const std::filesystem::path folder = engine::DefaultFontFolder();
    std::error_code error;
    // Only the file name is looked up, so the directories in the asset path play no part. The
    // overload with an error code makes a failed check count as a missing file instead of
    // throwing.
    if (!std::filesystem::is_regular_file(folder / file, error))
        return std::nullopt;
    // A font of its own still falls back onto the regular face's cover of other scripts.
    engine::FontFamily family{{{file}}, {{file, true}}};
    engine->AddFont(name, std::move(family));
    return FontAsset{name, name};
}

engine::Promise<FontAsset> FontAssetRef::Load() {
    // Copied out so that the continuation doesn't hold this reference, which may be gone when the
    // load completes.
    const std::int32_t hashCode = _hashCode;
    return ResourceRef::Load().Then([hashCode](FontAsset font) {
        FontAssetManager::KeepLoadedFont(hashCode, font);
        return font;
    });
}

void FontAssetManager::Describe(engine::ComponentDescription<FontAssetManager>& description) {
    description.Field("fontRefs", &FontAssetManager::_fontRefsText);
    description.Field("debugLog", &FontAssetManager::_debugLog);
}

void FontAssetManager::OnCreated() {
    SingletonBehaviour::OnCreated();
    // Added before the language table is read, so these names resolve even when the table is
    // absent or broken, and win over a table entry of the same name because the lookup takes the
    // first match.
    for (std::string_view face : EngineFaces)
        _builtInFonts.push_back({std::string(face), std::string(face)});
    auto text = Catalogue().LoadText(LanguageTable::CONTENT_FILE);
    if (!text) {
        engine::LogError("FontAssetManager: no language table, so only the engine's faces are built in");
        return;
    }
    try {
        auto* engine = Engine();
        for (const auto& [font, key] : LanguageTable::Parse(text->text).fonts) {
            _builtInFonts.push_back({font->path, key});
            // Elements carry the asset's name, and templates may name the font itself.
            if (engine && engine->HasFont(key)) {
                engine->AliasFont(font->path, key);
                engine->AliasFont(font->name(), key);
            }
        }
    } catch (const std::exception& error) {
        engine::LogError("FontAssetManager: {}", error.what());
    }
}

// Reads entries such as "fonts/Title.ttf#12;fonts/Body.ttf#-7" into paths with their hash codes. A
// malformed entry is logged and skipped, and the rest still count.
std::vector<FontAssetRef> FontAssetManager::ParseFontRefs(std::string_view text) {
    std::vector<FontAssetRef> refs;
    for (const std::string& entry : ContentLists::Split(text, ';')) {
        // The last '#' splits the entry, so a path may contain one itself: "a#b#12" gives the path
        // "a#b" and the code 12.
        const auto hash = entry.rfind('#');
        std::int32_t code = 0;
        const std::string_view digits =
            hash == std::string::npos ? std::string_view{} : std::string_view(entry).substr(hash + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
        // The number must fill everything after the '#' and fit 32 bits: "12x", "+12" and
        // "3000000000" are all refused, as is an entry without a '#'.
        if (hash == std::string::npos || error != std::errc{} || end != digits.data() + digits.size()) {
            engine::LogError("FontAssetManager: '{}' is no path#hash pair", entry);
            continue;
        }
        refs.emplace_back(ContentLists::Trim(std::string_view(entry).substr(0, hash)), code);
    }
    return refs;
}

std::optional<FontAsset> FontAssetManager::GetBuildFont(std::string_view name) const {
    for (const auto& font : _builtInFonts)
        if (font.name == name)
            return font;
    return std::nullopt;
}

const std::vector<FontAssetRef>& FontAssetManager::GetFontRefs() {
    // Content binds the list after the creation hook, so it is read on first use.
    if (_fontRefs.empty() && !_fontRefsText.empty())
        _fontRefs = ParseFontRefs(_fontRefsText);
    return _fontRefs;
}

const FontAssetRef* FontAssetManager::GetFontRef(std::string_view name) {
    // Compares the stem alone, so "fonts/Title.ttf" answers to "Title"; of two paths with one stem
    // the first wins. The pointer returned leads into the manager's own list and must not outlive
    // it.
    for (const auto& ref : GetFontRefs())
        if (FileStem(ref.Path()) == name)
            return &ref;
    return nullptr;
}

// Tries the cheapest source first: built-in fonts by name, then fonts already loaded under the
// reference's hash, then the reference itself. It doesn't start a load through Load, so an empty
// result can turn into a font once one has completed.
std::optional<FontAsset> FontAssetManager::ResolveFont(std::string_view name) {
    if (auto font = GetBuildFont(name))
        return font;
    Log(fmt::format("No built in font:{}", name));
    const FontAssetRef* ref = GetFontRef(name);
    if (!ref) {
        Log(fmt::format("No font ref{}", name));
        return std::nullopt;
    }
    if (auto loaded = FindLoadedFont(ref->HashCode())) {
        Log(fmt::format("ALL GOOD {} {} {}", name, ref->HashCode(), loaded->name));
        return loaded;
    }
    Log(fmt::format("No TryGetFontAsset {} {}", name, ref->HashCode()));
    if (auto font = ref->Get())
        return font;
    Log(fmt::format("No load  possible {} {}", name, ref->HashCode()));
    return std::nullopt;
}

std::optional<FontAsset> FontAssetManager::FindLoadedFont(std::int32_t hashCode) {
    auto found = LoadedFonts().find(hashCode);
    return found == LoadedFonts().end() ? std::nullopt : std::optional(found->second);
}

void FontAssetManager::KeepLoadedFont(std::int32_t hashCode, FontAsset font) {
    // A later load under the same hash replaces the earlier font.
    LoadedFonts().insert_or_assign(hashCode, std::move(font));
}

void FontAssetManager::Log(std::string_view line) const {
    // Written at error level although it only traces, and only when content turns debugLog on. The
    // line is passed as an argument, so braces in a font name aren't read as format fields.
    if (_debugLog)
        engine::LogError("{}", line);
}

} // namespace zuviva

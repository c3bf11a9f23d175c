/*
 * Turns text into positioned glyph quads and sprite rectangles. A call parses the text, gives each
 * character a face from its font's fallback chain, shapes whole paragraphs, cuts them into lines,
 * shapes the cut pieces again, and then draws glyphs not yet in the atlas. State holds the font
 * library and the caches that link these steps, while working lists live in an arena. Begin has to
 * come before any of that work: it trims the caches and empties the arena, which ends the life of
 * references handed out during the call before.
 */
#include "engine/text/TextEngine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory_resource>
#include <set>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <hb-ft.h>
#include <hb.h>
#include <raqm.h>
#include <utf8proc.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/text/RichText.h"

namespace engine {

namespace {

constexpr char32_t Ellipsis = U'\u2026';
// Shaped runs kept before the cache starts again; a screen holds a few hundred texts.
constexpr std::size_t MaxCachedRuns = 4096;
// Counted separately for literal and tagged texts; a table that reaches it is emptied whole by
// Trim.
constexpr std::size_t MaxCachedTexts = 1024;
constexpr float Unbounded = std::numeric_limits<float>::infinity();
/// The room that one layout's working lists take from, kept between layouts; a layout that needs more borrows it.
constexpr std::size_t ArenaBytes = 256 * 1024;

/// The working lists of one layout or measure come from the engine's arena, which is emptied at the start of the next.
using Arena = std::pmr::memory_resource;
template <typename T>
using List = std::pmr::vector<T>;

// FreeType and the shapers count in 64ths of a pixel, so 96 becomes 1.5.
float FromFixed(long value) {
    return static_cast<float>(value) / 64.0f;
}

// Break may end a line after these characters and trims them from line ends, and Layout widens
// them in justified text. The tab is named because Unicode files it under control characters
// rather than space separators.
bool IsSpace(char32_t character) {
    return character == U' ' || character == U'\t' ||
           utf8proc_category(static_cast<utf8proc_int32_t>(character)) == UTF8PROC_CATEGORY_ZS;
}

/// Characters that take the font of the one before them, so that a run is not split around them.
bool FollowsNeighbour(char32_t character) {
    // A combining mark can be placed on its base letter only when both come from one face.
    // Paragraphs therefore gives these characters the previous face without asking whether that
    // face has them.
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(character))) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_CC:
        return true;
    default:
        return character == RichText::SpriteCharacter;
    }
}

/// Whether a character is one that needs neither the bidirectional pass nor a script of its own: Latin letters, digits,
/// punctuation, dashes, quotes and currency signs. A run of them in one face, left to right, shapes the same with the
/// shaper alone as through the full path.
bool IsPlainLatin(char32_t character) {
    // A coarse test by range; ShapePlain still looks up the script of each character that passes.
    return character < 0x0250 || (character >= 0x2010 && character <= 0x2027) ||
           (character >= 0x20A0 && character <= 0x20CF);
}

/// A font file mapped read-only for its faces. Only the pages that they read become resident, shared with the file's
/// cache, where a copy on the heap would keep every table and glyph of the file.
class FontFile {
public:
    /// None if the file is not there; throws `FileError` if it cannot be read.
    static std::shared_ptr<const FontFile> Open(const std::filesystem::path& path) {
        const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return nullptr;
            Fail(path, errno);
        }
        auto file = std::shared_ptr<FontFile>(new FontFile());
        struct stat status{};
        // The error is saved at once, because closing the descriptor below may overwrite errno
        // before the message is built.
        int error = fstat(descriptor, &status) == 0 ? 0 : errno;
        // An empty file maps to nothing, which the font reader then refuses.
        if (error == 0 && status.st_size > 0) {
            void* mapped =
                mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
            if (mapped == MAP_FAILED) {
                error = errno;
            } else {
                file->_bytes = static_cast<const FT_Byte*>(mapped);
                file->_size = static_cast<std::size_t>(status.st_size);
            }
        }
        // A mapping outlives its descriptor, so the descriptor can be closed here for success and
        // failure alike, before Fail throws.
        close(descriptor);
        if (error != 0)
            Fail(path, error);
        return file;
    }

    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    ~FontFile() {
        // An empty file left no mapping to undo.
        if (_bytes)
            munmap(const_cast<FT_Byte*>(_bytes), _size);
    }

    const FT_Byte* Bytes() const { return _bytes; }
    std::size_t Size() const { return _size; }

private:
    FontFile() = default;

    [[noreturn]] static void Fail(const std::filesystem::path& path, int error) {
        throw FileError(fmt::format("Cannot read {}: {}", path.string(),
                                    std::error_code(error, std::generic_category()).message()));
    }

    const FT_Byte* _bytes = nullptr;
    std::size_t _size = 0;
};

/// One font file opened at one pixel size.
struct Face {
    FT_Face face = nullptr;
    /// The face as the shaper sees it, made at the first text shaped without the full path and kept, so that its
    /// shaping plan is worked out once rather than for every text.
    hb_font_t* shaper = nullptr;
    // Stands for the face in the keys of shaped runs and drawn glyphs. Two open faces must not
    // share an id, or one would be given the other's runs and pictures.
    int id = 0;
    int pixels = 0;
    bool embolden = false;
    // Extra outline weight in 64ths of a pixel, zero unless the face is emboldened. Shaping adds
    // the same amount to each glyph's advance, so thicker letters do not run into each other.
    FT_Pos strength = 0;
    float ascent = 0;
    float descent = 0;
    float height = 0;
};

/// A character ready to shape: its face and, for a sprite, the room it takes.
struct Item {
    char32_t character = 0;
    Face* face = nullptr;
    // Index of the character in the parsed text, through which Layout finds its format. It can
    // differ from the index in the item list, because line breaks and carriage returns produce no
    // item.
    int source = 0;
    float spriteSize = 0;
};

/// The direction of the first strong character, if any.
std::optional<raqm_direction_t> StrongDirection(std::span<const Item> items) {
    // Digits, spaces and most punctuation are not strong and are passed over: in "12 abc" the
    // letter a decides. If there is no strong character at all, the choice is left to the caller.
    for (const auto& item : items) {
        auto bidi = utf8proc_get_property(static_cast<utf8proc_int32_t>(item.character))->bidi_class;
        if (bidi == UTF8PROC_BIDI_CLASS_L)
            return RAQM_DIRECTION_LTR;
        if (bidi == UTF8PROC_BIDI_CLASS_R || bidi == UTF8PROC_BIDI_CLASS_AL)
            return RAQM_DIRECTION_RTL;
    }
    return std::nullopt;
}

// Glyphs are kept in visual order from left to right, while their item index refers to logical
// order. In a right-to-left run the first glyph therefore usually belongs to one of the last
// items.
struct ShapedGlyph {
    Face* face = nullptr;
    unsigned index = 0;
    /// Pen position from the run's start.
    float x = 0;
    float xOffset = 0;
    float yOffset = 0;
    /// Index into the run's items.
    int item = 0;
};

/// A run that the engine keeps lives on the heap; one shaped for one layout only lives in the arena.
struct ShapedRun {
    ShapedRun() = default;
    explicit ShapedRun(Arena* arena) : glyphs(arena), advances(arena) {}

    List<ShapedGlyph> glyphs;
    /// By item, in logical order.
    List<float> advances;
    float width = 0;
};

/// A glyph's picture on a page, with its offset from the pen on the baseline.
struct GlyphImage {
    // Stays true for a glyph without ink, such as a space, and for one that could not be drawn.
    // The slot then means nothing.
    bool empty = true;
    GlyphAtlas::Slot slot;
    // Left runs from the pen to the picture's left edge. Top counts upward from the baseline to
    // the first row, while layout coordinates grow downward, so Layout subtracts it.
    int left = 0;
    int top = 0;
};

/// One line in visual order.
struct Line {
    explicit Line(Arena* arena) : run(arena), items(arena) {}

    float width = 0;
    /// From the line's top to its baseline.
    float ascent = 0;
    float height = 0;
    ShapedRun run;
    List<Item> items;
    raqm_direction_t direction = RAQM_DIRECTION_LTR;
    // False for a line that wrapping ended early. Justified text stretches only such lines, so
    // that the last line of a paragraph keeps its natural spacing.
    bool endsParagraph = true;
};

/// The characters between two line breaks of the text, which share one base direction.
struct Paragraph {
    explicit Paragraph(Arena* arena) : items(arena) {}

    List<Item> items;
    raqm_direction_t direction = RAQM_DIRECTION_LTR;
};

/// The lines of a text at one size.
struct Lines {
    explicit Lines(Arena* arena) : lines(arena) {}

    List<Line> lines;
    float width = 0;
    float height = 0;
    // Set when a break had to fall inside a word; Fits then rejects the size even if the lines
    // would fit the box.
    bool brokeWord = false;
};

/// The sizes of texts measured lately, in slots chosen by a hash of what was measured: layouts measure the same
/// texts in every frame.
constexpr std::size_t MeasuredSlots = 256;

/// What a measure depends on, the rest of a style (colours, outline, shadow, alignment) left out.
struct MeasuredSize {
    std::size_t hash = 0;
    bool valid = false;
    std::string text;
    TextStyle style;
    float width = 0;
    glm::vec2 size{0};
};

// A style field that begins to influence Break must be added here, or two texts that differ only
// in it would share one remembered size. The minimum size is not compared because Measure works
// with the maximum alone.
bool MeasuresAlike(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.size == b.size && a.bold == b.bold && a.richText == b.richText &&
           a.direction == b.direction && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
           a.autoSize == b.autoSize && a.maxSize == b.maxSize;
}

// Whatever MeasuresAlike calls equal has to hash alike here; the reverse need not hold, as Measure
// compares the text and the style as well. The flags go into separate bits of one word: bold and
// rich text on, wrapping off and a direction of 0 give 1 + 4 = 5.
std::size_t MeasureHash(std::string_view text, const TextStyle& style, float width) {
    std::size_t hash = std::hash<std::string_view>{}(text);
    auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    mix(std::hash<std::string_view>{}(style.font));
    mix(std::hash<float>{}(style.size));
    mix(std::hash<float>{}(width));
    mix(std::hash<float>{}(style.autoSize ? style.maxSize : 0));
    mix(static_cast<std::size_t>(style.bold) | static_cast<std::size_t>(style.wrap) << 1 |
        static_cast<std::size_t>(style.richText) << 2 | static_cast<std::size_t>(style.direction) << 3);
    return hash;
}

/// Finds a `std::string` key by any view of it, so that a look-up makes no string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Blurs in place with a sliding average, one direction at a time, so the cost does not grow with
// the radius. Pixels outside the picture count as zero: with radius 1, a row of 0, 9, 0 becomes 3,
// 3, 3. Ink that reaches the border would be cut off there, so the caller has to leave empty room
// around it.
void BoxBlur(std::vector<float>& pixels, int width, int height, int radius) {
    std::vector<float> scratch(pixels.size());
    auto pass = [&](bool horizontal) {
        int length = horizontal ? width : height;
        int lines = horizontal ? height : width;
        for (int line = 0; line < lines; ++line) {
            auto at = [&](int i) -> float& {
                return horizontal ? pixels[static_cast<std::size_t>(line) * width + i]
                                  : pixels[static_cast<std::size_t>(i) * width + line];
            };
            auto out = [&](int i) -> float& {
                return horizontal ? scratch[static_cast<std::size_t>(line) * width + i]
                                  : scratch[static_cast<std::size_t>(i) * width + line];
            };
            // The sum first covers the window around pixel 0. Each step then adds the pixel that
            // enters on the right and takes away the one that leaves on the left.
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += i >= 0 && i < length ? at(i) : 0;
            for (int i = 0; i < length; ++i) {
                out(i) = sum / static_cast<float>(2 * radius + 1);
                int leaving = i - radius;
                int entering = i + radius + 1;
                sum += (entering < length ? at(entering) : 0) - (leaving >= 0 ? at(leaving) : 0);
            }
        }
        // The finished pass becomes the input of the next; the old pixels serve as scratch and are
        // overwritten completely.
        pixels.swap(scratch);
    };
    // Two rounds give a softer falloff than a single box and spread the ink by twice the radius in
    // each direction.
    for (int round = 0; round < 2; ++round) {
        pass(true);
        pass(false);
    }
}

} // namespace

struct TextEngine::State {
    std::filesystem::path folder;
    FontTable table;
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    GlyphAtlas atlas;

    std::map<std::string, std::shared_ptr<const FontFile>> files;
    // Keyed by file, emboldening and pixel size. Entries stay until the engine ends, because the
    // chains hold pointers to them and cached runs and glyphs refer to their ids.
    std::map<std::tuple<std::string, bool, int>, std::unique_ptr<Face>> faces;
    // Leads from the FreeType face that raqm reports for a glyph back to the entry with its id and
    // strength.
    std::unordered_map<FT_Face, Face*> byFreeType;
    std::map<std::tuple<std::string, bool, int>, std::vector<Face*>> chains;
    std::set<std::string, std::less<>> reportedFonts;
    std::unordered_map<std::u32string, ShapedRun> runs;
    std::map<std::tuple<int, unsigned, long, long>, GlyphImage> glyphs;
    /// The faces, outlines and blurs whose ten digits are all drawn.
    std::set<std::tuple<int, long, long>> digitsDrawn;
    // Literal texts are in the first table and tagged ones in the second, since "<b>" means
    // different things in each.
    std::unordered_map<std::string, std::shared_ptr<const RichText>, TextHash, std::equal_to<>> texts[2];
    bool fullShapingOnly = false;

    /// What the call under way keeps for the next: its parse and its shaped runs, or nothing, for a text that will
    /// not be asked for again (a countdown's each second), which then allocates nothing.
    bool keep = true;
    // Must be declared before the arena: the arena is built on this room and has to be destroyed
    // before it.
    std::vector<std::byte> arenaRoom = std::vector<std::byte>(ArenaBytes);
    std::pmr::monotonic_buffer_resource arena{arenaRoom.data(), arenaRoom.size()};
    /// Room reused from call to call: a text not kept is parsed here, a run's key and characters are made here.
    RichText parsedOnce;
    std::vector<MeasuredSize> measured = std::vector<MeasuredSize>(MeasuredSlots);
    std::u32string runKey;
    std::vector<std::uint32_t> codepoints;
    hb_buffer_t* buffer = nullptr;

    // Order matters. The shaper fonts hold references to the FreeType faces and go first, then the
    // faces, then the library they belong to. The font files are unmapped only afterwards, when
    // the members are destroyed, because FreeType reads an open face straight from the mapped
    // bytes. The null checks also cover a start that failed halfway.
    ~State() {
        if (buffer)
            hb_buffer_destroy(buffer);
        for (auto& [key, face] : faces) {
            if (face->shaper)
                hb_font_destroy(face->shaper);
            FT_Done_Face(face->face);
        }
        if (stroker)
            FT_Stroker_Done(stroker);
        if (library)
            FT_Done_FreeType(library);
    }

    // A failed file is remembered as a null entry, so it is reported once and not opened again for
    // each new size.
    std::shared_ptr<const FontFile> FileBytes(const std::string& file) {
        auto found = files.find(file);
        if (found != files.end())
            return found->second;
        std::shared_ptr<const FontFile> bytes;
        try {
            bytes = FontFile::Open(folder / file);
            if (!bytes)
                LogError("[text] The font file {} is missing", (folder / file).string());
        } catch (const FileError& error) {
            LogError("[text] {}", error.what());
        }
        files.emplace(file, bytes);
        return bytes;
    }

    // Returns the face for a file, emboldening and size, opening it at the first request. Null
    // means that the file is missing or unusable, and Chain then leaves it out.
    Face* OpenFace(const FontSource& source, int pixels) {
        auto key = std::tuple{source.file, source.embolden, pixels};
        if (auto found = faces.find(key); found != faces.end())
            return found->second.get();
        auto bytes = FileBytes(source.file);
        if (!bytes)
            return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, bytes->Bytes(), static_cast<FT_Long>(bytes->Size()), 0, &face) != 0) {
            LogError("[text] The font file {} cannot be read", source.file);
            files[source.file] = nullptr;
            return nullptr;
        }
        // A width of 0 makes FreeType use the height for both.
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
        auto entry = std::make_unique<Face>();
        entry->face = face;
        entry->id = static_cast<int>(faces.size()) + 1;
        entry->pixels = pixels;
        entry->embolden = source.embolden;
        // One 24th of the pixel size in 64ths of a pixel: at 48 pixels this is 48 * 64 / 24 = 128,
        // or 2 pixels.
        entry->strength = source.embolden ? pixels * 64 / 24 : 0;
        entry->ascent = FromFixed(face->size->metrics.ascender);
        // FreeType gives the descender as a negative number below the baseline; it is kept here as
        // a positive depth.
        entry->descent = -FromFixed(face->size->metrics.descender);
        // Some fonts state a line height smaller than their ascent and descent together, which
        // would make lines overlap.
        entry->height = std::max(FromFixed(face->size->metrics.height), entry->ascent + entry->descent);
        auto* raw = entry.get();
        byFreeType.emplace(face, raw);
        faces.emplace(key, std::move(entry));
        return raw;
    }

    // Lists the usable faces of a font at one size, in the order in which they are tried for a
    // character. The list is kept under the name asked for, even when "main" stands in, so AddFont
    // and AliasFont have to drop the lists of the name they change. It may be empty if no file
    // could be opened.
    const std::vector<Face*>& Chain(const std::string& font, bool bold, int pixels) {
        auto key = std::tuple{font, bold, pixels};
        if (auto found = chains.find(key); found != chains.end())
            return found->second;
        const FontFamily* family = table.Find(font);
        if (!family) {
            // insert reports whether the name is new, so an unknown font is logged once rather
            // than for each size and weight.
            if (reportedFonts.insert(font).second)
                LogError("[text] No font is named \"{}\"; \"main\" stands in", font);
            family = table.Find("main");
        }
        std::vector<Face*> chain;
        if (family)
            for (const auto& source : bold ? family->bold : family->regular)
                if (Face* face = OpenFace(source, pixels))
                    chain.push_back(face);
        return chains.emplace(key, std::move(chain)).first->second;
    }

    // Needed whenever a font name may mean other files or shaping may give other widths, since the
    // slots remember only the name of the font.
    void ForgetMeasures() {
        for (auto& slot : measured)
            slot.valid = false;
    }

    /// Starts a layout or a measure: its working lists start from an empty arena.
    void Begin(bool keeping) {
        // Caches are trimmed only here, before the new call takes references into them. Lists of
        // the previous call must be gone by now, as releasing the arena reuses their memory.
        Trim();
        arena.release();
        keep = keeping;
    }

    /// Valid until the next call's `Begin`.
    const RichText& Parsed(std::string_view text, bool rich) {
        auto& cache = texts[rich ? 1 : 0];
        if (auto found = cache.find(text); found != cache.end())
            return *found->second;
        // The one shared result is overwritten by the next text that is not kept, so a call may
        // hold only one such parse at a time.
        if (!keep) {
            if (rich)
                RichText::Parse(text, parsedOnce);
            else
                RichText::Literal(text, parsedOnce);
            return parsedOnce;
        }
        auto parsed = std::make_shared<const RichText>(rich ? RichText::Parse(text) : RichText::Literal(text));
        return *cache.emplace(std::string(text), std::move(parsed)).first->second;
    }

    /// The pixel size of a character whose text is laid out at `size`.
    static int PixelsOf(const RichText::Format& format, const TextStyle& style, float size) {
        float pixels = size;
        // An absolute size shrinks along with automatic sizing: with a style size of 40 laid out
        // at 20, a tag asking for 60 gives 60 * 20 / 40 = 30 pixels. A fraction applies to the
        // current size directly, so 50% gives 10. The result is rounded and kept between 1 and
        // 1024.
        if (format.size)
            pixels = format.sizeIsFraction ? size * *format.size : *format.size * size / std::max(style.size, 1.0f);
        return std::clamp(static_cast<int>(std::lround(pixels)), 1, 1024);
    }

    // Splits the text at line breaks and gives each character its face and size. There is always
    // at least one paragraph, so an empty text still yields one empty line, and a break at the
    // very end adds another.
    List<Paragraph> Paragraphs(const RichText& text, const TextStyle& style, float size) {
        List<Paragraph> paragraphs(&arena);
        paragraphs.emplace_back(&arena).items.reserve(text.characters.size());
        Face* previous = nullptr;
        const std::vector<Face*>* previousChain = nullptr;
        // Most characters take the size and weight of the one before them, and so its chain.
        std::optional<std::pair<int, bool>> chainOf;
        for (std::size_t i = 0; i < text.characters.size(); ++i) {
            char32_t character = text.characters[i];
            if (character == U'\n') {
                paragraphs.emplace_back(&arena).items.reserve(text.characters.size() - i);
                // A character at the start of a paragraph has no neighbour whose face it could
                // take.
                previous = nullptr;
                continue;
            }
            if (character == U'\r')
                continue;
            const auto& format = text.formats[i];
            int pixels = PixelsOf(format, style, size);
            const bool bold = style.bold || format.bold;
            // A new size or weight needs a new chain. Clearing the pointer also keeps the next
            // character from taking over a face of the old size.
            if (!previousChain || chainOf != std::pair{pixels, bold}) {
                previousChain = nullptr;
                chainOf = std::pair{pixels, bold};
            }
            const auto& chain = previousChain ? *previousChain : Chain(style.font, bold, pixels);
            // Without any usable face the character is dropped, so later steps can rely on each
            // item having one.
            if (chain.empty())
                continue;
            Face* face = nullptr;
            if (FollowsNeighbour(character) && previousChain == &chain && previous)
                face = previous;
            // The first face in the chain that has the character wins; glyph index 0 means that a
            // face lacks it.
            for (std::size_t f = 0; !face && f < chain.size(); ++f)
                if (FT_Get_Char_Index(chain[f]->face, character) != 0)
                    face = chain[f];
            // If no face has the character, the main face draws its own sign for a missing glyph.
            if (!face)
                face = chain.front();
            previous = face;
            previousChain = &chain;
            float sprite = format.sprite >= 0 ? static_cast<float>(pixels) : 0;
            paragraphs.back().items.push_back({character, face, static_cast<int>(i), sprite});
        }
        std::optional<raqm_direction_t> last;
        for (auto& paragraph : paragraphs) {
            // A fixed direction in the style wins. Otherwise the first strong character decides,
            // and a paragraph without one, such as a line of digits, follows the paragraph before
            // it. The first paragraph falls back to left to right.
            if (style.direction == TextDirection::LeftToRight)
                paragraph.direction = RAQM_DIRECTION_LTR;
            else if (style.direction == TextDirection::RightToLeft)
                paragraph.direction = RAQM_DIRECTION_RTL;
            else
                paragraph.direction = StrongDirection(paragraph.items).value_or(last.value_or(RAQM_DIRECTION_LTR));
            last = paragraph.direction;
        }
        return paragraphs;
    }

    /// Empties the caches that have grown too large. Only between layouts, since shaped runs are held by reference.
    void Trim() {
        // Clearing everything is simple and needs no record of use; texts still on screen are just
        // shaped again.
        if (runs.size() >= MaxCachedRuns)
            runs.clear();
        for (auto& cache : texts)
            if (cache.size() >= MaxCachedTexts)
                cache.clear();
    }

    /// Shapes a left-to-right run of plain Latin in one face with the face's kept shaper, as the full path would:
    /// one run, its script Latin when it holds a Latin letter and common otherwise. Says false, shaping nothing,
    /// for any other run.
    bool ShapePlain(std::span<const Item> items, raqm_direction_t direction, ShapedRun& run) {
        // All checks come before the run or the shared buffer is touched, because ShapeInto
        // continues with the same run when the answer is false. The items must not be empty.
        if (direction != RAQM_DIRECTION_LTR)
            return false;
        Face* face = items.front().face;
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        hb_script_t script = HB_SCRIPT_COMMON;
        for (const auto& item : items) {
            if (item.face != face || item.spriteSize > 0 || !IsPlainLatin(item.character))
                return false;
            const hb_script_t own = hb_unicode_script(unicode, item.character);
            // Characters of a common or inherited script, such as digits and marks, join the Latin
            // run. Any other script needs the full path, which splits the text by script.
            if (own == HB_SCRIPT_LATIN)
                script = HB_SCRIPT_LATIN;
            else if (own != HB_SCRIPT_COMMON && own != HB_SCRIPT_INHERITED)
                return false;
        }
        // The shaper takes its own reference to the FreeType face, which the destructor of State
        // gives back.
        if (!face->shaper)
            face->shaper = hb_ft_font_create_referenced(face->face);
        if (!buffer)
            buffer = hb_buffer_create();
        hb_buffer_clear_contents(buffer);
        auto& characters = Codepoints(items);
        hb_buffer_add_utf32(buffer, characters.data(), static_cast<int>(characters.size()), 0,
                            static_cast<int>(characters.size()));
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, script);
        hb_buffer_set_language(buffer, hb_language_get_default());
        hb_shape(face->shaper, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        float pen = 0;
        for (unsigned g = 0; g < count; ++g) {
            // The cluster is the index of the first character that a glyph came from. If "fi"
            // becomes one glyph, the f gets the whole advance and the i keeps 0. The limit guards
            // the index into the items.
            const int item = static_cast<int>(std::min<std::size_t>(infos[g].cluster, items.size() - 1));
            ShapedGlyph glyph;
            glyph.face = face;
            glyph.index = infos[g].codepoint;
            glyph.x = pen;
            glyph.xOffset = FromFixed(positions[g].x_offset);
            glyph.yOffset = FromFixed(positions[g].y_offset);
            glyph.item = item;
            // An emboldened outline is wider by the strength, so the pen moves on by that much
            // more.
            const float advance = FromFixed(positions[g].x_advance + face->strength);
            run.advances[static_cast<std::size_t>(item)] += advance;
            pen += advance;
            run.glyphs.push_back(glyph);
        }
        run.width = pen;
        return true;
    }

    /// The items' characters, in room reused from call to call.
    std::vector<std::uint32_t>& Codepoints(std::span<const Item> items) {
        codepoints.clear();
        for (const auto& item : items)
            codepoints.push_back(item.character);
        return codepoints;
    }

    /// The run of those items, kept for the next call when the call keeps, else valid until the next `Begin`.
    const ShapedRun& Shape(std::span<const Item> items, raqm_direction_t direction) {
        // The key holds all that shaping depends on: direction, characters, faces and sprite
        // sizes. Colour and position in the text are left out, so equal words in different places
        // or colours share a run. The key string is reused, which lets a hit pass without
        // allocating.
        auto& key = runKey;
        key.clear();
        key.push_back(static_cast<char32_t>(direction));
        for (const auto& item : items) {
            key.push_back(item.character);
            key.push_back(static_cast<char32_t>(item.face->id));
            key.push_back(static_cast<char32_t>(item.spriteSize));
        }
        if (auto found = runs.find(key); found != runs.end())
            return found->second;
        if (!keep) {
            // The run is never destroyed by itself; the next Begin releases its memory with the
            // rest of the arena.
            auto* run = std::pmr::polymorphic_allocator<>(&arena).new_object<ShapedRun>(&arena);
            ShapeInto(items, direction, *run);
            return *run;
        }
        ShapedRun run;
        ShapeInto(items, direction, run);
        // Entries of an unordered_map do not move when it grows, so the reference stays valid
        // until Trim clears the table.
        return runs.emplace(key, std::move(run)).first->second;
    }

    // Fills the run with glyphs and with one advance per item, taking the short path where it
    // applies and raqm, with its bidirectional and script handling, everywhere else. If raqm
    // fails, the error is logged and the run keeps zero advances, no glyphs and zero width, which
    // Break can still work with.
    void ShapeInto(std::span<const Item> items, raqm_direction_t direction, ShapedRun& run) {
        run.advances.assign(items.size(), 0);
        if (!items.empty() && !fullShapingOnly && ShapePlain(items, direction, run))
            return;
        if (!items.empty()) {
            const auto& characters = Codepoints(items);
            raqm_t* rq = raqm_create();
            bool shaped =
                rq && raqm_set_text(rq, characters.data(), characters.size()) && raqm_set_par_direction(rq, direction);
            // Neighbouring items with one face are passed as a single range: faces A, A, B give
            // the ranges (0, 2) and (2, 1), as start and length. The first failure ends the loop
            // and skips the layout.
            for (std::size_t start = 0; shaped && start < items.size();) {
                std::size_t end = start + 1;
                while (end < items.size() && items[end].face == items[start].face)
                    ++end;
                shaped = raqm_set_freetype_face_range(rq, items[start].face->face, start, end - start);
                start = end;
            }
            shaped = shaped && raqm_layout(rq);
            std::size_t count = 0;
            raqm_glyph_t* glyphs = shaped ? raqm_get_glyphs(rq, &count) : nullptr;
            if (!glyphs)
                LogError("[text] A text of {} characters could not be shaped", items.size());
            float pen = 0;
            for (std::size_t g = 0; glyphs && g < count; ++g) {
                const auto& glyph = glyphs[g];
                auto found = byFreeType.find(glyph.ftface);
                int item = static_cast<int>(std::min<std::size_t>(glyph.cluster, items.size() - 1));
                ShapedGlyph shapedGlyph;
                // An unknown face falls back to the one that the item asked for.
                shapedGlyph.face = found == byFreeType.end() ? items[item].face : found->second;
                shapedGlyph.index = glyph.index;
                shapedGlyph.x = pen;
                shapedGlyph.xOffset = FromFixed(glyph.x_offset);
                shapedGlyph.yOffset = FromFixed(glyph.y_offset);
                shapedGlyph.item = item;
                float advance = FromFixed(glyph.x_advance + shapedGlyph.face->strength);
                // A sprite takes its own width plus a tenth: at 40 pixels the advance is 44, and
                // Layout puts the picture 2 pixels in from the left, leaving 2 on the right.
                if (items[item].spriteSize > 0)
                    advance = items[item].spriteSize * 1.1f;
                run.advances[item] += advance;
                pen += advance;
                run.glyphs.push_back(shapedGlyph);
            }
            run.width = pen;
            if (rq)
                raqm_destroy(rq);
        }
    }

    // Sets the height, baseline and width of a line from the faces that occur in it, so one larger
    // word makes the whole line taller. It has to run again whenever the items or the run of a
    // line change.
    void Measure(Line& line, const TextStyle& style, float size) {
        float descent = 0;
        line.ascent = 0;
        line.height = 0;
        const Face* last = nullptr;
        auto take = [&](Face* face) {
            // Neighbours mostly share a face, whose metrics count once.
            if (face == last)
                return;
            last = face;
            // The main face's metrics, so a fallback with tall marks does not open up the lines.
            const auto& own = Chain(style.font, false, face->pixels);
            const Face* metrics = own.empty() ? face : own.front();
            line.ascent = std::max(line.ascent, metrics->ascent);
            descent = std::max(descent, metrics->descent);
            line.height = std::max(line.height, metrics->height);
        };
        for (const auto& item : line.items)
            take(item.face);
        // An empty line has no face to ask, so the style's font at the layout size gives it a
        // height. Blank lines would otherwise collapse.
        if (line.items.empty()) {
            const auto& chain = Chain(style.font, style.bold, std::clamp(static_cast<int>(std::lround(size)), 1, 1024));
            if (!chain.empty())
                take(chain.front());
        }
        line.height = std::max(line.height, line.ascent + descent);
        // Room beyond ascent and descent is split evenly above and below: a height of 50 with
        // ascent 30 and descent 10 leaves 10, so the baseline moves from 30 to 35.
        line.ascent += (line.height - line.ascent - descent) / 2;
        line.width = line.run.width;
    }

    // Cuts each paragraph into lines no wider than the box, going by the advances of the paragraph
    // shaped as a whole, then shapes and measures each line by itself. Only the width of the box
    // is used; the height is left for Fits and Layout to judge.
    Lines Break(const RichText& text, const TextStyle& style, float size, glm::vec2 box) {
        Lines result(&arena);
        float limit = style.wrap ? box.x : Unbounded;
        for (auto& paragraph : Paragraphs(text, style, size)) {
            // Runs are not moved by later shaping: kept ones stay put in their table, the others in the arena.
            const auto& measured = Shape(paragraph.items, paragraph.direction);
            const auto& advances = measured.advances;
            int count = static_cast<int>(paragraph.items.size());
            List<std::pair<int, int>> ranges(&arena);
            int start = 0;
            int lastBreak = -1;
            float width = 0;
            // With advances of 10 and a limit of 35, "ab cd" passes the limit at c with 40. The
            // last break is 3, so the line covers the items 0 to 2 and the count begins again at c
            // with a width of 0.
            for (int i = 0; i < count; ++i) {
                char32_t character = paragraph.items[i].character;
                width += advances[i];
                // A space never causes a break itself, so spaces may hang over the edge; they are
                // trimmed below.
                if (IsSpace(character)) {
                    lastBreak = i + 1;
                    continue;
                }
                // Asking for i > start leaves at least one character on each line. Without it a
                // box narrower than a single letter would never let the loop finish. The small
                // margin absorbs rounding in the sums.
                if (width > limit + 0.01f && i > start) {
                    int end = lastBreak > start ? lastBreak : i;
                    result.brokeWord |= lastBreak <= start;
                    ranges.emplace_back(start, end);
                    start = end;
                    // Steps back so that the loop's increment lands on the first character of the
                    // new line, which is then counted afresh.
                    i = start - 1;
                    width = 0;
                    lastBreak = -1;
                    continue;
                }
                // A hyphen allows a break behind it and stays on the upper line.
                if (character == U'-' && i + 1 < count && !IsSpace(paragraph.items[i + 1].character))
                    lastBreak = i + 1;
            }
            ranges.emplace_back(start, count);
            for (auto [from, to] : ranges) {
                // Trailing spaces are cut before shaping, so they count neither for the line's
                // width nor for its alignment.
                int visible = to;
                while (visible > from && IsSpace(paragraph.items[visible - 1].character))
                    --visible;
                Line line(&arena);
                line.direction = paragraph.direction;
                line.endsParagraph = to == count;
                line.items.assign(paragraph.items.begin() + from, paragraph.items.begin() + visible);
                // A cut piece is shaped anew, because joined letters, kerning and visual order
                // depend on what stands next to them. A paragraph that fits whole can take the run
                // that is already there.
                line.run = from == 0 && visible == count ? measured : Shape(line.items, paragraph.direction);
                Measure(line, style, size);
                result.lines.push_back(std::move(line));
            }
        }
        for (std::size_t i = 0; i < result.lines.size(); ++i) {
            const auto& line = result.lines[i];
            result.width = std::max(result.width, line.width);
            // Line spacing applies between lines and not after the last: two lines of 20 with a
            // spacing of 1.5 are 30 + 20 = 50 high.
            result.height += i + 1 < result.lines.size() ? line.height * style.lineSpacing : line.height;
        }
        return result;
    }

    // A word broken in the middle counts as not fitting, so automatic sizing goes on to smaller
    // sizes until words stay whole or the minimum is reached.
    static bool Fits(const Lines& lines, glm::vec2 box) {
        return lines.height <= box.y + 0.01f && !lines.brokeWord && lines.width <= box.x + 0.01f;
    }

    /// Shortens the line until it and an ellipsis fit `width`.
    void AddEllipsis(Line& line, const TextStyle& style, float size, float width, raqm_direction_t direction) {
        if (line.items.empty())
            return;
        // Copying the last item gives the ellipsis its face, size and source, and so its colour.
        // Clearing the sprite size makes it draw as a character even after a sprite.
        Item ellipsis = line.items.back();
        ellipsis.character = Ellipsis;
        ellipsis.spriteSize = 0;
        if (FT_Get_Char_Index(ellipsis.face->face, Ellipsis) == 0) {
            const auto& chain = Chain(style.font, style.bold, ellipsis.face->pixels);
            if (!chain.empty())
                ellipsis.face = chain.front();
        }
        // With a width of 100 and an ellipsis of 12, the room is 88, so eight characters of 10
        // remain. If even the ellipsis is too wide, nothing else is kept.
        float room = width - Shape(std::span(&ellipsis, 1), direction).width;
        const auto& measured = Shape(line.items, direction);
        float used = 0;
        std::size_t keep = 0;
        while (keep < line.items.size() && used + measured.advances[keep] <= room + 0.01f)
            used += measured.advances[keep++];
        // Spaces in front of the ellipsis go as well, so that it sits right after the last word.
        while (keep > 0 && IsSpace(line.items[keep - 1].character))
            --keep;
        line.items.resize(keep);
        line.items.push_back(ellipsis);
        line.run = Shape(line.items, direction);
        // Marked as a paragraph's end so that justified text does not stretch the shortened line.
        line.endsParagraph = true;
        Measure(line, style, size);
    }

    /// The glyph of a character, drawn for the first time, draws the face's ten digits too when it is one:
    /// countdowns and counters show digits they never showed before while the screen is otherwise at rest.
    GlyphImage RasteriseCharacter(char32_t character, Face& face, unsigned index, float outline, float blur) {
        // The set uses the same rounding as the glyph key, so the digits are drawn once for each
        // distinct face, outline and blur. The requested digit is left out of the loop because it
        // is drawn right after it.
        if (character >= U'0' && character <= U'9' &&
            digitsDrawn.insert({face.id, std::lround(outline * 64), std::lround(blur * 4)}).second)
            for (char32_t digit = U'0'; digit <= U'9'; ++digit)
                if (const auto other = FT_Get_Char_Index(face.face, digit); other != 0 && other != index)
                    Rasterise(face, other, outline, blur);
        return Rasterise(face, index, outline, blur);
    }

    // Returns the picture of a glyph, drawing it into the atlas at first use. Outline and blur are
    // rounded in the key to 64ths and quarters of a pixel, so nearly equal values share the
    // picture drawn first. A glyph that fails or has no ink is remembered as empty and not tried
    // again.
    GlyphImage Rasterise(Face& face, unsigned index, float outline, float blur) {
        auto key = std::tuple{face.id, index, std::lround(outline * 64), std::lround(blur * 4)};
        if (auto found = glyphs.find(key); found != glyphs.end())
            return found->second;
        GlyphImage image;
        FT_Glyph glyph = nullptr;
        if (FT_Load_Glyph(face.face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0) {
            auto* slot = face.face->glyph;
            // Must happen before the glyph is copied out of the slot, since the copy is what gets
            // stroked and drawn.
            if (face.embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE)
                FT_Outline_Embolden(&slot->outline, face.strength);
            if (FT_Get_Glyph(slot, &glyph) != 0)
                glyph = nullptr;
        }
        if (glyph && outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline * 64), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            // Keeps only the outer border, so the drawn shape is the whole letter grown by the
            // outline width. The fill has to be laid over it later.
            FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
        }
        // On success the bitmap replaces the outline in the same variable; on failure the outline
        // remains. Either way the one release at the end is enough.
        if (glyph && FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
            auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
            int width = static_cast<int>(bitmap->bitmap.width);
            int height = static_cast<int>(bitmap->bitmap.rows);
            if (width > 0 && height > 0 && bitmap->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                image.empty = false;
                image.left = bitmap->left;
                image.top = bitmap->top;
                if (blur > 0) {
                    // A blur of 6 gives a radius of 3 and a pad of 7. The two blur rounds spread
                    // the ink by 6 pixels, so one empty pixel remains at each edge, and a picture
                    // 20 wide becomes 34.
                    int radius = std::max(1, static_cast<int>(std::lround(blur / 2)));
                    int pad = radius * 2 + 1;
                    int paddedWidth = width + 2 * pad;
                    int paddedHeight = height + 2 * pad;
                    std::vector<float> pixels(static_cast<std::size_t>(paddedWidth) * paddedHeight, 0);
                    for (int y = 0; y < height; ++y)
                        for (int x = 0; x < width; ++x)
                            pixels[static_cast<std::size_t>(y + pad) * paddedWidth + x + pad] =
                                bitmap->bitmap.buffer[y * bitmap->bitmap.pitch + x];
                    BoxBlur(pixels, paddedWidth, paddedHeight, radius);
                    std::vector<std::uint8_t> bytes(pixels.size());
                    std::ranges::transform(pixels, bytes.begin(), [](float value) {
                        return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
                    });
                    image.slot = atlas.Add(paddedWidth, paddedHeight, bytes.data(), paddedWidth);
                    // The picture has grown by the pad on each side, so its offsets move outward
                    // to keep the letter in place.
                    image.left -= pad;
                    image.top += pad;
                } else {
                    image.slot = atlas.Add(width, height, bitmap->bitmap.buffer, bitmap->bitmap.pitch);
                }
            }
        }
        if (glyph)
            FT_Done_Glyph(glyph);
        glyphs.emplace(std::move(key), image);
        return image;
    }

    // Finds the largest whole size that fits by halving the range, assuming that whatever fits at
    // one size fits at smaller ones. From 10 to 20 with 15 as the answer, it tries 20, 14, 17, 15
    // and 16. If nothing fits, the minimum is returned and the text overflows.
    float ChooseSize(const RichText& text, const TextStyle& style, glm::vec2 box) {
        if (!style.autoSize)
            return style.size;
        int low = std::max(1, static_cast<int>(std::ceil(style.minSize)));
        int high = std::max(low, static_cast<int>(std::floor(style.maxSize)));
        if (Fits(Break(text, style, static_cast<float>(high), box), box))
            return static_cast<float>(high);
        int best = low;
        int lowEnd = low;
        int highEnd = high - 1;
        while (lowEnd <= highEnd) {
            int middle = (lowEnd + highEnd) / 2;
            if (Fits(Break(text, style, static_cast<float>(middle), box), box)) {
                best = middle;
                lowEnd = middle + 1;
            } else {
                highEnd = middle - 1;
            }
        }
        return static_cast<float>(best);
    }
};

TextEngine::TextEngine(std::filesystem::path fontFolder, FontTable fonts) : _state(std::make_unique<State>()) {
    _state->folder = std::move(fontFolder);
    _state->table = std::move(fonts);
    // If this throws, the state is already built, so its destructor releases whatever was started.
    if (FT_Init_FreeType(&_state->library) != 0 || FT_Stroker_New(_state->library, &_state->stroker) != 0)
        throw std::runtime_error("The font library could not start");
}

TextEngine::~TextEngine() = default;

bool TextEngine::HasFont(std::string_view key) const {
    return _state->table.Find(key) != nullptr;
}

void TextEngine::ShapeEveryTextInFull(bool full) {
    _state->fullShapingOnly = full;
    // The two paths share one key, so runs made by the other path would still be found.
    _state->runs.clear();
    _state->ForgetMeasures();
}

void TextEngine::AddFont(std::string key, FontFamily family) {
    _state->ForgetMeasures();
    // Only the lists of faces are dropped. Shaped runs and drawn glyphs are keyed by face id and
    // stay right for the faces they were made with.
    std::erase_if(_state->chains, [&](const auto& entry) { return std::get<0>(entry.first) == key; });
    _state->reportedFonts.erase(key);
    _state->table.Add(std::move(key), std::move(family));
}

void TextEngine::AliasFont(std::string name, std::string_view key) {
    _state->ForgetMeasures();
    std::erase_if(_state->chains, [&](const auto& entry) { return std::get<0>(entry.first) == name; });
    _state->reportedFonts.erase(name);
    _state->table.Alias(std::move(name), key);
}

const GlyphAtlas& TextEngine::Atlas() const {
    return _state->atlas;
}

void TextEngine::ForgetPageChanges() {
    _state->atlas.ForgetChanges();
}

std::size_t TextEngine::CachedRuns() const {
    return _state->runs.size();
}

// Gives the size of a text wrapped at a width, with unlimited height. Automatic sizing is measured
// at its maximum size. A text and style measured before is answered from its slot without starting
// a new layout; a different one that hashes to the same slot simply takes it over.
glm::vec2 TextEngine::Measure(std::string_view text, const TextStyle& style, float width, Keep keep) {
    auto& state = *_state;
    const std::size_t hash = MeasureHash(text, style, width);
    auto& slot = state.measured[hash % MeasuredSlots];
    if (slot.valid && slot.hash == hash && slot.width == width && slot.text == text && MeasuresAlike(slot.style, style))
        return slot.size;
    state.Begin(keep == Keep::Shaping);
    const auto& parsed = state.Parsed(text, style.richText);
    auto lines = state.Break(parsed, style, style.autoSize ? style.maxSize : style.size, {width, Unbounded});
    const glm::vec2 size{lines.width, lines.height};
    // A text that is not kept takes a slot only where it fits the room the slot has.
    if (keep == Keep::Shaping || text.size() <= slot.text.capacity()) {
        // Field by field, so that the slot's text keeps its room.
        slot.hash = hash;
        slot.valid = true;
        slot.text.assign(text);
        slot.style = style;
        slot.width = width;
        slot.size = size;
    }
    return size;
}

TextLayout TextEngine::Layout(std::string_view text, const TextStyle& style, glm::vec2 box) {
    TextLayout layout;
    Layout(text, style, box, layout);
    return layout;
}

// Fills the caller's layout, reusing the room of its lists. The steps depend on each other: the
// size is chosen first, the lines are cut at that size, lines that do not fit are removed, and
// only the remaining ones are placed and drawn.
void TextEngine::Layout(std::string_view text, const TextStyle& style, glm::vec2 box, TextLayout& layout, Keep keep) {
    auto& state = *_state;
    state.Begin(keep == Keep::Shaping);
    const auto* parsed = &state.Parsed(text, style.richText);
    layout.quads.clear();
    layout.sprites.clear();
    layout.overflows = false;
    layout.fontSize = state.ChooseSize(*parsed, style, box);
    auto lines = state.Break(*parsed, style, layout.fontSize, box);

    if (style.overflow != TextOverflow::Visible) {
        float height = 0;
        std::size_t shown = 0;
        // The first line is shown even if it is too tall. With lines of 20, a spacing of 1.5 and a
        // box 50 high, the second line ends at 50 and stays, while the third would end at 80 and
        // is cut.
        for (; shown < lines.lines.size(); ++shown) {
            float next = height + lines.lines[shown].height;
            if (shown > 0 && next > box.y + 0.01f)
                break;
            height = next + lines.lines[shown].height * (style.lineSpacing - 1);
        }
        bool cut = shown < lines.lines.size();
        lines.lines.erase(lines.lines.begin() + static_cast<std::ptrdiff_t>(shown), lines.lines.end());
        if (style.overflow == TextOverflow::Ellipsis && !lines.lines.empty()) {
            auto& last = lines.lines.back();
            // An ellipsis is needed when lines below were dropped, and also when a single line
            // runs past the right edge, as happens without wrapping.
            if (cut || last.width > box.x + 0.01f) {
                state.AddEllipsis(last, style, layout.fontSize, box.x, last.direction);
                cut = true;
            }
        }
        layout.overflows = cut;
        // Width and height are counted again, because they still include the removed lines and the
        // alignment below depends on them.
        lines.height = 0;
        lines.width = 0;
        for (std::size_t i = 0; i < lines.lines.size(); ++i) {
            lines.width = std::max(lines.width, lines.lines[i].width);
            lines.height +=
                i + 1 < lines.lines.size() ? lines.lines[i].height * style.lineSpacing : lines.lines[i].height;
        }
    }

    float top = 0;
    if (style.vertical == VerticalAlign::Middle)
        top = (box.y - lines.height) / 2;
    else if (style.vertical == VerticalAlign::Bottom)
        top = box.y - lines.height;

    // The layers are collected apart and joined at the end, so that the outline or shadow of one
    // letter cannot cover the fill of its neighbour.
    List<TextQuad> shadows(&state.arena);
    List<TextQuad> outlines(&state.arena);
    List<TextQuad> fills(&state.arena);
    float inkTop = Unbounded;
    float inkBottom = -Unbounded;
    float lineTop = top;
    for (const auto& line : lines.lines) {
        float left = 0;
        if (style.horizontal == HorizontalAlign::Center)
            left = (box.x - line.width) / 2;
        else if (style.horizontal == HorizontalAlign::Right)
            left = box.x - line.width;
        float baseline = lineTop + line.ascent;
        float stretch = 0;
        if (style.horizontal == HorizontalAlign::Justified && !line.endsParagraph && line.width < box.x) {
            // With a box of 200, a line of 170 and three spaces, each space grows by 10. A line
            // without spaces keeps its width.
            auto spaces = std::ranges::count_if(line.items, [](const Item& item) { return IsSpace(item.character); });
            if (spaces > 0)
                stretch = (box.x - line.width) / static_cast<float>(spaces);
        }
        float spread = 0;
        for (const auto& glyph : line.run.glyphs) {
            const auto& item = line.items[glyph.item];
            const auto& format = parsed->formats[item.source];
            glm::vec4 colour = format.colour.value_or(style.colour);
            float x = left + spread + glyph.x + glyph.xOffset;
            // Added after x was taken, so a space moves what follows it but not itself.
            if (IsSpace(item.character))
                spread += stretch;
            if (item.spriteSize > 0) {
                if (glyph.item >= 0 && format.sprite >= 0) {
                    const auto& sprite = parsed->sprites[format.sprite];
                    float side = item.spriteSize;
                    // The side is the full size and the start lies 0.05 of it behind the pen. With
                    // an ascent of 50 and a side of 40, the top is 18 + 20 + 4.8 = 42.8 above the
                    // baseline.
                    TextRect rect{x + side * 0.05f, baseline - item.face->ascent * 0.36f - side / 2 - side * 0.12f,
                                  side, side};
                    layout.sprites.push_back({sprite.name, sprite.atlas, sprite.index, rect, colour});
                    inkTop = std::min(inkTop, rect.y);
                    inkBottom = std::max(inkBottom, rect.y + rect.height);
                }
                continue;
            }
            auto place = [&](const GlyphImage& image, glm::vec2 offset) {
                return TextRect{x + static_cast<float>(image.left) + offset.x,
                                baseline - glyph.yOffset - static_cast<float>(image.top) + offset.y,
                                static_cast<float>(image.slot.rect.width), static_cast<float>(image.slot.rect.height)};
            };
            auto fill = state.RasteriseCharacter(item.character, *glyph.face, glyph.index, 0, 0);
            // No fill means no outline or shadow either, which leaves out spaces.
            if (fill.empty)
                continue;
            auto rect = place(fill, {});
            // Only fills and sprites count as ink, so an outline or shadow does not shift text
            // that is centred by its ink.
            inkTop = std::min(inkTop, rect.y);
            inkBottom = std::max(inkBottom, rect.y + rect.height);
            fills.push_back({fill.slot.page, fill.slot.rect, rect, colour, TextLayer::Fill});
            if (style.outlineWidth > 0) {
                // The outline colour is multiplied by the text's alpha, as is the shadow's, so
                // that all three fade together.
                auto outline =
                    state.RasteriseCharacter(item.character, *glyph.face, glyph.index, style.outlineWidth, 0);
                if (!outline.empty)
                    outlines.push_back({outline.slot.page, outline.slot.rect, place(outline, {}),
                                        style.outlineColour * glm::vec4(1, 1, 1, colour.a), TextLayer::Outline});
            }
            if (style.shadow) {
                // Uses the outline width too, so the shadow has the shape of the letter with its
                // outline.
                auto shadow = state.RasteriseCharacter(item.character, *glyph.face, glyph.index, style.outlineWidth,
                                                       std::max(style.shadow->softness, 0.0f));
                if (!shadow.empty)
                    shadows.push_back({shadow.slot.page, shadow.slot.rect, place(shadow, style.shadow->offset),
                                       style.shadow->colour * glm::vec4(1, 1, 1, colour.a), TextLayer::Shadow});
            }
        }
        lineTop += line.height * style.lineSpacing;
    }

    // Centres what is drawn rather than the line height: ink from 12 to 52 in a box 100 high moves
    // by 30 - 12 = 18. If nothing was drawn, the top is still infinite, the test fails and nothing
    // moves.
    if (style.vertical == VerticalAlign::Midline && inkTop < inkBottom) {
        float shift = (box.y - (inkBottom - inkTop)) / 2 - inkTop;
        for (auto* quads : {&shadows, &outlines, &fills})
            for (auto& quad : *quads)
                quad.destination.y += shift;
        for (auto& sprite : layout.sprites)
            sprite.destination.y += shift;
        top += shift;
    }

    // Later quads are meant to lie over earlier ones, so the order is shadows, outlines, fills.
    layout.quads.reserve(shadows.size() + outlines.size() + fills.size());
    layout.quads.insert(layout.quads.end(), shadows.begin(), shadows.end());
    layout.quads.insert(layout.quads.end(), outlines.begin(), outlines.end());
    layout.quads.insert(layout.quads.end(), fills.begin(), fills.end());
    layout.lineCount = static_cast<int>(lines.lines.size());
    float left = box.x;
    // The leftmost line start becomes the left edge of the bounds. It is negative when a centred
    // or right-aligned line is wider than the box.
    for (const auto& line : lines.lines) {
        float start = style.horizontal == HorizontalAlign::Center  ? (box.x - line.width) / 2
                      : style.horizontal == HorizontalAlign::Right ? box.x - line.width
                                                                   : 0;
        left = std::min(left, start);
    }
    layout.bounds = {lines.lines.empty() ? 0 : left, top, lines.width, lines.height};
    // Also catches text that was left visible beyond the box, which the block above does not look
    // at.
    layout.overflows |= lines.width > box.x + 0.01f || lines.height > box.y + 0.01f;
}

std::filesystem::path DefaultFontFolder() {
    std::error_code error;
    // On Linux this link names the running program, so the fonts are found beside it whatever the
    // working directory is. If it cannot be read, the working directory is used.
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : program.parent_path()) / "content" / "fonts";
}

} // namespace engine

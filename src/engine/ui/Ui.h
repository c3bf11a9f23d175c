#pragma once

#include "engine/async/Event.h"
#include "engine/input/InputEvent.h"
#include "engine/object/Service.h"
#include "engine/scene/Rect.h"
#include "engine/ui/canvas/CanvasTree.h"
#include "engine/ui/canvas/ScreenCover.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/TextStyles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Atlas;
class Renderer;
class TextEngine;
class Texture;
struct Sprite;
} // namespace engine

namespace engine::ui {

class Canvas;
struct DrawContext;

/// The UI toolkit's shared state, `Service<Ui>()`: the screen, the atlas and text engine that graphics draw from,
/// the text styles and the event system. Each frame the app lays out every canvas, then draws them.
class Ui {
public:
    Ui();
    ~Ui();
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    glm::ivec2 ScreenSize() const { return _screen; }
    void SetScreenSize(glm::ivec2 size);
    /// The part of the screen clear of notches and rounded corners; the whole screen on a desktop.
    Rect SafeArea() const;
    void SetSafeArea(std::optional<Rect> area) { _safeArea = area; }

    void SetAtlas(std::shared_ptr<Atlas> atlas) { _atlas = std::move(atlas); }
    Atlas* GetAtlas() const { return _atlas.get(); }
    /// The atlas's sprite, or none (logged once per key) when there is no atlas or no such sprite.
    std::optional<Sprite> FindSprite(std::string_view key);

    /// Answers a text's `<sprite="asset" index=N>` for the sprite assets it knows, none for the others.
    using SpriteAssetLookup = std::function<std::optional<Sprite>(std::string_view asset, int index)>;
    /// Adds a lookup; the result names it for `RemoveSpriteAssetLookup`.
    std::uint64_t AddSpriteAssetLookup(SpriteAssetLookup lookup);
    void RemoveSpriteAssetLookup(std::uint64_t id);
    /// The first answer of the lookups, latest first; none when no lookup knows the asset.
    std::optional<Sprite> FindSpriteAsset(std::string_view asset, int index) const;

    void SetTextEngine(std::shared_ptr<TextEngine> engine) { _textEngine = std::move(engine); }
    /// None until the app gives one; texts then draw nothing.
    TextEngine* GetTextEngine() const { return _textEngine.get(); }
    /// The texture of a glyph page. While the UI draws, a page that changed is uploaded once, just before the quads
    /// that sample it are sent; at other times it is uploaded at once.
    std::shared_ptr<Texture> GlyphTexture(int page);

    TextStyles& Styles() { return _styles; }
    EventSystem& Events() { return _events; }

    /// The back key (Escape) when no text field took it.
    Event<> backPressed;

    /// Fits every root canvas to the screen and lays out every layout group and size fitter.
    void Layout();
    /// Draws every canvas; overlay canvases go over camera canvases, in sorting order.
    void Draw(Renderer& renderer, glm::ivec2 target);

private:
    void DrawParticles(Node& node, DrawContext& context);
    /// Uploads the changed rows of every glyph page that has a texture.
    void UploadGlyphPages();

    glm::ivec2 _screen{1280, 720};
    std::optional<Rect> _safeArea;
    std::shared_ptr<Atlas> _atlas;
    std::shared_ptr<TextEngine> _textEngine;
    struct GlyphTextureEntry {
        std::shared_ptr<Texture> texture;
        std::uint64_t version = 0;
    };
    std::vector<GlyphTextureEntry> _glyphTextures;
    bool _drawing = false;
    std::vector<std::string> _missingSprites;
    std::vector<std::pair<std::uint64_t, SpriteAssetLookup>> _spriteAssetLookups;
    std::uint64_t _lastSpriteAssetLookup = 0;
    // Kept from frame to frame, so that laying out and drawing a screen at rest allocates nothing.
    std::vector<CanvasLayer> _layers;
    std::vector<const Node*> _masked;
    std::vector<ScreenCover::Hidden> _hidden;
    std::vector<glm::vec4> _hiddenRects;
    /// Whether a cover hid the whole screen beneath it in the last frame drawn.
    bool _covered = false;
    TextStyles _styles;
    EventSystem _events;
};

} // namespace engine::ui

namespace engine {
/// Makes the UI components known to content.
void RegisterUi();
} // namespace engine

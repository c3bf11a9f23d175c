#include "engine/ui/Ui.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Mask.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/SafeArea.h"

#include "engine/anim/particles/ParticleEmitter.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "engine/object/KeptRoom.h"
#include "engine/render/Atlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasTree.h"
#include "engine/ui/canvas/ScreenCover.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <utility>

namespace engine::ui {

Ui::Ui() = default;
Ui::~Ui() = default;

void Ui::SetScreenSize(glm::ivec2 size) {
    _screen = glm::max(size, glm::ivec2(1));
}

Rect Ui::SafeArea() const {
    return _safeArea.value_or(Rect{0, 0, static_cast<float>(_screen.x), static_cast<float>(_screen.y)});
}

std::optional<Sprite> Ui::FindSprite(std::string_view key) {
    std::optional<Sprite> sprite;
    try {
        if (_atlas)
            sprite = _atlas->Find(key);
    } catch (const AtlasError& error) {
        LogError("The sprite {} cannot be drawn: {}", key, error.what());
    }
    if (!sprite && std::ranges::find(_missingSprites, key) == _missingSprites.end()) {
        _missingSprites.emplace_back(key);
        LogError("No sprite {} in the atlas", key);
    }
    return sprite;
}

std::uint64_t Ui::AddSpriteAssetLookup(SpriteAssetLookup lookup) {
    _spriteAssetLookups.emplace_back(++_lastSpriteAssetLookup, std::move(lookup));
    return _lastSpriteAssetLookup;
}

void Ui::RemoveSpriteAssetLookup(std::uint64_t id) {
    std::erase_if(_spriteAssetLookups, [id](const auto& entry) { return entry.first == id; });
}

std::optional<Sprite> Ui::FindSpriteAsset(std::string_view asset, int index) const {
    for (auto entry = _spriteAssetLookups.rbegin(); entry != _spriteAssetLookups.rend(); ++entry)
        if (auto sprite = entry->second ? entry->second(asset, index) : std::nullopt)
            return sprite;
    return std::nullopt;
}

std::shared_ptr<Texture> Ui::GlyphTexture(int page) {
    if (!_textEngine || page < 0)
        return nullptr;
    const auto pages = _textEngine->Pages();
    const auto index = static_cast<std::size_t>(page);
    if (index >= pages.size())
        return nullptr;
    if (_glyphTextures.size() <= index)
        _glyphTextures.resize(index + 1);
    auto& entry = _glyphTextures[index];
    const auto& source = pages[index];
    if (!entry.texture) {
        engine::Image image(source.width, source.height, PixelFormat::Alpha8);
        image.pixels = source.alpha;
        entry.texture = Texture::FromImage(image);
        entry.version = source.version;
    } else if (entry.version != source.version && !_drawing) {
        UploadGlyphPages();
    }
    return entry.texture;
}

void Ui::UploadGlyphPages() {
    if (!_textEngine)
        return;
    const auto pages = _textEngine->Pages();
    for (std::size_t i = 0; i < _glyphTextures.size() && i < pages.size(); ++i) {
        auto& entry = _glyphTextures[i];
        const auto& source = pages[i];
        if (!entry.texture || entry.version == source.version)
            continue;
        // Only the rows that took glyphs, straight from the page: no copy of the whole page for each change.
        const bool band = source.changedTop < source.changedBottom;
        entry.texture->UpdateRows(source.alpha, band ? source.changedTop : 0,
                                  band ? source.changedBottom - source.changedTop : source.height);
        entry.version = source.version;
    }
    _textEngine->ForgetPageChanges();
}

void Ui::Layout() {
    KeptRoom layers(_layers);
    CanvasTree::Layers(layers.list);
    for (const auto& layer : layers.list) {
        if (layer.canvas != layer.root)
            continue;
        layer.canvas->Fit(_screen);
        if (auto node = layer.canvas->GetNode().Lock())
            LayoutRebuilder::ForceRebuild(*node);
    }
}

void Ui::DrawParticles(Node& node, DrawContext& context) {
    // Sparks go over the node's own graphics and under its children, in the same batches as the rest. Asked of every
    // node each frame, so it goes through the node's own list without making one.
    node.ForEachComponent<ParticleEmitter>([&](const ParticleEmitter& emitter) {
        if (!emitter.IsActiveAndEnabled() || emitter.Particles().empty())
            return;
        if (const auto& kept = emitter.DrawnSprite(); !kept || kept->key != emitter.SpriteName()) {
            auto sprite = FindSprite(emitter.SpriteName());
            if (!sprite)
                return;
            emitter.KeepDrawnSprite(*std::move(sprite));
        }
        emitter.Draw(context.renderer, *emitter.DrawnSprite(), context.alpha, context.transform);
    });
}

void Ui::Draw(Renderer& renderer, glm::ivec2 target) {
    KeptRoom layers(_layers);
    KeptRoom masked(_masked);
    CanvasTree::Layers(layers.list);
    // What a full-screen cover hides is not drawn: the layers beneath it, and in its own layer what comes before it.
    const ScreenCover::Start start = ScreenCover::FirstDrawn(layers.list, target);
    // The screen that a cover has just come over is drawn no more until it leaves: what this frame does not draw,
    // such as the pictures of the screen beneath, leaves the card at once rather than after its wait.
    if (start.node && !_covered)
        LetGoOfTexturesUndrawnThisFrame();
    _covered = start.node != nullptr;
    // A cover that leaves some of the screen showing hides what lies wholly inside it, in the layers beneath it and
    // in its own before it.
    KeptRoom hidden(_hidden);
    KeptRoom hiddenRects(_hiddenRects);
    ScreenCover::HiddenRects(layers.list, target, start, hidden.list);
    for (const auto& each : hidden.list)
        hiddenRects.list.push_back(each.rect);
    // The visitor's functions hold one pointer each, small enough to need no allocation.
    struct Drawing {
        Ui& ui;
        Renderer& renderer;
        std::vector<const Node*>& masked;
        /// The cover that the walk of its layer has yet to reach.
        const Node* cover = nullptr;
        /// The rectangles hidden by covers, in the order they are drawn, and the first that still hides: the first
        /// of this layer's covers that the walk has yet to reach.
        std::span<const ScreenCover::Hidden> hidden;
        std::span<const glm::vec4> hiddenRects;
        std::size_t hiding = 0;
    } drawing{*this, renderer, masked.list, nullptr, hidden.list, hiddenRects.list};
    const CanvasTree::Visitor visitor{
        .enter =
            [on = &drawing](Node& node, const NodeState& state) {
                // Only a pressed button moves what it draws: the others draw at their world matrix as it stands.
                static const glm::mat4 unmoved(1);
                DrawContext context{.renderer = on->renderer,
                                    .alpha = state.alpha,
                                    .transform = state.offset == unmoved ? state.world : state.offset * state.world,
                                    .rect = state.rect};
                if (state.alpha <= 0)
                    return false;
                if (on->hiding < on->hidden.size() && on->hidden[on->hiding].node == &node) {
                    // What comes from here on is drawn over this cover, which hides it no more.
                    on->renderer.HideWithin(on->hiddenRects.subspan(++on->hiding));
                }
                if (on->cover == &node) {
                    on->cover = nullptr;
                } else if (on->cover) {
                    // Beneath the cover: only the way down to it is walked, for the masks that clip it.
                    if (!ScreenCover::Leads(node, *on->cover))
                        return false;
                    if (const auto* mask = node.FindComponent<Mask>(); mask && mask->IsActiveAndEnabled()) {
                        on->renderer.PushMask(context.transform, state.rect.Min(), state.rect.Max());
                        on->masked.push_back(&node);
                    }
                    return true;
                }
                node.ForEachComponent<Graphic>([&](Graphic& graphic) {
                    if (graphic.IsActiveAndEnabled())
                        graphic.Draw(context);
                });
                on->ui.DrawParticles(node, context);
                if (const auto* mask = node.FindComponent<Mask>(); mask && mask->IsActiveAndEnabled()) {
                    on->renderer.PushMask(context.transform, state.rect.Min(), state.rect.Max());
                    on->masked.push_back(&node);
                }
                return true;
            },
        .leave =
            [on = &drawing](Node& node) {
                if (!on->masked.empty() && on->masked.back() == &node) {
                    on->masked.pop_back();
                    on->renderer.PopMask();
                }
            }};
    // Texts add glyphs to the pages as they are laid out; the pages go up once, before the quads that sample them.
    _drawing = true;
    renderer.SetBeforeFlush([this] { UploadGlyphPages(); });
    const ScopeGuard done([this, &renderer] {
        renderer.SetBeforeFlush({});
        _drawing = false;
    });
    for (std::size_t index = 0; index < layers.list.size(); ++index) {
        const auto& layer = layers.list[index];
        if (start.Hides(index, layer))
            continue;
        renderer.Begin(layer.root->ViewCamera(target), target);
        // The covers are listed lowest canvas first: this layer's own and those of the canvases above end the list.
        // A layer drawn into a texture is never hidden; its own covers hide nothing.
        const auto own = std::ranges::find_if(hidden.list, [index](const auto& each) { return each.layer >= index; });
        drawing.hiding = static_cast<std::size_t>(own - hidden.list.begin());
        if (!ScreenCover::IntoTexture(layer))
            renderer.HideWithin(drawing.hiddenRects.subspan(drawing.hiding));
        else
            drawing.hiding = hidden.list.size();
        masked.list.clear();
        drawing.cover = index == start.layer ? start.node : nullptr;
        CanvasTree::Walk(layer, visitor);
    }
    renderer.Flush();
}

} // namespace engine::ui

namespace engine {

void RegisterUi() {
    using namespace ui;
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<GraphicRaycaster>("GraphicRaycaster");
    RegisterComponent<CanvasGroup>("CanvasGroup");
    RegisterComponent<ui::Image>("Image");
    RegisterComponent<RawImage>("RawImage");
    RegisterComponent<Mask>("Mask");
    RegisterComponent<ScreenCover>("ScreenCover");
    RegisterComponent<Text>("Text");
    RegisterComponent<Button>("Button");
    RegisterComponent<Toggle>("Toggle");
    RegisterComponent<ToggleGroup>("ToggleGroup");
    RegisterComponent<Slider>("Slider");
    RegisterComponent<Dropdown>("Dropdown");
    RegisterComponent<InputField>("InputField");
    RegisterComponent<ScrollView>("ScrollView");
    RegisterComponent<HorizontalLayoutGroup>("HorizontalLayout");
    RegisterComponent<VerticalLayoutGroup>("VerticalLayout");
    RegisterComponent<GridLayoutGroup>("GridLayout");
    RegisterComponent<LayoutElement>("LayoutElement");
    RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
    RegisterComponent<SafeArea>("SafeArea");
}

} // namespace engine

/*
 * Shows one domino tile: its setters store skin, tint, mark and end glows, its coroutines move and
 * turn the node by tweens, and Draw builds the picture from that state. Nothing drawn is kept
 * between frames except the glow sprite, so a changed field shows at the next draw. SetSkins
 * belongs before Initialize, because Initialize looks up the material for the tile while SetSkins
 * merely stores the controller and listens for later changes. Durations, heights and colours come
 * from Settings, which falls back to shared defaults.
 */
#include "zuviva/screen/tiles/GameplayTileView.h"

#include "assets/skins/TileSkinsController.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "zuviva/screen/tiles/TileAnimations.h"
#include "zuviva/screen/tiles/TileMark.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace zuviva {
namespace {

// Built on first use and shared by the views that have no settings of their own.
const TileViewSettings& DefaultSettings() {
    static const TileViewSettings settings;
    return settings;
}

} // namespace

engine::Task<> AwaitTween(engine::Tween tween, engine::CancellationToken token) {
    // Held in a local so that the registration lasts as long as the await below; the lambda keeps
    // its own handle to the tween.
    auto registration = token.Register([tween]() mutable { tween.Kill(); });
    co_await tween;
}

// Gives the signed turn in degrees, above -180 and up to 180. From 350 to 10 the remainder is
// -340, and adding 360 gives 20. A half turn comes out as 180 whichever way it was asked for.
float ShortestAngle(float from, float to) {
    float delta = std::fmod(to - from, 360.0F);
    if (delta <= -180)
        delta += 360;
    else if (delta > 180)
        delta -= 360;
    return delta;
}

const TileViewSettings& GameplayTileView::Settings() const {
    return _settings ? *_settings : DefaultSettings();
}

void GameplayTileView::SetSkins(std::shared_ptr<TileSkinsController> skins) {
    _skins = std::move(skins);
    // The flag keeps a repeated call from adding a second subscription.
    if (_skins && !_subscribed) {
        _subscribed = true;
        _skins->Model()->TileSkinMaterialChanged.Subscribe(*this, [this] { UpdateSkin(); });
    }
}

void GameplayTileView::Initialize(const TileViewInitializationDetails& details) {
    // Stored first, since UpdateSkin picks the material by this tile.
    _tile = details.Tile;
    UpdateSkin();
    SetMark(details.EnableMark);
    if (auto animations = Animations())
        animations->Initialize(engine::Ref<GameplayTileView>::From(*this));
}

// Holds the one factory for marks. It is empty until someone assigns it through the returned
// reference, and until then SetMark can reuse marks but makes none.
TileMark::Maker& TileMark::MakerForTiles() {
    static Maker maker;
    return maker;
}

void GameplayTileView::SetMark(bool marked) {
    auto node = GetNode();
    if (!node)
        return;
    engine::Ref<TileMark> mark = node->GetComponent<TileMark>();
    if (!marked) {
        // Switched off but left on the node, so that the next marking finds it again.
        if (auto existing = mark.Lock())
            existing->SetEnabled(false);
        return;
    }
    if (!mark && TileMark::MakerForTiles())
        mark = TileMark::MakerForTiles()(*node);
    if (!mark)
        return;
    mark->SetEnabled(true);
    // Enable and Disable reach a mark only while it is shown, so one that was made or switched on
    // later has to catch up with the tile's state here.
    if (_isEnabled)
        mark->SetToEnabledView();
    else
        mark->SetToDisabledView();
}

void GameplayTileView::SwitchMark(bool marked) {
    auto node = GetNode();
    if (!node)
        return;
    auto current = Mark();
    // A mark that is disabled or not shown counts as no mark in this comparison.
    if (static_cast<bool>(current) == marked)
        return;
    if (marked) {
        SetMark(true);
        // Read again, because the mark may only just have been made or enabled.
        current = Mark();
    }
    if (auto mark = current.Lock())
        std::ignore = mark->SetView(marked);
}

// Gives the mark only while it is enabled and shown. Code that needs the component in any state,
// as SetMark and Draw do, asks the node instead.
engine::Ref<TileMark> GameplayTileView::Mark() const {
    auto node = GetNode();
    engine::Ref<TileMark> mark = node ? node->GetComponent<TileMark>() : engine::Ref<TileMark>();
    return mark && mark->Enabled() && mark->IsShown() ? mark : engine::Ref<TileMark>();
}

engine::Ref<TileAnimations> GameplayTileView::Animations() const {
    auto node = GetNode();
    return node ? engine::Ref<TileAnimations>(node->GetComponent<TileAnimations>()) : engine::Ref<TileAnimations>{};
}

// Falls back to the view's own node, so the result is empty only when the view has no node.
engine::Ref<engine::Node> GameplayTileView::Body() const {
    auto node = GetNode();
    if (!node)
        return {};
    auto body = node->FindChild(BODY);
    return body ? body : node;
}

// Without skins the material stays as it was, and Draw falls back to a plain box if there is none.
void GameplayTileView::UpdateSkin() {
    if (_skins)
        _material = _skins->GetMaterialForTile(_tile);
}

engine::Task<> GameplayTileView::Rotate(TileRotation rotation, bool shouldAnimate, engine::CancellationToken token) {
    // Chosen before the node turns, since the choice compares the new rotation with the current
    // angle.
    const TileRotationSettings settings = GetTileRotationSettings(rotation, _tile.IsJoker());
    _rotation = rotation;
    auto node = GetNode();
    // The enum's value is itself the angle in degrees about Z.
    const glm::vec3 target{0, 0, static_cast<float>(rotation)};
    if (!shouldAnimate || settings.RotationDuration <= 0) {
        node->SetLocalEulerAngles(target);
        co_return;
    }
    auto tween = engine::Tweens::Rotate(node, target, engine::Seconds(settings.RotationDuration));
    tween.SetEase(settings.RotationEase);
    co_await AwaitTween(tween, token);
}

TileRotationSettings GameplayTileView::GetTileRotationSettings(TileRotation newRotation, bool isJoker) const {
    const TileViewSettings& settings = Settings();
    auto node = GetNode();
    const float current = node ? node->LocalEulerAngles().z : 0;
    // Holds for a joker's quarter turn in the positive direction: 0 to 90 gives 90 and passes,
    // while 90 to 0 gives -90 and takes the regular settings. The tolerance absorbs rounding in
    // the angle read back from the node.
    if (isJoker && std::abs(ShortestAngle(current, static_cast<float>(newRotation)) - 90) < 0.01F) {
        const bool toHorizontal = !zuviva::IsVertical(newRotation);
        return toHorizontal ? settings.JokerTileRotationSettingsVerticalToHorizontal
                            : settings.JokerTileRotationSettingsHorizontalToVertical;
    }
    return settings.RegularTileRotationSettings;
}

engine::Task<> GameplayTileView::MoveToAsync(glm::vec3 position, TileMoveToBoardSettings settings,
                                             engine::CancellationToken token) {
    auto node = GetNode();
    const engine::Seconds duration(settings.MoveToBoardDurationInSeconds);
    // Without a duration the tile is put in place at once and no tween is made.
    if (duration.count() <= 0) {
        node->SetWorldPosition(position);
        co_return;
    }
    // One tween per axis, because Z has an easing of its own while X and Y share theirs.
    auto x = engine::Tweens::MoveAxis(node, engine::Axis::X, position.x, duration);
    auto y = engine::Tweens::MoveAxis(node, engine::Axis::Y, position.y, duration);
    auto z = engine::Tweens::MoveAxis(node, engine::Axis::Z, position.z, duration);
    x.SetEase(settings.MoveToBoardEasingXY);
    y.SetEase(settings.MoveToBoardEasingXY);
    z.SetEase(settings.MoveToBoardEasingZ);
    // The three have to be killed together: with one left running, a cancelled move would still
    // drag the tile along that axis.
    auto registration = token.Register([x, y, z]() mutable {
        x.Kill();
        y.Kill();
        z.Kill();
    });
    co_await x;
    co_await y;
    co_await z;
}

engine::Task<> GameplayTileView::PlayRaiseTileTween() {
    const TileViewSettings& settings = Settings();
    auto node = GetNode();
    // The target is relative to the present height, so two raises without a return between them
    // add up.
    auto tween = engine::Tweens::MoveLocalAxis(node, engine::Axis::Y,
                                               node->LocalPosition().y + settings.HeightToRaiseWhenPressed,
                                               engine::Seconds(settings.RaiseTweenDuration));
    tween.SetEase(settings.RaiseTweenEase);
    co_await tween;
}

engine::Task<> GameplayTileView::PlayReturnTileToHandTween() {
    const TileViewSettings& settings = Settings();
    auto node = GetNode();
    // Has to come before the height is read. The return is relative too, and a tile caught
    // half-way up would be sent half a raise below its place in the hand.
    engine::Tweens::Kill(*node, true);
    auto tween = engine::Tweens::MoveLocalAxis(node, engine::Axis::Y,
                                               node->LocalPosition().y - settings.HeightToRaiseWhenPressed,
                                               engine::Seconds(settings.BackToHandTweenDuration));
    tween.SetEase(settings.BackToHandTweenEase);
    co_await tween;
}

// Look and touch are separate: with false the tile looks enabled while its collider stays off.
void GameplayTileView::Enable(bool shouldEnableCollider) {
    _colliderEnabled = shouldEnableCollider;
    _tint = glm::vec4(1);
    _isEnabled = true;
    if (auto mark = Mark().Lock())
        mark->SetToEnabledView();
}

void GameplayTileView::Disable() {
    _colliderEnabled = false;
    _tint = Settings().DisabledTileColor;
    _isEnabled = false;
    // Enable does not bring this glow back; it has to be set again.
    _fitGlow = false;
    if (auto mark = Mark().Lock())
        mark->SetToDisabledView();
}

glm::vec3 GameplayTileView::RendererSize() const {
    glm::vec3 size = Size * GetNode()->LocalScale();
    // Body may return the node itself. Its scale must not count twice then, or a scale of 2 would
    // come out as 4.
    if (const engine::Ref<engine::Node> body = Body(); body && body.Get() != GetNode().Get())
        size *= body->LocalScale();
    return size;
}

engine::BoxCollider GameplayTileView::Collider() const {
    // The size is left unscaled because the matrix already carries the node's scale. The box
    // follows the node, not its body child, and is returned whether or not the collider is
    // enabled.
    return {.transform = GetNode()->WorldMatrix(), .centre = glm::vec3(0), .size = Size};
}

glm::vec3 GameplayTileView::HeadPosition() const {
    // The head lies towards local +Y and the tail towards -Y, as in Draw.
    return GetNode()->TransformPoint({0, Size.y / 2, 0});
}

glm::vec3 GameplayTileView::TailPosition() const {
    return GetNode()->TransformPoint({0, -Size.y / 2, 0});
}

// On a reversed parent the ends change places, so a TAIL match lights _head. Sides other than
// these two give null, and the caller then lights nothing.
GameplayTileView::EndGlow* GameplayTileView::GetHighlight(const ZuvivaNode& parentNode, TileSide matchType) {
    switch (matchType) {
    case TileSide::TAIL:
        return parentNode.IsReversed() ? &_head : &_tail;
    case TileSide::HEAD:
        return parentNode.IsReversed() ? &_tail : &_head;
    default:
        return nullptr;
    }
}

void GameplayTileView::Light(EndGlow& glow, bool isPrimary, HighlightType type) {
    const TileHighlightSettings& settings = Settings().TileHighlightSettings;
    glow.active = true;
    glow.colour = settings.GetHighlightColorByType(type);
    // Replaces the alpha of the chosen colour, so opacity depends on isPrimary alone.
    glow.colour.a = isPrimary ? settings.MaxOpacity : settings.MinOpacity;
    glow.scale = isPrimary ? settings.MaxScale : settings.MinScale;
}

void GameplayTileView::LightBoth(bool isPrimary, HighlightType type) {
    Light(_head, isPrimary, type);
    Light(_tail, isPrimary, type);
}

void GameplayTileView::HighlightForMatch(const ZuvivaNode& parentNode, TileSide matchType, bool isPrimary,
                                         bool isScoreGiven) {
    const HighlightType type = isScoreGiven ? HighlightType::Green : HighlightType::Yellow;
    const auto lightFacing = [&] {
        if (EndGlow* glow = GetHighlight(parentNode, matchType))
            Light(*glow, isPrimary, type);
    };
    // Tested before the double case below, which would light both ends however many children the
    // spinner has.
    if (parentNode.IsSpinner()) {
        const int children = parentNode.GetNumOfChildren();
        if (parentNode.Type() == ZuvivaNodeType::SPINNER_ROOT) {
            // Both ends light with 0 or 1 children, the matching end with 2 or 3, and neither with
            // 4 or more.
            if (children < 2)
                LightBoth(isPrimary, type);
            else if (children < 4)
                lightFacing();
        } else if (parentNode.Type() == ZuvivaNodeType::SPINNER) {
            if (children == 0)
                LightBoth(isPrimary, type);
            else
                lightFacing();
        }
        return;
    }
    // Both halves of a double carry the same pips, so either end fits and the side is ignored.
    if (_tile.IsDouble())
        LightBoth(isPrimary, type);
    else
        lightFacing();
}

void GameplayTileView::SetHighlight(TileSide side, bool isPrimary, HighlightType type) {
    // A side other than HEAD lights the tail here, where GetHighlight would give nothing.
    Light(side == TileSide::HEAD ? _head : _tail, isPrimary, type);
}

void GameplayTileView::SetHighlight(TileSide side, bool isPrimary, bool isScoreGiven) {
    SetHighlight(side, isPrimary, isScoreGiven ? HighlightType::Green : HighlightType::Yellow);
}

void GameplayTileView::DisableHighlight() {
    // Colour and scale may stay behind, since Light writes them again before a glow is next drawn.
    _tail.active = false;
    _head.active = false;
}

void GameplayTileView::Draw(engine::Renderer& renderer) const {
    auto node = GetNode();
    if (!node || !node->ActiveInHierarchy())
        return;
    glm::mat4 world = Body()->WorldMatrix();
    // Turned over, the face looks away from every camera of the screen: the other side of the box is drawn as its
    // back.
    const bool facingAway = glm::vec3(world * glm::vec4(0, 0, 1, 0)).z < 0;
    // A half turn about Y brings the box's textured front round to the camera, where the back
    // picture is then drawn.
    if (facingAway)
        world = glm::rotate(world, glm::pi<float>(), glm::vec3(0, 1, 0));
    const bool showBack = ShowBack || facingAway;
    const float top = Size.z / 2;

    if (_fitGlow && !showBack) {
        // Searched for on first need and then kept; while none is found, the search repeats at
        // each draw.
        if (!_fitGlowSprite)
            _fitGlowSprite = engine::Service<engine::ui::Ui>().FindSprite(FIT_GLOW_SPRITE);
        if (_fitGlowSprite) {
            // Behind the tile, breathing slowly; the picture's margin is the light that shows around the tile.
            const float breath = 0.8F + 0.2F * std::sin(static_cast<float>(engine::Time::Realtime().count()) * 4.5F);
            // The breath runs between 0.6 and 1.0, about once in 1.4 s. The sprite lies 0.01
            // inside the tile's rear side, so the tile covers its middle.
            const glm::mat4 behind = glm::translate(world, {0, 0, -Size.z / 2 + 0.01F});
            // About 1.87 times the tile's half width and 1.47 times its half height. Size comes
            // first in each product, which keeps 112 / 60 from being divided as integers.
            const glm::vec2 half{Size.x / 2 * 112 / 60, Size.y / 2 * 176 / 120};
            renderer.DrawSprite(*_fitGlowSprite, behind, -half, half,
                                {.colour = glm::vec4(1, 1, 1, breath), .depth = true});
        }
    }

    // A lit end shows as a coloured rim around that half, a plate just under the tile.
    for (const auto& [glow, y] : {std::pair{&_head, Size.y / 4}, std::pair{&_tail, -Size.y / 4}}) {
        if (!glow->active)
            continue;
        // The scale comes last and so works about the plate's own centre. At a scale of 1 the
        // plate spans -0.55 to -0.05 of the thickness, well behind the face at 0.5, and the added
        // 0.16 leaves a rim of 0.08 on each side.
        const glm::mat4 at = glm::scale(glm::translate(world, {0, y * 1.06F, -Size.z * 0.3F}), glow->scale);
        renderer.DrawBox({.centre = glm::vec3(0), .size = {Size.x + 0.16F, Size.y / 2 + 0.16F, Size.z * 0.5F}}, at,
                         {.colour = glow->colour});
    }

    const TileSkinMaterial* material = _material.get();
    // Pointed at, not copied: a copy of the picture's key for every tile would allocate every frame.
    const std::optional<engine::Sprite>* faceSprite = !material  ? nullptr
                                                      : showBack ? &material->back
                                                                 : &material->face;
    const glm::vec4 tint = _tint * (material ? material->tint : glm::vec4(1));
    engine::Material box{.colour = glm::vec4(0.99F, 0.965F, 0.9F, 1) * tint};
    if (faceSprite && *faceSprite) {
        // The face picture carries its own drawn thickness below the face; the box's sides stand for it here.
        const engine::Sprite& face = **faceSprite;
        // Maps a point of a 64 by 130 grid, counted from the top left, into the sprite's part of
        // its texture. V runs the other way: yDown 0 gives uvMax.y and 130 gives uvMin.y.
        const auto at = [&](float x, float yDown) {
            return glm::vec2(face.uvMin.x + (face.uvMax.x - face.uvMin.x) * x / 64,
                             face.uvMax.y + (face.uvMin.y - face.uvMax.y) * yDown / 130);
        };
        box.texture = face.texture;
        // Takes columns 2 to 62 and rows 2 to 122, which leaves out the strip at the bottom. For a
        // sprite that fills its texture this corner is about (0.03, 0.06).
        box.uvMin = at(2, 122);
        box.uvMax = at(62, 2);
    }
    renderer.DrawBox({.centre = glm::vec3(0), .size = Size}, world, box);
    // Asked of the node, not through Mark(), which would leave out a mark that is enabled but not
    // shown.
    if (!showBack)
        if (auto mark = node->GetComponent<TileMark>().Lock(); mark && mark->Enabled())
            mark->Draw(renderer, world, Size);
    if (!material || showBack)
        return;

    // The halves are printed on the face: depth tested like it, so that a whole board of tiles takes a few calls.
    const engine::SpriteStyle style{.colour = _tint, .depth = true};
    for (const auto& [pips, y] : {std::pair{_tile.Head(), Size.y / 4}, std::pair{_tile.Tail(), -Size.y / 4}}) {
        // Lifted 0.002 off the face, as at equal depth the two would flicker through each other.
        const glm::mat4 half = glm::translate(world, {0, y, top + 0.002F});
        // Comes before the range test, so a wildcard needs no entry among the numbered halves.
        // Without a joker picture it is treated like any other value.
        if (pips == WILDCARD_PIP && material->joker) {
            const engine::Sprite& joker = *material->joker;
            // The head takes rows 2 to 62 of the joker picture and the tail rows 62 to 122, so the
            // two halves join into one image.
            const float fromTop = y > 0 ? 2.0F : 62.0F;
            const auto at = [&](float x, float yDown) {
                return glm::vec2(joker.uvMin.x + (joker.uvMax.x - joker.uvMin.x) * x / 64,
                                 joker.uvMax.y + (joker.uvMin.y - joker.uvMax.y) * yDown / 130);
            };
            const engine::Sprite part{.texture = joker.texture, .uvMin = at(2, fromTop + 60), .uvMax = at(62, fromTop)};
            renderer.DrawSprite(part, half, {-0.5F, -0.5F}, {0.5F, 0.5F}, style);
            continue;
        }
        // Leaves the half blank and keeps such values away from the indexed lookups below.
        if (pips < 0 || pips > HIGHEST_PIP)
            continue;
        if (const auto& picture = material->halves.at(pips)) {
            renderer.DrawSprite(*picture, half, {-0.5F, -0.5F}, {0.5F, 0.5F}, style);
        } else if (material->pip) {
            for (const glm::vec2 dot : TILE_DOT_PATTERNS.at(pips)) {
                // A zero entry is an empty slot, so a pattern may hold fewer dots than it has room
                // for.
                if (dot == glm::vec2(0))
                    continue;
                // Turns a point of a 60 by 60 square with Y down into the unit square about the
                // half's centre: (30, 30) becomes (0, 0), and (15, 15) becomes (-0.25, 0.25), up
                // and to the left.
                const glm::vec2 centre{(dot.x - 30) / 60, (30 - dot.y) / 60};
                renderer.DrawSprite(*material->pip, glm::translate(half, glm::vec3(centre, 0)), {-0.12F, -0.12F},
                                    {0.12F, 0.12F}, style);
            }
        }
    }
}

glm::vec4 TileHighlightSettings::GetHighlightColorByType(HighlightType type) const {
    switch (type) {
    case HighlightType::Green:
        return GivenScoreHighlightColor;
    case HighlightType::Yellow:
        return NonGivenScoreHighlightColor;
    case HighlightType::White:
        return SuperTilePipSelectionHighlight;
    default:
        // Other types give black; Light then puts its own alpha in place of this one.
        return {0, 0, 0, 1};
    }
}

} // namespace zuviva

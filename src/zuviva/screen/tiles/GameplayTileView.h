#pragma once

#include "assets/skins/TileSkinMaterial.h"
#include "engine/anim/tween/Tween.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/render/camera/Ray.h"
#include "engine/scene/Component.h"
#include "zuviva/match/model/board/BoardHighlights.h"
#include "zuviva/match/model/board/Orientation.h"
#include "zuviva/match/model/board/ZuvivaNode.h"
#include "zuviva/screen/tiles/TileViewSettings.h"

#include <memory>
#include <optional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Renderer;
}

namespace zuviva {

class TileAnimations;
class TileMark;
class TileSkinsController;

/// What a tile view is asked to show.
struct TileViewInitializationDetails {
    ZuvivaTile Tile{0, 0};
    /// Shows a feature's mark when the tile carries one.
    bool EnableMark = false;
};

/// One domino on the gameplay screen, in the hand, in flight or on the board: a tile with thickness that shows its
/// pips in the current skin, turns and flies, lights its ends where a tile can be laid, and greys out when it
/// cannot be played. Its node's local space has the tile upright, head on top, one unit wide and two long. The
/// tile is drawn at its body, a child that its clips move, so that they play over the node's own flights and turns.
class GameplayTileView final : public engine::Component {
public:
    /// Width, length and thickness, in board units.
    static constexpr glm::vec3 Size{1, 2, 0.34F};
    /// The name of the child that is drawn.
    static constexpr const char* BODY = "Body";
    static constexpr const char* FIT_GLOW_SPRITE = "zuviva/screen/fit_glow";

    /// The look of one lit end.
    struct EndGlow {
        bool active = false;
        glm::vec4 colour{1};
        glm::vec3 scale{1};
    };

    void SetSettings(std::shared_ptr<const TileViewSettings> settings) { _settings = std::move(settings); }
    const TileViewSettings& Settings() const;
    /// The skins that dress the tile; without, it wears whatever `SetMaterial` gave.
    void SetSkins(std::shared_ptr<TileSkinsController> skins);

    void Initialize(const TileViewInitializationDetails& details);
    /// Shows or takes off the tile's mark at once, in the look of the tile's state.
    void SetMark(bool marked);
    /// Grows the tile's mark in or shrinks it away; a mark already as asked is left alone.
    void SwitchMark(bool marked);
    /// The mark the tile wears, none without one.
    engine::Ref<TileMark> Mark() const;
    /// Takes the material of the current skin, or the joker's.
    void UpdateSkin();
    void SetMaterial(TileSkinMaterialPtr material) { _material = std::move(material); }
    const TileSkinMaterialPtr& Material() const { return _material; }

    const ZuvivaTile& Tile() const { return _tile; }
    TileRotation Rotation() const { return _rotation; }
    bool IsVertical() const { return zuviva::IsVertical(_rotation); }
    Directions MatchDirection = Directions::None;
    /// Face down, as the opponent's tiles are. A tile turned over so that its face looks away shows its back too.
    bool ShowBack = false;
    /// The clips of this tile; none for a tile made without them.
    engine::Ref<TileAnimations> Animations() const;
    /// The child that the clips move, or the tile's own node when it has none.
    engine::Ref<engine::Node> Body() const;
    /// The box the tile is drawn as, upright and unturned: `Size` as its node and its body scale it.
    glm::vec3 RendererSize() const;

    /// Sets `Rotation` at once and turns by the shortest way, or jumps. Cancelling leaves the turn where it is.
    engine::Task<> Rotate(TileRotation rotation, bool shouldAnimate, engine::CancellationToken token = {});
    /// The joker's own settings for a turn of a quarter to the left, the regular ones for any other.
    TileRotationSettings GetTileRotationSettings(TileRotation newRotation, bool isJoker) const;
    /// Flies to a world position, across the table and towards it on their own eases.
    engine::Task<> MoveToAsync(glm::vec3 position, TileMoveToBoardSettings settings,
                               engine::CancellationToken token = {});

    engine::Task<> PlayRaiseTileTween();
    /// Ends a lift that is still running at its top first, so the tile comes back to where it started.
    engine::Task<> PlayReturnTileToHandTween();

    void Enable(bool shouldEnableCollider);
    /// Greys the tile out, and puts out its fit glow.
    void Disable();
    /// A soft gold light around the tile, for a hand tile that fits the board now; the tile itself stays put.
    void SetFitGlow(bool glowing) { _fitGlow = glowing; }
    bool FitGlow() const { return _fitGlow; }
    bool IsEnabled() const { return _isEnabled; }
    bool ColliderEnabled() const { return _colliderEnabled; }
    void SetColliderEnabled(bool enabled) { _colliderEnabled = enabled; }
    /// In world space.
    engine::BoxCollider Collider() const;
    glm::vec4 Tint() const { return _tint; }

    glm::vec3 HeadPosition() const;
    glm::vec3 TailPosition() const;

    /// Lights the ends of this board tile that a tile laid on `matchType` of `parentNode`, this tile's node, would
    /// touch. A spinner lights both ends until its arms fill up.
    void HighlightForMatch(const ZuvivaNode& parentNode, TileSide matchType, bool isPrimary, bool isScoreGiven);
    void SetHighlight(TileSide side, bool isPrimary, HighlightType type);
    void SetHighlight(TileSide side, bool isPrimary, bool isScoreGiven);
    void DisableHighlight();
    const EndGlow& HeadGlow() const { return _head; }
    const EndGlow& TailGlow() const { return _tail; }

    /// Draws the tile through whatever camera the renderer has begun.
    void Draw(engine::Renderer& renderer) const;

private:
    /// The head glow or the tail glow that faces a child laid on `matchType`; none for any other side.
    EndGlow* GetHighlight(const ZuvivaNode& parentNode, TileSide matchType);
    void Light(EndGlow& glow, bool isPrimary, HighlightType type);
    void LightBoth(bool isPrimary, HighlightType type);

    std::shared_ptr<const TileViewSettings> _settings;
    std::shared_ptr<TileSkinsController> _skins;
    TileSkinMaterialPtr _material;
    ZuvivaTile _tile{0, 0};
    TileRotation _rotation = TileRotation::Vertical;
    bool _isEnabled = false;
    bool _colliderEnabled = true;
    glm::vec4 _tint{1};
    EndGlow _head;
    EndGlow _tail;
    bool _subscribed = false;
    bool _fitGlow = false;
    /// Looked up the first time the tile glows.
    mutable std::optional<engine::Sprite> _fitGlowSprite;
};

/// The shortest signed turn, in degrees within (-180, 180], from one angle to another.
float ShortestAngle(float from, float to);

/// Awaits a tween that the token kills where it stands, which ends the wait cancelled.
engine::Task<> AwaitTween(engine::Tween tween, engine::CancellationToken token);

} // namespace zuviva

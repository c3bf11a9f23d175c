#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/tollmere/controllers/TollmereContracts.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Animator;
class Node;
namespace ui {
class Image;
}
} // namespace engine

namespace zuviva {

/// Makes a template of the controller's skin under `parent`, with the skin's pictures and the host handed to it;
/// none for an empty name or without a skin.
engine::Ref<engine::Node> InstantiateTollmereSkinTemplate(ITollmereController& controller, const std::string& name,
                                                          const engine::Ref<engine::Node>& parent);

/// The ring of tiles in the board world: made from the skin's tiles template, each tile dressed with the
/// decoration of its goods, and played as the piece passes and lands.
class TollmereBoardView : public engine::Component, public ITollmereLoungeModule, public IBoardView {
public:
    static constexpr const char* ANIMATION_PASSED = "passed";
    static constexpr const char* ANIMATION_LAND = "land";
    static constexpr const char* ANIMATION_GO_OFF = "go off";
    static constexpr const char* ANIMATION_GO_AWAIT_DELIVERY = "go await delivery";
    static constexpr const char* ANIMATION_OFF = "off";
    static constexpr const char* ANIMATION_DOUBLE_IDLE = "double idle";
    static constexpr const char* PARAMETER_DOUBLE = "double";

    static void Describe(engine::ComponentDescription<TollmereBoardView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    void UpdateView();

    engine::Ref<engine::Node> GetTile(int tileId) override;
    int TilesAmount() override;
    void OnTileSkip(int tileId) override;
    engine::Task<> OnTileLand(int tileId, eTileType tileType) override;
    engine::Ref<engine::Animator> GetTileGoodsAnimator(int tileId) override;
    engine::Task<> TileGoodsActivationRoutine(int tileId) override;

    /// The tile's own animator: the first on its anchor or above it.
    engine::Ref<engine::Animator> TileAnimator(int tileId) const;
    std::size_t PendingGoBursts() const { return _onPostMove.size(); }

protected:
    void OnUpdate(float deltaSeconds) override;
    void OnDestroyed() override;

private:
    void BuildBoard();
    void UpdateTileGoodsPrefabs();
    void SetDoubleHighlight(bool on, bool playIdle);
    engine::Task<> DoubleHighlightWave();

    float _waitBeforeDoubleEffect = 0.25F;
    float _waitBetweenDoubleEffect = 0.04F;
    engine::Ref<ITollmereController> _iTollmere;
    std::vector<engine::Ref<engine::Animator>> _tilesInstances;
    std::vector<engine::Ref<engine::Node>> _decorations;
    std::vector<engine::Ref<engine::Node>> _tilesObjects;
    engine::Ref<engine::Node> _tilesRoot;
    std::vector<std::function<void()>> _onPostMove;
    bool _built = false;
    /// A highlight asked for before the tiles' animators had started: on, and whether to play its idle state.
    std::optional<std::pair<bool, bool>> _pendingHighlight;
};

/// The player's piece: it walks tile by tile, slides over a banana and jumps through a teleport, and shows what it
/// won over its head.
class TollmerePlayerCharacterView : public engine::Component, public ITollmereLoungeModule, public ICharacter {
public:
    static void Describe(engine::ComponentDescription<TollmerePlayerCharacterView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    void UpdateView();
    engine::Task<> MoveCharacter(int tileId, eMoveType moveType) override;
    engine::Task<> OnTileGoodsReceived() override;
    void StopMoving() override;
    void AnimationEventPlayReceiveGoodsSound();

    int lastTileId() const { return _lastTileId; }

private:
    engine::Task<> PlaceAfterAFrame();
    engine::Task<> WalkTo(int tileId);
    engine::Task<> SlideTo(int tileId);
    engine::Task<> TeleportTo(int tileId);
    glm::vec3 StandingPlace(int tileId) const;
    std::shared_ptr<IBoardView> Board() const;
    void PlaySound(std::string_view name) const;
    void SetAvatar();

    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::Node> _goodsContainer;
    engine::Ref<engine::ui::Image> _userImage;
    engine::Ref<engine::Node> _avatarContainer;
    engine::Ref<engine::Animator> _goodsAnim;
    float _goodsDeliveryDuration = 0.5F;
    float _regularSingleTileWalkDuration = 0.3F;
    engine::Curve _walkEase{{{0, 0}, {1, 1}}};
    float _waitBeforeBanana = 0.2F;
    float _bananaWalkDuration = 0.6F;
    engine::Curve _bananaEase{{{0, 0}, {1, 1}}};
    glm::vec3 _offsetFromTilePosition{0, 0.3F, 0};
    float _waitBeforeCharacterStartTeleport = 0.5F;
    float _waitBeforeCharacterEndTeleport = 0.5F;
    int _lastTileId = 0;
    engine::Ref<ITollmereController> _iTollmere;
    /// Cancelled by `StopMoving`, and then made afresh for the moves to come.
    std::shared_ptr<engine::CancellationSource> _moves = std::make_shared<engine::CancellationSource>();
};

/// The die thrown over the board: shown while it rolls, turned to the face of the value the server rolled.
class TollmereDiceRollerView : public engine::Component, public ITollmereLoungeModule, public ITollmereDiceRoller {
public:
    static constexpr int DICE_DISPLAY_SORT_ORDER = 999;
    static constexpr const char* ANIMATION_ROLL = "roll";
    static constexpr const char* ANIMATION_EMPTY = "empty";

    static void Describe(engine::ComponentDescription<TollmereDiceRollerView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    engine::Task<> RollDiceRoutine(int dice1, bool isInPrison) override;
    void PlayDiceSound();

    /// The turn of the die's inner object that shows `value` on top; none for a value that is not a face.
    static std::optional<glm::vec3> FaceRotation(int value);

private:
    engine::Ref<engine::Node> _diceDisplay;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::Node> _dice1CodeRotation;
    float _waitDurationAfterRollDiceEnded = 0.3F;
    engine::Ref<ITollmereController> _iTollmere;
};

/// The flat die's stand-in for the turn of its inner object: a UI node turned edge-on would draw nothing, so the
/// turn is kept here and the die shows the picture of the face that the turn brings up.
class TollmereDieFaces : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TollmereDieFaces>& description);

    /// Local Euler angles in degrees, as a 3D die's inner object would take them.
    void SetTurn(glm::vec3 degrees);
    glm::quat Turn() const { return _turn; }
    /// The face on top, 1 to 6; none for a turn that brings no face up.
    std::optional<int> ShownFace() const;

private:
    engine::Ref<engine::ui::Image> _face;
    std::string _spritePrefix = "features/tollmere/board/die/face_";
    glm::quat _turn{1, 0, 0, 0};
};

} // namespace zuviva

#pragma once

#include "engine/anim/tween/Tween.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/albums/models/CollectiblesModel.h"

#include <optional>

namespace engine {
class Animator;
class Node;
namespace ui {
class Button;
class CanvasGroup;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class CollectiblesController;
class CollectiblesView;

/// The album's first-pack tutorial: for a player who holds packs and no card yet, it shows the welcome page, then
/// darkens all but the packs button, then singles out one pack, and after its opening closes with a finish button.
/// It stores nothing: each new album screen decides again from the album whether it runs.
class CollectiblesFtue final : public engine::Component {
public:
    /// The drawing orders that lift the packs button and the pack above the dark layer.
    static constexpr int PACKS_BUTTON_ORDER = 21;
    static constexpr int PACK_ORDER = 22;

    enum class Act { Off, WelcomeWait, Welcome, One, Two, Opening, Three };

    static void Describe(engine::ComponentDescription<CollectiblesFtue>& description);

    /// Whether an album calls for the tutorial: no card held, a pack to open, every set taking part, not ended.
    static bool ShouldRun(const CollectiblesAlbumModel& album);

    void Init(engine::Ref<CollectiblesView> screen, engine::Ref<CollectiblesController> controller);
    void OpenInfo();
    void PlayActOne();
    void PlayActTwo();
    void CloseStage2();
    void PlayActThree();
    void FinishFtue();
    /// Ends the tutorial at once, as a failed pack opening does.
    void ResetFtue();
    Act act() const { return _act; }

private:
    engine::Task<> Ftue_OpenInfo();
    engine::Task<> Ftue_ActOne();
    engine::Task<> Ftue_ActTwo();
    engine::Task<> Ftue_ActThree();
    void StartRoutine(engine::Task<> (CollectiblesFtue::*routine)());
    void StopRoutine();
    void Fade(float alpha, float seconds);
    void Lift(const engine::Ref<engine::Node>& node, bool lifted, int order);
    void Play(std::string_view state);
    void Listen(std::optional<engine::SubscriptionId>& slot, engine::Event<>& event, void (CollectiblesFtue::*then)());
    void StopListening();

    engine::Ref<engine::ui::CanvasGroup> _darkness;
    engine::Ref<engine::Node> _act1;
    engine::Ref<engine::Node> _act2;
    engine::Ref<engine::Node> _act3;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::ui::Button> _finishButton;
    engine::Ref<engine::ui::Text> _txtFirstPack;
    engine::Ref<engine::ui::Text> _text2;
    engine::Ref<engine::ui::Text> _text3;
    engine::Ref<engine::ui::Text> _inventoryDescriptionText;

    engine::Ref<CollectiblesView> _collectiblesView;
    engine::Ref<engine::Node> _packBtn;
    engine::Tween _tween;
    int _routineRun = 0;
    Act _act = Act::Off;
    std::optional<engine::SubscriptionId> _infoClosed;
    std::optional<engine::SubscriptionId> _packsTap;
    std::optional<engine::SubscriptionId> _openStart;
    std::optional<engine::SubscriptionId> _openComplete;
};

void RegisterAlbumTutorial();

} // namespace zuviva

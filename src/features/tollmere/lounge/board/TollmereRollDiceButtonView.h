#pragma once

#include "common/frame/Ticker.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/PointerHandlers.h"
#include "features/tollmere/controllers/TollmereContracts.h"

#include <string>

namespace engine {
class Animator;
class Node;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

/// The lounge's roll button: a tap rolls once, a press held for a second switches on auto-roll, which rolls again
/// at the end of every turn until something stops it. It counts the rolls left and shows the buy mark at none.
class TollmereRollDiceButtonView : public engine::Component,
                                   public ITollmereLoungeModule,
                                   public IRollButton,
                                   public engine::ui::PointerDownHandler,
                                   public engine::ui::PointerUpHandler {
public:
    static constexpr const char* ANIMATION_NAME_AWARD_DICE = "award";

    static void Describe(engine::ComponentDescription<TollmereRollDiceButtonView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    engine::Ref<engine::Node> transform() const override { return GetNode(); }
    void SetFtueHand(bool isActive) override;
    void OnPointerDown(engine::ui::PointerData& data) override;
    void OnPointerUp(engine::ui::PointerData& data) override;

    void UpdateDiceAmount(bool animate);
    void RollButtonOnClick();

    bool isAutoRoll() const { return _isAutoRoll; }
    bool isHolding() const { return _isHolding; }
    /// Rolls on screen: the tutorial's promised rolls are not shown until its award.
    int ShownCount() const;

    engine::Task<> HoldRoutine(int run, engine::CancellationToken alive);
    engine::Task<> FtueAwardRoutine(int awarded);

private:
    void PressEnd();
    void ForwardToButton(engine::ui::PointerData& data, bool down);
    void SwitchAutoRollOff();
    void OnTurnEnd();
    void SetButtonSprite(bool autoRoll);

    engine::Ref<engine::ui::Text> _diceAmount;
    engine::Ref<engine::ui::Button> _rollButton;
    engine::Ref<engine::ui::Image> _autoFillImage;
    engine::Ref<engine::Node> _buyIcon;
    std::string _regularRollSprite;
    std::string _autoRollSprite;
    float _timeUntilClickIsInvalid = 0.25F;
    float _waitUntilStartShowingFill = 0.2F;
    float _timeUntilAutoRoll = 1.0F;
    engine::Ref<engine::Node> _ftueHand;
    engine::Ref<engine::Animator> _diceAwardAnim;
    engine::Ref<engine::ui::Text> _ftueAwardedAmount;
    engine::Ref<ITollmereController> _iTollmere;

    float _currentHeldTime = 0;
    RoutineHandle _holdCoro;
    int _prevDiceAmount = 0;
    bool _isHolding = false;
    bool _isAutoRoll = false;
    /// Counts the presses, so that a hold's routine knows when its press has ended.
    int _holdRun = 0;
};

} // namespace zuviva

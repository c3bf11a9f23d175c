#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/graphics/Image.h"
#include "slots/SlotStructureClass.h"
#include "slots/SlotsAPIManager.h"
#include "slots/game/SlotGameFields.h"
#include "slots/game/SlotRoutine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class AudioSource;
class Node;
namespace ui {
class InputField;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva::slots {

class SlotRealScript;
class SlotsFooterManager;
class SpinButtonScript;

/// The slot game on the root of a machine's "GamePrefab": it opens the machine with its service, takes the bet,
/// runs a spin from the press through the reels' stops to the lines it won, and keeps the balance that the game
/// shows. The three-reel machine (`Slots_3`) may stop a reel between two symbols; the others always stop on three
/// symbols per reel, and the five-reel machine (`Slots_5`) adds free spins, a stop press and the big win.
class SlotGameManager : public engine::Component, public SlotServiceListener {
public:
    static void Describe(engine::ComponentDescription<SlotGameManager>& description);

    /// The pause between one reel's stop and the next, until a stop press makes it none.
    static constexpr float DefaultStopPause = 0.35F;
    /// The time between the starts of two reels.
    static constexpr float ReelStartGap = 0.15F;
    /// A win of this many bets shows the big win on the five-reel machine.
    static constexpr int BigWinBets = 10;

    GameEnum SlotGame() const override { return gameEnum; }
    void OnSlotGameInit(const InitThreeReelsSlotClass& InitData) override;
    void OnSlotSpin(const SpinThreeReelsSlotClass& SpinData) override;
    void OnInitFailed(int FailReason) override;
    void OnSlotSpinFailed(int FailReason) override;

    /// A press of the spin or maximum-bet button; on the five-reel machine also the press that stops the reels.
    void StartSlots(bool IsAutoSpin);
    /// A press while the five-reel machine spins on its own: the reels still turning stop without pause.
    void StopReelInAutospin();
    void PlayButtonSound();
    void PlayRunSound(bool TurnTo);
    void PlayWinSound();
    /// The last reel has reached full speed.
    void StopSlots();
    /// The last reel has stopped: the spin's result is shown.
    void SlotStopped();
    void ShowError(int ReasonInt);
    void BalanceUpdated(std::int64_t NewBalance);
    void ChangeVolume(float VolumeFloat);
    void TurnOffScoreLines();
    void SetBetAfterSpin();
    void OnBackButtonClick();
    void OnPayTableButtonClick();
    void HidePayTable();
    /// The sprite of a symbol code; empty for a code the machine does not have.
    std::string SpriteByName(std::string_view SpriteName) const;
    void MakeSlotItems();

    /// True while the pay table is not shown.
    bool CanRunSlots() const;
    bool IsThreeReel() const { return gameEnum == GameEnum::Slots_3; }
    bool IsFiveReel() const { return gameEnum == GameEnum::Slots_5; }
    bool IsInitialised() const { return InitialisedData && !InitialisedData->initThreeReelsSlot.bLt.empty(); }
    const std::vector<int>& Bets() const;
    std::int64_t SelectedBet() const;
    /// Whether the last five-reel spin leaves a free spin that follows on its own.
    bool FreeSpinFollows() const { return !IsThreeReel() && IsFreeSpinAvailable; }
    bool IsBigWinShown() const;
    /// What the spin's result text shows.
    std::string PaylineText() const;
    std::string TotalText() const;
    /// Counts every spin that started, so that a display knows when a new one has begun.
    int SpinNumber() const { return _spinNumber; }
    /// The token shown in `DebugText` when no host gave one: its first and last characters only.
    static std::string MaskedToken(std::string_view token);

    GameEnum gameEnum = GameEnum::Slots_3;
    int SelectedBetIndex = 0;
    bool AutoSpin = false;
    bool IsSpinning = false;
    bool isAlreadyButtonDisable = false;
    bool IsFreeSpinAvailable = false;
    std::int64_t MyCoinBalance = 0;
    /// An inactive symbol item inside the game, copied for every symbol on a strip.
    engine::Ref<engine::Node> SlotItemPrefab;
    engine::Ref<engine::Node> ScoreLinesParent;
    std::string WinSound;
    std::string SpinRunSound;
    std::string SpinEndSound;
    std::optional<InitThreeReelsSlotClass> InitialisedData;
    SpinThreeReelsSlotClass SpinData;
    float DefaultWaitTime = DefaultStopPause;
    std::vector<std::string> AllImagesName;
    std::vector<engine::ui::SpriteKey> AllReelItemImages;
    std::vector<int> AllScoreLineScores;
    std::vector<RealValueClass> AnswerReelValues;
    std::vector<WinLineElements> WinLineSequense;
    std::vector<engine::Ref<SlotRealScript>> AllReelClasses;
    std::vector<engine::Ref<engine::ui::Text>> PayTableMultiplierTexts;
    engine::Ref<engine::Node> PayTableGameObject;
    engine::Ref<engine::Node> BigWinGameObject;
    engine::Ref<engine::ui::Text> BigWinText;
    engine::Ref<SpinButtonScript> SpinButton;
    /// The token of a run without a host.
    std::string AccessToken;
    engine::Ref<engine::ui::Text> PaylineResultText;
    engine::Ref<engine::ui::Text> TotalResultText;
    engine::Ref<engine::ui::InputField> DebugText;
    bool CheckBool1 = false;
    bool CheckBool2 = false;
    std::int64_t TempFinalBalance = 0;
    int TotalPayOut = 0;
    bool _activePaytable = false;

protected:
    void OnEnabled() override;
    void OnStart() override;
    void OnUpdate(float deltaSeconds) override;
    void OnDisabled() override;

private:
    void CheckIfCanStop();
    void SetLoadingCover(bool shown);
    engine::Ref<engine::Node> LoadingCover() const;
    engine::Ref<SlotsFooterManager> Footer() const;
    engine::Ref<SlotsAPIManager> Api() const;
    engine::Ref<engine::AudioSource> Source(std::size_t index) const;
    /// The token of the host, else the one in `DebugText`.
    std::string StartToken() const;
    void SetPayline(std::string text);
    void SetTotal(std::string text, bool withBackground);
    void ShowLine(std::size_t line, bool shown);
    /// The win animation of `line` on every reel.
    void AnimateLine(std::size_t line);
    void TrackSpin();

    engine::Task<> StartMove(engine::CancellationToken token);
    engine::Task<> ShowScoreLines(engine::CancellationToken token);
    engine::Task<> ShowTotalWin(int Totalwin, engine::CancellationToken token);
    engine::Task<> ShowWinCountOnLoop(engine::CancellationToken token);
    engine::Task<> ShowBigWin(int WinAmount, engine::CancellationToken token);
    engine::Task<> DelayForSpinAgain(engine::CancellationToken token);
    /// Logs a spin reply whose balance is not the one this game counted on, as after a spin given up on.
    void NoteUnexpectedBalance(const SpinThreeReelsSlot& spin);

    SlotRoutine _reelStart;
    SlotRoutine _display;
    SlotRoutine AmountIncrementCor;
    SlotRoutine _loop;
    SlotRoutine _bigWin;
    SlotRoutine _spinAgain;
    int _spinNumber = 0;
    /// The bet of the spin on its way, given back when it fails.
    std::int64_t _betInFlight = 0;
    /// The balance that the reply of the spin on its way should carry, less the spin's payout.
    std::int64_t _balanceAfterBet = 0;
    /// A spin ended without a reply, so the service may yet have settled it.
    bool _spinGivenUp = false;
    std::string _shownToken;
    engine::SubscriptionId _balanceSubscription = 0;
    engine::SubscriptionId _volumeSubscription = 0;
    engine::SubscriptionId _backSubscription = 0;
};

} // namespace zuviva::slots

namespace engine {
template <>
struct EnumNames<zuviva::slots::GameEnum> {
    using GameEnum = zuviva::slots::GameEnum;
    static constexpr std::array values{std::pair{"Slots_3", GameEnum::Slots_3}, std::pair{"Slots_5", GameEnum::Slots_5},
                                       std::pair{"BlackJack", GameEnum::BlackJack},
                                       std::pair{"Roulette", GameEnum::Roulette}};
};
} // namespace engine

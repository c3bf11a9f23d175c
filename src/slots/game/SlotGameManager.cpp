/*
 * Runs one slot machine from loading to payout. OnStart requests the machine's data, and
 * OnSlotGameInit or OnInitFailed lifts the loading cover. StartSlots takes the bet off the shown
 * balance, sets the reels moving and posts the request. CheckIfCanStop waits for both the reply,
 * through OnSlotSpin, and StopSlots before giving the reels their symbols. SlotStopped then starts
 * ShowScoreLines, which updates the balance, shows the wins and schedules a possible next spin.
 * Displays that can outlast their spin compare _spinNumber to notice that a newer one has begun.
 */
#include "slots/game/SlotGameManager.h"

#include "common/format/NumberFormat.h"
#include "engine/anim/animator/Animator.h"
#include "engine/async/Waits.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/text/Text.h"
#include "slots/ModularClass.h"
#include "slots/SlotGameEvents.h"
#include "slots/SlotsAttribution.h"
#include "slots/game/SlotRealScript.h"
#include "slots/game/SlotsFooterManager.h"
#include "slots/game/SpinButtonScript.h"

#include <fmt/format.h>

#include <algorithm>

namespace zuviva::slots {
namespace {

std::string Amount(std::int64_t value) {
    return NumberFormat::FormatLong(static_cast<double>(value), -1);
}

} // namespace

void SlotGameManager::Describe(engine::ComponentDescription<SlotGameManager>& description) {
    using Self = SlotGameManager;
    // These strings are the names content uses, so unusual spellings such as WinLineSequense are
    // part of the content format and can't be corrected here alone.
    description.Field("gameEnum", &Self::gameEnum)
        .Required("SlotItemPrefab", &Self::SlotItemPrefab)
        .Required("ScoreLinesParent", &Self::ScoreLinesParent)
        .Field("WinSound", &Self::WinSound)
        .Field("SpinRunSound", &Self::SpinRunSound)
        .Field("SpinEndSound", &Self::SpinEndSound)
        .Field("DefaultWaitTime", &Self::DefaultWaitTime)
        .Required("AllImagesName", &Self::AllImagesName)
        .Required("AllReelItemImages", &Self::AllReelItemImages)
        .Required("WinLineSequense", &Self::WinLineSequense)
        .Required("AllReelClasses", &Self::AllReelClasses)
        .Field("PayTableMultiplierTexts", &Self::PayTableMultiplierTexts)
        .Field("PayTableGameObject", &Self::PayTableGameObject)
        .Field("BigWinGameObject", &Self::BigWinGameObject)
        .Field("BigWinText", &Self::BigWinText)
        .Required("SpinButton", &Self::SpinButton)
        .Field("AccessToken", &Self::AccessToken)
        .Required("PaylineResultText", &Self::PaylineResultText)
        .Required("TotalResultText", &Self::TotalResultText)
        .Field("DebugText", &Self::DebugText)
        .Action("OnBackButtonClick", &Self::OnBackButtonClick)
        .Action("OnPayTableButtonClick", &Self::OnPayTableButtonClick)
        .Action("HidePayTable", &Self::HidePayTable);
}

void SlotGameManager::OnEnabled() {
    _balanceSubscription =
        SlotGameEvents::UpdateBalance.Subscribe(*this, [this](std::int64_t balance) { BalanceUpdated(balance); });
    _volumeSubscription = SlotGameEvents::UpdateVolume.Subscribe(*this, [this](float volume) { ChangeVolume(volume); });
    // A back press matters here only while the pay table is open, which is when CanRunSlots is
    // false; otherwise this handler ignores it.
    _backSubscription = engine::Service<engine::ui::Ui>().backPressed.Subscribe(*this, [this] {
        if (!CanRunSlots())
            HidePayTable();
    });
}

void SlotGameManager::OnDisabled() {
    SlotGameEvents::UpdateBalance.Unsubscribe(_balanceSubscription);
    SlotGameEvents::UpdateVolume.Unsubscribe(_volumeSubscription);
    engine::Service<engine::ui::Ui>().backPressed.Unsubscribe(_backSubscription);
    // The routines capture this object and go on across frames, so all six are stopped here along
    // with the three subscriptions.
    for (auto* routine : {&_reelStart, &_display, &AmountIncrementCor, &_loop, &_bigWin, &_spinAgain})
        routine->Stop();
}

void SlotGameManager::OnStart() {
    InitialisedData.reset();
    AllScoreLineScores.clear();
    AnswerReelValues.assign(AllReelClasses.size(), RealValueClass{});
    // The cover stays up and the button refuses touches until the machine's data arrives or fails
    // to; OnSlotGameInit and OnInitFailed each undo both.
    SetLoadingCover(true);
    if (auto bigWin = BigWinGameObject.Lock())
        bigWin->SetActive(false);
    TurnOffScoreLines();
    if (auto button = SpinButton.Lock())
        button->SetTouchEnabled(false);
    // This must come before StartToken below, which compares the field's text with _shownToken to
    // tell a typed token from the mask.
    if (!ModularClass::_Inst()) {
        // A run without a host: the tester may type another token, and the one given is never shown whole.
        _shownToken = MaskedToken(AccessToken);
        if (auto field = DebugText.Lock()) {
            field->GetNode()->SetActive(true);
            field->SetText(_shownToken);
        }
    }
    if (auto api = Api().Lock())
        api->InitSlots3(StartToken());
    else
        engine::LogWarning("The slot game {} has no SlotsAPIManager", GetNode()->Name());
    SlotGameEvents::GameLoaded.Raise();
}

// Keeps the first and last two characters and the length: ten characters "abcdefghij" become
// "ab******ij". With fewer than eight, those four would give away too much of the token, so only
// stars are returned.
std::string SlotGameManager::MaskedToken(std::string_view token) {
    if (token.size() < 8)
        return std::string(token.size(), '*');
    return std::string(token.substr(0, 2)) + std::string(token.size() - 4, '*') +
           std::string(token.substr(token.size() - 2));
}

// The host's token comes first. Without a host, text typed into the debug field replaces
// AccessToken, but the untouched mask does not count as typed. It is read anew on each request, so
// a token typed after a failed start is used by the next SPIN press.
std::string SlotGameManager::StartToken() const {
    if (auto host = ModularClass::_Inst().Lock())
        return host->AccessToken;
    auto field = DebugText.Lock();
    if (!field || field->Value() == _shownToken)
        return AccessToken;
    return field->Value();
}

void SlotGameManager::OnUpdate(float) {
    // Comparing the state once per update reports the pay table's opening and closing whichever
    // way it was shown or hidden, and raises the event only on a change.
    const bool shown = !CanRunSlots();
    if (shown != _activePaytable) {
        _activePaytable = shown;
        SlotGameEvents::onPaytableToggle.Raise(shown);
    }
}

bool SlotGameManager::CanRunSlots() const {
    auto table = PayTableGameObject.Lock();
    // A machine without a pay table counts as one whose table is closed.
    return !table || !table->ActiveInHierarchy();
}

void SlotGameManager::OnPayTableButtonClick() {
    if (IsSpinning)
        return;
    PlayButtonSound();
    if (auto table = PayTableGameObject.Lock())
        table->SetActive(true);
}

void SlotGameManager::HidePayTable() {
    // The panel is the third ancestor of the first multiplier text when the table has any.
    engine::Ref<engine::Node> panel = PayTableGameObject;
    if (!PayTableMultiplierTexts.empty())
        if (auto text = PayTableMultiplierTexts.front().Lock()) {
            auto node = text->GetNode().Lock();
            for (int i = 0; node && i < 3; ++i)
                node = node->Parent().Lock();
            // If the climb runs out of ancestors before the third step, node is null and the panel
            // remains PayTableGameObject.
            if (node)
                panel = node;
        }
    if (auto node = panel.Lock())
        node->SetActive(false);
}

engine::Ref<engine::Node> SlotGameManager::LoadingCover() const {
    auto node = GetNode().Lock();
    // The cover is found by position, as the last child of the game's node; a child added after it
    // in content would be shown and hidden in its place.
    return node && node->ChildCount() > 0 ? node->Child(node->ChildCount() - 1) : engine::Ref<engine::Node>{};
}

void SlotGameManager::SetLoadingCover(bool shown) {
    if (auto cover = LoadingCover().Lock())
        cover->SetActive(shown);
}

engine::Ref<SlotsFooterManager> SlotGameManager::Footer() const {
    return GetNode()->GetComponentInChildren<SlotsFooterManager>(true);
}

engine::Ref<SlotsAPIManager> SlotGameManager::Api() const {
    return GetNode()->GetComponent<SlotsAPIManager>();
}

engine::Ref<engine::AudioSource> SlotGameManager::Source(std::size_t index) const {
    // Sources are told apart by their order on the node: index 0 plays the run and win sounds,
    // index 1 the button sound. An index past the end gives an empty reference, and the callers
    // then play nothing.
    auto sources = GetNode()->GetComponents<engine::AudioSource>();
    return index < sources.size() ? sources[index] : engine::Ref<engine::AudioSource>{};
}

const std::vector<int>& SlotGameManager::Bets() const {
    // The function returns a reference, so the empty case needs a list that outlives the call.
    // Otherwise the reference points into InitialisedData and must not be kept across its reset or
    // replacement.
    static const std::vector<int> none;
    return InitialisedData ? InitialisedData->initThreeReelsSlot.bLt : none;
}

std::int64_t SlotGameManager::SelectedBet() const {
    const auto& bets = Bets();
    if (bets.empty())
        return 0;
    // The clamp keeps a stale index inside the list: with four bets, index 9 picks the last one
    // and -1 the first. An empty list has returned 0 already, as its upper bound would be -1.
    return bets[static_cast<std::size_t>(std::clamp(SelectedBetIndex, 0, static_cast<int>(bets.size()) - 1))];
}

std::string SlotGameManager::SpriteByName(std::string_view SpriteName) const {
    // The two lists are matched by position, so the name at index i belongs to the image at index
    // i; entries beyond the shorter list are ignored.
    for (std::size_t i = 0; i < AllImagesName.size() && i < AllReelItemImages.size(); ++i)
        if (AllImagesName[i] == SpriteName)
            return AllReelItemImages[i].name;
    return {};
}

void SlotGameManager::MakeSlotItems() {
    for (const auto& reel : AllReelClasses)
        if (auto live = reel.Lock())
            live->MakeItems();
}

void SlotGameManager::SetPayline(std::string text) {
    if (auto label = PaylineResultText.Lock())
        label->SetText(std::move(text));
}

std::string SlotGameManager::PaylineText() const {
    auto label = PaylineResultText.Lock();
    return label ? label->Value() : std::string();
}

std::string SlotGameManager::TotalText() const {
    auto label = TotalResultText.Lock();
    return label ? label->Value() : std::string();
}

void SlotGameManager::SetTotal(std::string text, bool withBackground) {
    auto label = TotalResultText.Lock();
    if (!label)
        return;
    label->SetText(std::move(text));
    // The label's first child is taken to be its background, so another child placed before it in
    // content would be toggled instead.
    if (label->GetNode()->ChildCount() > 0)
        if (auto background = label->GetNode()->Child(0).Lock())
            background->SetActive(withBackground);
}

bool SlotGameManager::IsBigWinShown() const {
    auto node = BigWinGameObject.Lock();
    return node && node->ActiveSelf();
}

void SlotGameManager::PlayButtonSound() {
    if (auto source = Source(1).Lock()) {
        if (source->IsPlaying())
            source->Stop();
        source->Play();
    }
}

void SlotGameManager::PlayWinSound() {
    if (auto source = Source(0).Lock()) {
        source->Stop();
        source->SetClip(engine::Service<engine::AudioMixer>().Clip(WinSound));
        // The run sound plays on this same source with looping on, so looping is switched off for
        // the win clip to play just once.
        source->SetLoop(false);
        source->Play();
    }
}

void SlotGameManager::PlayRunSound(bool TurnTo) {
    auto source = Source(0).Lock();
    if (!source)
        return;
    if (TurnTo) {
        source->SetClip(engine::Service<engine::AudioMixer>().Clip(SpinRunSound));
        source->SetLoop(true);
        source->Play();
    } else {
        source->Stop();
        source->SetLoop(false);
    }
}

void SlotGameManager::ChangeVolume(float VolumeFloat) {
    for (auto& source : GetNode()->GetComponents<engine::AudioSource>())
        if (auto live = source.Lock())
            live->SetVolume(VolumeFloat);
    for (const auto& reel : AllReelClasses)
        if (auto live = reel.Lock())
            if (auto source = live->GetNode()->GetComponent<engine::AudioSource>().Lock())
                source->SetVolume(VolumeFloat);
}

void SlotGameManager::BalanceUpdated(std::int64_t NewBalance) {
    MyCoinBalance = NewBalance;
    SetBetAfterSpin();
}

void SlotGameManager::TurnOffScoreLines() {
    if (auto parent = ScoreLinesParent.Lock())
        for (const auto& line : parent->Children())
            line->SetActive(false);
}

void SlotGameManager::ShowLine(std::size_t line, bool shown) {
    auto parent = ScoreLinesParent.Lock();
    if (parent && line < parent->ChildCount())
        if (auto node = parent->Child(line).Lock())
            node->SetActive(shown);
}

void SlotGameManager::AnimateLine(std::size_t line) {
    if (line >= WinLineSequense.size())
        return;
    // Entry k is the position on reel k: a line of 0, 1, 2 animates position 0 on the first reel,
    // 1 on the second and 2 on the third. Reels beyond the shorter list are left alone.
    const auto& positions = WinLineSequense[line].ItemIndex;
    for (std::size_t k = 0; k < AllReelClasses.size() && k < positions.size(); ++k)
        if (auto reel = AllReelClasses[k].Lock())
            reel->ShowWinItemAnimation(static_cast<int>(line), positions[k]);
}

void SlotGameManager::SetBetAfterSpin() {
    const auto& bets = Bets();
    for (int i = std::min(SelectedBetIndex, static_cast<int>(bets.size()) - 1); i >= 1; --i)
        if (bets[static_cast<std::size_t>(i)] < TempFinalBalance) {
            SelectedBetIndex = i;
            break;
        }
    if (auto footer = Footer().Lock())
        footer->SetValues();
}

void SlotGameManager::OnBackButtonClick() {
    // Leaving is refused during a spin, whose result is still to be shown. Otherwise GameClosed is
    // raised while the node still exists, and the node is destroyed afterwards.
    if (IsSpinning)
        return;
    SlotGameEvents::GameClosed.Raise();
    GetNode()->Destroy();
}

void SlotGameManager::OnSlotGameInit(const InitThreeReelsSlotClass& InitData) {
    const auto& machine = InitData.initThreeReelsSlot;
    // A machine without bets is treated as a failed start. The clamp of the starting index below
    // relies on this, since it needs at least one bet for a valid upper bound.
    if (machine.bLt.empty()) {
        engine::LogError("The slot machine {} offers no bets", GetNode()->Name());
        OnInitFailed(NetworkFailure);
        return;
    }
    if (!ModularClass::_Inst())
        if (auto field = DebugText.Lock())
            field->GetNode()->SetActive(false);
    SetPayline("");
    MakeSlotItems();
    if (auto button = SpinButton.Lock())
        button->SetButtonActive(true, AutoSpin, false);
    InitialisedData = InitData;
    MyCoinBalance = machine.cBe;
    TempFinalBalance = machine.cBe;
    // The service's index is forced into the list: 7 with five bets becomes 4.
    SelectedBetIndex = std::clamp(machine.iTIx, 0, static_cast<int>(machine.bLt.size()) - 1);
    if (auto footer = Footer().Lock()) {
        footer->SetValues();
        footer->SetAllButtons(true);
        footer->SetValues();
    }
    SetLoadingCover(false);
    if (auto button = SpinButton.Lock())
        button->SetTouchEnabled(true);
    SlotGameEvents::GameInitialised.Raise();
}

void SlotGameManager::OnInitFailed(int FailReason) {
    // The machine stays on screen with its error, as a machine with its strips and a SPIN that asks again.
    MakeSlotItems();
    if (auto button = SpinButton.Lock()) {
        button->SetButtonActive(true, false, false);
        button->SetTouchEnabled(true);
    }
    SetLoadingCover(false);
    // With no data held, IsInitialised fails at the next press, and StartSlots then asks for the
    // machine again instead of spinning.
    InitialisedData.reset();
    ShowError(FailReason);
}

void SlotGameManager::ShowError(int ReasonInt) {
    // This reason alone also ends auto-spin and raises InsufficientBalance; other reasons only put
    // their text on the payline.
    if (ReasonInt == 1001) {
        AutoSpin = false;
        if (auto button = SpinButton.Lock())
            button->SetButtonActive(true, false, false);
        SlotGameEvents::InsufficientBalance.Raise(SelectedBet(), MyCoinBalance);
    }
    const std::string text(SlotErrorText(ReasonInt));
    engine::LogInfo("Slot error {}: {}", ReasonInt, text);
    SetPayline(text);
}

void SlotGameManager::StartSlots(bool IsAutoSpin) {
    auto button = SpinButton.Lock();
    // On a machine that is not three-reel, a press during a spin whose reply has arrived asks for
    // a quicker stop: it sets DefaultWaitTime to 0 and starts nothing. OnSlotSpin sets
    // isForceFullyStop, so an earlier press does not get in here.
    if (!IsThreeReel() && IsSpinning && button && button->isForceFullyStop && !isAlreadyButtonDisable) {
        DefaultWaitTime = 0;
        button->SetButtonActive(false, false, false);
        return;
    }
    if (!IsInitialised()) {
        SetLoadingCover(true);
        if (auto api = Api().Lock())
            api->InitSlots3(StartToken());
        AutoSpin = false;
        if (button)
            button->SetButtonActive(false, false, false);
        return;
    }
    AutoSpin = IsAutoSpin;
    const std::int64_t bet = SelectedBet();
    // A free spin plays at the stake of the spin that won it and costs nothing, whatever the balance now.
    const bool free = FreeSpinFollows();
    // A bet equal to the balance is allowed: 50 coins cover a bet of 50, 49 do not.
    if (!free && MyCoinBalance < bet) {
        AutoSpin = false;
        if (button)
            button->SetButtonActive(true, false, false);
        // An auto-spin that ran out of coins leaves the footer as its spins had it: it takes presses again, so that
        // a bet the balance allows can be chosen.
        if (!IsSpinning)
            if (auto footer = Footer().Lock()) {
                footer->SetAllButtons(true);
                footer->SetValues();
            }
        SlotGameEvents::InsufficientBalance.Raise(bet, MyCoinBalance);
        return;
    }
    if (button)
        button->SetButtonActive(false, AutoSpin, false);
    // A press during a spin gets this far only to change AutoSpin and the button; the running spin
    // carries on and no second request is sent.
    if (IsSpinning)
        return;
    // The new number tells displays left over from the last spin to finish, so it changes before
    // any label or line is reset for this one.
    ++_spinNumber;
    SetPayline("");
    // The count-up must stop before the total is cleared, or its next frame would write the old
    // win back.
    AmountIncrementCor.Stop();
    SetTotal("", false);
    if (auto footer = Footer().Lock())
        footer->SetAllButtons(false);
    IsSpinning = true;
    // Only the reply of this spin makes a press stop it, so that each reply of a free-spin run is read.
    if (button)
        button->isForceFullyStop = false;
    _reelStart.Start(*this, [this](engine::CancellationToken token) { return StartMove(token); });
    TrackSpin();
    // All is ready before the request goes, since a request that cannot be sent fails at once.
    _betInFlight = free ? 0 : bet;
    // The bet leaves the shown balance at once and is remembered in _betInFlight until OnSlotSpin
    // clears it or OnSlotSpinFailed gives it back. With 1000 coins and a bet of 50, the balance
    // shows 950; a free spin leaves it at 1000.
    MyCoinBalance -= _betInFlight;
    _balanceAfterBet = MyCoinBalance;
    CheckBool1 = false;
    CheckBool2 = false;
    TurnOffScoreLines();
    PlayRunSound(true);
    SlotGameEvents::TransactionStarted.Raise(bet);
    if (auto api = Api().Lock())
        (void)api->PostSlotSpin(static_cast<int>(bet));
    else
        engine::LogWarning("The slot game {} has no SlotsAPIManager", GetNode()->Name());
}

void SlotGameManager::TrackSpin() {
    SlotsAttribution::TrackIncrementalEvent("SlotSpins", 1, {20, 50});
    // The highest bet is the last in the list. Its index is compared only when the list has
    // entries, because an empty list would give -1.
    if (!Bets().empty() && SelectedBetIndex == static_cast<int>(Bets().size()) - 1)
        SlotsAttribution::TrackOneTimeEvent("SlotMaxBet");
}

void SlotGameManager::StopReelInAutospin() {
    if (!IsSpinning)
        return;
    // Tells OnSlotSpin to leave the button as it is set here; the reply then clears the flag
    // instead of switching the button again.
    isAlreadyButtonDisable = true;
    DefaultWaitTime = 0;
    if (auto button = SpinButton.Lock())
        button->SetButtonActive(false, false, false);
}

engine::Task<> SlotGameManager::StartMove(engine::CancellationToken token) {
    for (const auto& reel : AllReelClasses) {
        if (auto live = reel.Lock())
            live->StartSlotMove();
        // The wait staggers the reels, so reel k starts k times ReelStartGap after the first. A
        // failed spin cancels the routine here, before the remaining reels start.
        co_await engine::Delay(engine::Seconds{ReelStartGap}, token);
    }
}

void SlotGameManager::OnSlotSpin(const SpinThreeReelsSlotClass& reply) {
    const auto& spin = reply.spinThreeReelsSlot;
    // A reel shows three symbols, so three reels need at least 9 and five need 15.
    if (spin.sRt.size() < 3 * AllReelClasses.size()) {
        // The service has settled the spin, so its balance stands; the reels have nothing to stop on.
        engine::LogError("A slot spin's reply holds {} symbols for {} reels", spin.sRt.size(), AllReelClasses.size());
        NoteUnexpectedBalance(spin);
        // Cleared before OnSlotSpinFailed runs, so that it finds nothing to refund and the
        // service's balance is not raised by a bet already settled.
        _betInFlight = 0;
        MyCoinBalance = spin.cBe;
        TempFinalBalance = spin.cBe;
        OnSlotSpinFailed(NetworkFailure);
        return;
    }
    NoteUnexpectedBalance(spin);
    SpinData = reply;
    AnswerReelValues.assign(AllReelClasses.size(), RealValueClass{});
    // Symbols arrive reel by reel: indexes 0 to 2 go to the first reel, and index 7 goes to the
    // third, as 7 / 3 is 2. Extra symbols are dropped.
    for (std::size_t i = 0; i < spin.sRt.size() && i / 3 < AnswerReelValues.size(); ++i)
        AnswerReelValues[i / 3].ReelValues.push_back(spin.sRt[i]);
    TotalPayOut = spin.tPt;
    AllScoreLineScores = spin.lPts;
    // The new balance waits here and MyCoinBalance stays as it is until ShowScoreLines, so the
    // coins don't reveal a win before the reels have stopped.
    TempFinalBalance = spin.cBe;
    _betInFlight = 0;
    // Set only after the answer is stored, since CheckIfCanStop may pass it to the reels straight
    // away.
    CheckBool2 = true;
    CheckIfCanStop();
    auto button = SpinButton.Lock();
    if (!IsThreeReel() && button && !button->isForceFullyStop) {
        IsFreeSpinAvailable = spin.fSLt >= 1;
        if (isAlreadyButtonDisable)
            isAlreadyButtonDisable = false;
        else
            button->SetButtonActive(false, false, spin.fSLt < 1);
        button->isForceFullyStop = true;
    }
}

void SlotGameManager::NoteUnexpectedBalance(const SpinThreeReelsSlot& spin) {
    // Only a log check, which changes no balance: after a bet of 50 from 1000 coins,
    // _balanceAfterBet is 950, and a payout of 200 should bring the service to 1150.
    const std::int64_t expected = _balanceAfterBet + spin.tPt;
    if (spin.cBe != expected)
        engine::LogWarning("The slot service counts {} coins where this game counted {}{}; the game shows the "
                           "service's balance",
                           spin.cBe, expected,
                           _spinGivenUp ? ": a spin given up on for want of a reply was settled after all" : "");
    _spinGivenUp = false;
}

void SlotGameManager::StopSlots() {
    CheckBool1 = true;
    CheckIfCanStop();
}

void SlotGameManager::CheckIfCanStop() {
    // The reply and StopSlots may come in either order; whichever is second gets past this line.
    // Both flags are then cleared, so the pair sets off one stop and the next spin has to collect
    // both again.
    if (!CheckBool1 || !CheckBool2 || AllReelClasses.empty())
        return;
    CheckBool1 = false;
    CheckBool2 = false;
    // All reels receive their symbols before the first is told to stop; a reel without an answer
    // gets an empty one.
    for (std::size_t k = 0; k < AllReelClasses.size(); ++k)
        if (auto reel = AllReelClasses[k].Lock())
            reel->SetSlotsAnswer(k < AnswerReelValues.size() ? AnswerReelValues[k] : RealValueClass{});
    if (auto first = AllReelClasses.front().Lock())
        first->StopSlots();
}

void SlotGameManager::SlotStopped() {
    PlayRunSound(false);
    _display.Start(*this, [this](engine::CancellationToken token) { return ShowScoreLines(token); });
}

engine::Task<> SlotGameManager::ShowScoreLines(engine::CancellationToken token) {
    MyCoinBalance = TempFinalBalance;
    // A press may start the next spin while the lines show; its reply must not show through this spin's display.
    const std::int64_t balance = TempFinalBalance;
    const int paid = TotalPayOut;
    if (TotalPayOut != 0) {
        const int total = TotalPayOut;
        AmountIncrementCor.Start(*this,
                                 [this, total](engine::CancellationToken count) { return ShowTotalWin(total, count); });
    }
    const bool freeSpin = FreeSpinFollows();
    if (!AutoSpin && !freeSpin)
        if (auto footer = Footer().Lock())
            footer->SetAllButtons(true);
    // From here a press can start another spin while this routine is still showing wins, which is
    // why the code below checks the spin number after its waits.
    IsSpinning = false;
    if (auto button = SpinButton.Lock())
        button->SetButtonActive(!freeSpin, AutoSpin, false);
    SetBetAfterSpin();

    const int spin = _spinNumber;
    const auto& free = SpinData.spinThreeReelsSlot;
    // Shows paying lines one at a time: with scores 0, 50, 0, 20 it captions paylines 2 and 4 for
    // a second each, with a free-games count for a second before each when a free spin follows.
    // Auto-spin skips this pass to save the time.
    if (!AutoSpin)
        for (std::size_t line = 0; line < AllScoreLineScores.size() && spin == _spinNumber; ++line) {
            TurnOffScoreLines();
            const int payout = AllScoreLineScores[line];
            if (payout <= 0)
                continue;
            if (freeSpin) {
                SetPayline(fmt::format("FREE GAMES:{}/{}", free.fSLt, free.fSWn));
                co_await engine::Delay(engine::Seconds{1}, token);
                if (spin != _spinNumber)
                    break;
            }
            ShowLine(line, true);
            SetPayline(fmt::format("Payline {} Paid {}", line + 1, Amount(payout)));
            AnimateLine(line);
            co_await engine::Delay(engine::Seconds{1}, token);
        }
    if (spin == _spinNumber) {
        // Ends with the winning lines lit together. Auto-spin plays the symbol animations here
        // because it skipped the pass above.
        for (std::size_t line = 0; line < AllScoreLineScores.size(); ++line) {
            if (AllScoreLineScores[line] <= 0)
                continue;
            ShowLine(line, true);
            auto parent = ScoreLinesParent.Lock();
            auto node = parent && line < parent->ChildCount() ? parent->Child(line).Lock() : nullptr;
            if (node) {
                auto animator = IsThreeReel() ? node->GetComponentInChildren<engine::Animator>(true)
                                              : node->GetComponent<engine::Animator>();
                if (auto live = animator.Lock())
                    live->SetTrigger("Reset");
            }
            if (AutoSpin)
                AnimateLine(line);
        }
        SetPayline("");
    }
    SlotGameEvents::GameTransactionComplete.Raise(balance);
    // The transaction is reported complete even if a newer spin has taken over, with the balance
    // saved at the start, but the loop, big win and next spin are left to the newer one.
    if (spin != _spinNumber)
        co_return;
    if (!AutoSpin && paid > 0) {
        _loop.Start(*this, [this](engine::CancellationToken loop) { return ShowWinCountOnLoop(loop); });
        if (IsFiveReel() && paid >= BigWinBets * SelectedBet())
            _bigWin.Start(*this, [this, paid](engine::CancellationToken big) { return ShowBigWin(paid, big); });
    }
    _spinAgain.Start(*this, [this](engine::CancellationToken again) { return DelayForSpinAgain(again); });
}

engine::Task<> SlotGameManager::ShowTotalWin(int Totalwin, engine::CancellationToken token) {
    PlayWinSound();
    SetTotal("0", true);
    // The rate scales with the win, so any amount counts up in about 0.625 s: a win of 100 rises
    // by 160 a second. The min below hides the last frame's overshoot.
    const double rate = 8.0 / 5.0 * Totalwin;
    for (double shown = 0; shown < Totalwin;) {
        co_await engine::NextFrame(token);
        shown += rate * engine::Time::DeltaTime().count();
        SetTotal(Amount(static_cast<std::int64_t>(std::min<double>(shown, Totalwin))), true);
    }
    SetTotal(Amount(TotalPayOut), true);
}

engine::Task<> SlotGameManager::ShowWinCountOnLoop(engine::CancellationToken token) {
    const int spin = _spinNumber;
    while (spin == _spinNumber) {
        // A pass without a paying line reaches no wait, so repeating it would loop forever inside
        // one frame; this flag lets the routine end instead.
        bool shownAny = false;
        for (std::size_t line = 0; line < AllScoreLineScores.size() && spin == _spinNumber; ++line) {
            if (AllScoreLineScores[line] <= 0)
                continue;
            shownAny = true;
            SetPayline(fmt::format("Payline {} Paid {}", line + 1, Amount(AllScoreLineScores[line])));
            co_await engine::Delay(engine::Seconds{1.5}, token);
        }
        // A total paid with no paying line has nothing to cycle through.
        if (!shownAny)
            co_return;
    }
}

engine::Task<> SlotGameManager::ShowBigWin(int WinAmount, engine::CancellationToken token) {
    auto node = BigWinGameObject.Lock();
    if (!node)
        co_return;
    node->SetActive(true);
    const int spin = _spinNumber;
    // The count takes about 0.7 s for any amount. A new spin cuts it short, yet the full amount is
    // still written and stays for two seconds.
    const double rate = 7.0 / 5.0 * WinAmount;
    double shown = 0;
    while (shown < WinAmount && spin == _spinNumber) {
        if (auto text = BigWinText.Lock())
            text->SetText(Amount(static_cast<std::int64_t>(shown)));
        co_await engine::NextFrame(token);
        shown += rate * engine::Time::DeltaTime().count();
    }
    if (auto text = BigWinText.Lock())
        text->SetText(Amount(WinAmount));
    co_await engine::Delay(engine::Seconds{2}, token);
    node->SetActive(false);
}

engine::Task<> SlotGameManager::DelayForSpinAgain(engine::CancellationToken token) {
    co_await engine::Delay(engine::Seconds{0.75}, token);
    // Checked after the wait, so switching auto-spin off within the 0.75 s prevents the next spin
    // unless a free one is due.
    if (AutoSpin || FreeSpinFollows())
        StartSlots(AutoSpin);
}

void SlotGameManager::OnSlotSpinFailed(int FailReason) {
    for (const auto& reel : AllReelClasses)
        if (auto live = reel.Lock())
            live->StopRealError(true);
    // Reels still waiting for their turn in StartMove would otherwise begin to move after the
    // failure.
    _reelStart.Stop();
    IsSpinning = false;
    CheckBool1 = false;
    CheckBool2 = false;
    // The service took nothing, or so the game must take it to be: the bet goes back on the balance shown and the
    // footer takes presses again. A spin that had no reply may yet be settled, which the next reply then shows.
    const std::int64_t refunded = std::exchange(_betInFlight, 0);
    MyCoinBalance += refunded;
    // A refund of 0 means a free spin or a bet already settled, and neither leaves a stake in
    // doubt for NoteUnexpectedBalance to explain.
    if (FailReason == NetworkFailure && refunded > 0)
        _spinGivenUp = true;
    if (auto footer = Footer().Lock()) {
        footer->SetAllButtons(true);
        footer->SetValues();
    }
    if (auto button = SpinButton.Lock())
        button->SetButtonActive(true, false, false);
    // Comes after the refund because, for some reasons, it passes MyCoinBalance on to listeners.
    ShowError(FailReason);
}

} // namespace zuviva::slots

/*
 * Runs one reel through a spin: two strips of shuffled symbols scroll and wrap round, then a third
 * strip brings the answer with the other two stacked above it. StartSlotMove starts ScrollRoutine,
 * SetSlotsAnswer fills the answer strip, and StopSlots replaces the scroll with StopRoutine, which
 * lands the reel. The reels form a chain through NextSlot: a reel that has landed stops the next
 * one, and the reel without a next reports to the game, at full speed and again once stopped.
 */
#include "slots/game/SlotRealScript.h"

#include "engine/async/Waits.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "slots/game/SlotGameManager.h"
#include "slots/game/SlotItemScript.h"

#include <algorithm>
#include <random>

namespace zuviva::slots {
namespace {

std::mt19937& Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

float FrameSeconds() {
    return static_cast<float>(engine::Time::DeltaTime().count());
}

} // namespace

void SlotRealScript::Describe(engine::ComponentDescription<SlotRealScript>& description) {
    using Self = SlotRealScript;
    description.Required("AllReels", &Self::AllReels)
        .Required("AnswerReel", &Self::AnswerReel)
        .Field("NextSlot", &Self::NextSlot)
        .Field("MyIndex", &Self::MyIndex);
}

// The game sits three parents above the reel; with fewer parents the result is empty.
engine::Ref<SlotGameManager> SlotRealScript::Manager() const {
    auto node = GetNode().Lock();
    for (int i = 0; node && i < 3; ++i)
        node = node->Parent().Lock();
    return node ? node->GetComponent<SlotGameManager>() : engine::Ref<SlotGameManager>{};
}

bool SlotRealScript::IsThreeReel() const {
    auto manager = Manager().Lock();
    return manager && manager->IsThreeReel();
}

float SlotRealScript::ItemDistance() const {
    return IsThreeReel() ? ThreeReelItemDistance : OtherItemDistance;
}

// On three reels this depends on IsAMiddleStop, so SetSlotsAnswer has to run before StopRoutine
// reads it.
float SlotRealScript::StopPosition() const {
    if (!IsThreeReel())
        return OtherStop;
    return IsAMiddleStop ? ThreeReelCentreStop : ThreeReelBetweenStop;
}

engine::Ref<engine::RectTransform> SlotRealScript::Strip(std::size_t index) const {
    return index < AllReels.size() ? AllReels[index] : engine::Ref<engine::RectTransform>{};
}

float SlotRealScript::Y(const engine::Ref<engine::RectTransform>& strip) const {
    auto rect = strip.Lock();
    return rect ? rect->AnchoredPosition().y : 0;
}

void SlotRealScript::SetY(const engine::Ref<engine::RectTransform>& strip, float y) {
    if (auto rect = strip.Lock())
        rect->SetAnchoredPosition({0, y});
}

float SlotRealScript::Height(const engine::Ref<engine::RectTransform>& strip) const {
    auto rect = strip.Lock();
    return rect ? rect->SizeDelta().y : 0;
}

engine::Ref<engine::AudioSource> SlotRealScript::Sound() const {
    return GetNode()->GetComponent<engine::AudioSource>();
}

void SlotRealScript::AddItem(const engine::Ref<engine::RectTransform>& strip, std::size_t index,
                             const std::string& code) {
    auto manager = Manager().Lock();
    auto prefab = manager ? manager->SlotItemPrefab.Lock() : nullptr;
    auto parent = strip.Lock();
    if (!prefab || !parent)
        return;
    // The clone goes under the strip before its picture is set, because the symbol finds the game
    // through its parents.
    auto item = prefab->Clone(parent->GetNode());
    item->SetName(code);
    if (auto rect = item->GetComponent<engine::RectTransform>().Lock())
        rect->SetAnchoredPosition({0, FirstItemY - static_cast<float>(index) * ItemDistance()});
    item->SetActive(true);
    if (auto symbol = item->GetComponent<SlotItemScript>().Lock())
        symbol->SetSlotItemImage(code);
}

void SlotRealScript::MakeItems() {
    auto manager = Manager().Lock();
    if (!manager)
        return;
    for (const auto& strip : AllReels) {
        if (auto rect = strip.Lock())
            for (const auto& child : rect->GetNode()->Children())
                child->DestroyAndDetach();
        // A copy is shuffled, because RandomFiller relies on the order of the game's own list.
        auto codes = manager->AllImagesName;
        std::shuffle(codes.begin(), codes.end(), Random());
        for (std::size_t i = 0; i < 6 && i < codes.size(); ++i)
            AddItem(strip, i, codes[i]);
    }
}

std::string SlotRealScript::RandomFiller() const {
    auto manager = Manager().Lock();
    if (!manager || manager->AllImagesName.size() < 3)
        return manager && !manager->AllImagesName.empty() ? manager->AllImagesName.front() : std::string();
    // The first and last names are never picked: with five names the index is 1, 2 or 3. With
    // fewer than three names the range would be empty, hence the return above.
    std::uniform_int_distribution<std::size_t> pick(1, manager->AllImagesName.size() - 2);
    return manager->AllImagesName[pick(Random())];
}

// Only adds items, so on a later spin it must come after ScrollRoutine has emptied the strip, or
// the new answer would be destroyed with the old one.
void SlotRealScript::SetSlotsAnswer(const RealValueClass& ValueClass) {
    std::array<std::string, 3> codes;
    const auto value = [&](std::size_t i) { return i < ValueClass.ReelValues.size() ? ValueClass.ReelValues[i] : ""; };
    if (!IsThreeReel()) {
        codes = {value(0), value(1), value(2)};
        IsAMiddleStop = false;
    } else if (value(1) != "Z") {
        codes = {RandomFiller(), value(1), RandomFiller()};
        IsAMiddleStop = true;
    } else {
        // A middle value of Z means a stop between two symbols: the values A, Z, B become the
        // items A, B and a filler.
        codes = {value(0), value(2), RandomFiller()};
        IsAMiddleStop = false;
    }
    for (std::size_t i = 0; i < codes.size(); ++i)
        AddItem(AnswerReel, i, codes[i]);
}

std::vector<std::string> SlotRealScript::AnswerCodes() const {
    std::vector<std::string> codes;
    if (auto strip = AnswerReel.Lock())
        for (const auto& child : strip->GetNode()->Children())
            if (auto item = child->GetComponent<SlotItemScript>().Lock(); item && !child->IsDestroyRequested())
                codes.push_back(item->ItemName());
    return codes;
}

void SlotRealScript::StackStripsOnAnswer() {
    // With centred pivots, half of both heights sets strip 0 edge to edge on the answer: for an
    // answer at 0 that is 300 high and strips 600 high, strip 0 goes to 450 and strip 1 to 1050.
    // Both strips are taken to be equally high.
    const float first = Y(AnswerReel) + (Height(AnswerReel) + Height(Strip(0))) / 2;
    SetY(Strip(0), first);
    SetY(Strip(1), first + Height(Strip(0)));
}

void SlotRealScript::StartSlotMove() {
    auto manager = Manager().Lock();
    if (!manager || !manager->IsSpinning)
        return;
    // After an earlier stop the answer strip is still in place, so the others are lined up on it
    // and it scrolls away with them.
    if (NotFirstSpin)
        StackStripsOnAnswer();
    IsReelMoving = true;
    KeepMoving = true;
    MoveSpeed = 0;
    _scroll.Start(*this, [this](engine::CancellationToken token) { return ScrollRoutine(token); });
}

void SlotRealScript::Wrap() {
    if (!IsReelMoving)
        return;
    // A strip that has dropped past WrapBelow goes on top of the other one, so two strips make an
    // endless reel.
    if (Y(Strip(0)) < WrapBelow)
        SetY(Strip(0), Y(Strip(1)) + Height(Strip(0)));
    if (Y(Strip(1)) < WrapBelow)
        SetY(Strip(1), Y(Strip(0)) + Height(Strip(0)));
}

void SlotRealScript::Move(float seconds, bool withStopStrip) {
    // A positive speed moves the strips down, a negative one up.
    const float step = MoveSpeed * seconds;
    for (const auto& strip : AllReels)
        SetY(strip, Y(strip) - step);
    if (withStopStrip)
        SetY(AnswerReel, Y(AnswerReel) - step);
    Wrap();
}

engine::Task<> SlotRealScript::ScrollRoutine(engine::CancellationToken token) {
    // Wind-up: the reel creeps upwards first.
    for (float elapsed = 0; elapsed < WindUpSeconds && KeepMoving;) {
        co_await engine::NextFrame(token);
        const float seconds = FrameSeconds();
        elapsed += seconds;
        MoveSpeed += WindUpAcceleration * seconds;
        Move(seconds, NotFirstSpin);
    }
    while (MoveSpeed < FullSpeed && KeepMoving) {
        co_await engine::NextFrame(token);
        const float seconds = FrameSeconds();
        MoveSpeed += RunUpAcceleration * seconds;
        Move(seconds, NotFirstSpin);
    }
    if (!KeepMoving)
        co_return;
    if (NotFirstSpin) {
        // The old answer is parked and emptied before the last reel reports full speed below, so
        // that the strip is ready for a new answer.
        SetY(AnswerReel, StopStripParkedY);
        if (auto strip = AnswerReel.Lock())
            for (const auto& child : strip->GetNode()->Children())
                child->DestroyAndDetach();
    }
    MoveSpeed = FullSpeed;
    if (!NextSlot)
        if (auto manager = Manager().Lock())
            manager->StopSlots();
    while (KeepMoving) {
        co_await engine::NextFrame(token);
        Move(FrameSeconds(), false);
    }
}

void SlotRealScript::StopSlots() {
    KeepMoving = false;
    // The scroll has to end before StopRoutine takes over, as both set the strips' positions.
    _scroll.Stop();
    _stop.Start(*this, [this](engine::CancellationToken token) { return StopRoutine(token); });
}

engine::Task<> SlotRealScript::StopRoutine(engine::CancellationToken token) {
    const float stop = StopPosition();
    // The answer starts 50 below its stop, sinks to 100 below and then rises to it. The strips are
    // restacked after each step so that they stay joined to it.
    SetY(AnswerReel, stop - 50);
    StackStripsOnAnswer();
    // A reel stopped before it reached full speed still bounces at the full-speed rate.
    const float bounce = std::max(MoveSpeed, FullSpeed) * 0.15F;
    while (Y(AnswerReel) > stop - 100) {
        co_await engine::NextFrame(token);
        SetY(AnswerReel, Y(AnswerReel) - bounce * FrameSeconds());
        StackStripsOnAnswer();
    }
    while (Y(AnswerReel) < stop) {
        co_await engine::NextFrame(token);
        SetY(AnswerReel, std::min(stop, Y(AnswerReel) + bounce * FrameSeconds()));
        StackStripsOnAnswer();
    }
    auto manager = Manager().Lock();
    if (auto sound = Sound().Lock()) {
        sound->Stop();
        if (manager)
            sound->SetClip(engine::Service<engine::AudioMixer>().Clip(manager->SpinEndSound));
        sound->SetLoop(false);
        sound->Play();
    }
    if (!NextSlot && manager)
        manager->PlayRunSound(false);
    SetY(AnswerReel, stop);
    StackStripsOnAnswer();
    MoveSpeed = 0;
    NotFirstSpin = true;
    // The wait is read after landing, so a value the game changes during the spin counts for the
    // reels still to stop.
    co_await engine::Delay(engine::Seconds{manager ? manager->DefaultWaitTime : 0}, token);
    if (auto next = NextSlot.Lock())
        next->StopSlots();
    else if (auto game = Manager().Lock())
        game->SlotStopped();
}

void SlotRealScript::StopAll() {
    _scroll.Stop();
    _stop.Stop();
}

// Ends the reel at once, without the bounce. With an error the strips go to fixed places and
// SlotStopped is not called; otherwise the answer is put in place and the last reel reports the
// stop.
void SlotRealScript::StopRealError(bool isError) {
    KeepMoving = false;
    MoveSpeed = 0;
    StopAll();
    auto manager = Manager().Lock();
    if (isError) {
        SetY(Strip(0), -55);
        SetY(Strip(1), -55 + Height(Strip(0)));
        SetY(AnswerReel, 900);
        if (!NextSlot && manager)
            manager->PlayRunSound(false);
        return;
    }
    SetY(AnswerReel, OtherStop);
    StackStripsOnAnswer();
    if (auto sound = Sound().Lock())
        sound->Stop();
    if (!NextSlot && manager)
        manager->PlayRunSound(false);
    NotFirstSpin = true;
    if (!NextSlot)
        _stop.Start(*this, [this](engine::CancellationToken token) { return SettleRoutine(token); });
}

// Waiting a frame lets the caller of StopRealError finish before SlotStopped runs.
engine::Task<> SlotRealScript::SettleRoutine(engine::CancellationToken token) {
    co_await engine::NextFrame(token);
    if (auto manager = Manager().Lock())
        manager->SlotStopped();
}

void SlotRealScript::ShowWinItemAnimation(int LineNumber, int ItemIndex) {
    if (IsThreeReel()) {
        const bool fits = (LineNumber == 0 && IsAMiddleStop) ||
                          ((LineNumber == 1 || LineNumber == 2) && !IsAMiddleStop) ||
                          ((LineNumber == 3 || LineNumber == 4) && (MyIndex == 1 ? IsAMiddleStop : !IsAMiddleStop));
        if (!fits)
            return;
    }
    auto strip = AnswerReel.Lock();
    if (!strip || ItemIndex < 0)
        return;
    std::vector<engine::Ref<SlotItemScript>> items;
    // Items waiting for destruction are left out, so that ItemIndex counts within the current
    // answer.
    for (const auto& child : strip->GetNode()->Children())
        if (auto item = child->GetComponent<SlotItemScript>(); item && !child->IsDestroyRequested())
            items.push_back(item);
    if (static_cast<std::size_t>(ItemIndex) < items.size())
        if (auto item = items[static_cast<std::size_t>(ItemIndex)].Lock())
            item->PlayWinAnimation();
}

void SlotRealScript::OnDisabled() {
    StopAll();
}

} // namespace zuviva::slots

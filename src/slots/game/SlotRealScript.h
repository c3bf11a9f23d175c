#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "slots/SlotStructureClass.h"
#include "slots/game/SlotGameFields.h"
#include "slots/game/SlotRoutine.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Node;
class RectTransform;
} // namespace engine

namespace zuviva::slots {

class SlotGameManager;

/// One reel: two strips of random symbols that scroll while it spins, and the stop strip that carries the three
/// symbols it stops on. Its game is the one on its third ancestor; the reels stop one after the other along
/// `NextSlot`.
class SlotRealScript : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<SlotRealScript>& description);

    /// Layout units between two symbols of a strip, and where the first one lies below the strip's top.
    static constexpr float ThreeReelItemDistance = 270;
    static constexpr float OtherItemDistance = 198;
    static constexpr float FirstItemY = -100;
    /// Where the stop strip rests: on the centre line or between two symbols on the three-reel machine.
    static constexpr float ThreeReelCentreStop = -30;
    static constexpr float ThreeReelBetweenStop = -170;
    static constexpr float OtherStop = -102;
    /// Speeds, in layout units per second, and how they change.
    static constexpr float FullSpeed = 5000;
    static constexpr float WindUpAcceleration = -1000;
    static constexpr float RunUpAcceleration = 18000;
    static constexpr float WindUpSeconds = 0.2F;
    /// A strip below this is put back above the other.
    static constexpr float WrapBelow = -1200;
    /// Where the stop strip waits, out of sight, while the reel runs.
    static constexpr float StopStripParkedY = 800;

    engine::Ref<SlotGameManager> Manager() const;
    bool IsThreeReel() const;
    float ItemDistance() const;
    /// The stop strip's resting place for the current answer.
    float StopPosition() const;

    /// Fills both strips with six symbols each, drawn without repetition.
    void MakeItems();
    void StartSlotMove();
    /// Lays the three symbols of the spin's answer on the stop strip, with fillers on the three-reel machine.
    void SetSlotsAnswer(const RealValueClass& ValueClass);
    /// Stops this reel with a bounce, then the next one, and the game after the last.
    void StopSlots();
    /// Ends the spin at once: hidden after an error, else resting on its last answer.
    void StopRealError(bool isError);
    void ShowWinItemAnimation(int LineNumber, int ItemIndex);
    /// The symbol codes on the stop strip, top to bottom.
    std::vector<std::string> AnswerCodes() const;

    std::vector<engine::Ref<engine::RectTransform>> AllReels;
    engine::Ref<engine::RectTransform> AnswerReel;
    engine::Ref<SlotRealScript> NextSlot;
    int MyIndex = 0;
    float MoveSpeed = 0;
    bool IsAMiddleStop = false;
    bool IsReelMoving = false;
    bool KeepMoving = false;
    bool NotFirstSpin = false;

protected:
    void OnDisabled() override;

private:
    engine::Task<> ScrollRoutine(engine::CancellationToken token);
    engine::Task<> StopRoutine(engine::CancellationToken token);
    engine::Task<> SettleRoutine(engine::CancellationToken token);
    /// Moves the strips by this frame's share of `MoveSpeed`, the stop strip too when asked, and wraps them.
    void Move(float seconds, bool withStopStrip);
    void Wrap();
    /// Strip 0 right above the stop strip, strip 1 right above strip 0.
    void StackStripsOnAnswer();
    float Y(const engine::Ref<engine::RectTransform>& strip) const;
    void SetY(const engine::Ref<engine::RectTransform>& strip, float y);
    float Height(const engine::Ref<engine::RectTransform>& strip) const;
    engine::Ref<engine::RectTransform> Strip(std::size_t index) const;
    /// A symbol item under `strip` at position `index`, showing `code`.
    void AddItem(const engine::Ref<engine::RectTransform>& strip, std::size_t index, const std::string& code);
    std::string RandomFiller() const;
    engine::Ref<engine::AudioSource> Sound() const;
    void StopAll();

    SlotRoutine _scroll;
    SlotRoutine _stop;
};

} // namespace zuviva::slots

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/scene/Component.h"

namespace zuviva::slots {

/// Which machine a slot game is. `BlackJack` and `Roulette` send the five-reel machine's id but read the three-reel
/// object of a reply.
enum class GameEnum { Slots_3 = 0, Slots_5 = 1, BlackJack = 2, Roulette = 3 };

/// The machine id the service knows a game by: 1 for the three-reel machine, 7 for every other.
int MachineId(GameEnum game);

// The records the slot service speaks. Their JSON keys are the field names exactly, case included. Reading is
// tolerant: a missing key, or one of the wrong shape, keeps its zero or empty value.

/// The initialise request: {"sMId":1}.
struct SmidClass {
    int sMId = 0;

    engine::Json ToJson() const;
};

/// The spin request: {"tBt":200}.
struct tBtClass {
    int tBt = 0;

    engine::Json ToJson() const;
};

/// A machine as the service opens it: the balance, the bets to choose from and the one selected at start.
struct InitThreeReelsSlot {
    std::string sts;
    std::int64_t cBe = 0;
    int iTIx = 0;
    std::vector<int> bLt;
    std::vector<float> pTMr;
    int fSAe = 0;
    int eNr = 0;
    std::string msg;

    static InitThreeReelsSlot FromJson(const engine::Json& json);
    engine::Json ToJson() const;
};

/// The initialise reply. `SlotsAPIManager` hands it on with the machine's own object in `initThreeReelsSlot`, so
/// the game reads that one whatever the machine.
struct InitThreeReelsSlotClass {
    InitThreeReelsSlot initThreeReelsSlot;
    InitThreeReelsSlot initFiveReelsSlot;

    /// The object under `key` ("initThreeReelsSlot" or "initFiveReelsSlot") read into `initThreeReelsSlot`; none
    /// when the text is not a JSON object holding an object there.
    static std::optional<InitThreeReelsSlotClass> Parse(std::string_view text, std::string_view key);
    engine::Json ToJson() const;
};

/// One spin's outcome. `sRt` holds three symbol codes per reel, reel after reel, in the order of the stop strip;
/// `lPts` one payout per line. Neither is checked against the machine here: the game knows its reels and lines.
struct SpinThreeReelsSlot {
    std::string sts;
    std::int64_t cBe = 0;
    int tPt = 0;
    std::vector<std::string> sRt;
    std::vector<int> lPts;
    int fSLt = 0;
    int fSWn = 0;
    int eNr = 0;
    std::string msg;

    static SpinThreeReelsSlot FromJson(const engine::Json& json);
    engine::Json ToJson() const;
};

/// The spin reply, handed on like the initialise reply with the machine's object in `spinThreeReelsSlot`.
struct SpinThreeReelsSlotClass {
    SpinThreeReelsSlot spinThreeReelsSlot;
    SpinThreeReelsSlot spinFiveReelsSlot;

    /// The object under `key` read into `spinThreeReelsSlot`, as the initialise reply's.
    static std::optional<SpinThreeReelsSlotClass> Parse(std::string_view text, std::string_view key);
    engine::Json ToJson() const;
};

/// The three symbol codes one reel stops on.
struct RealValueClass {
    std::vector<std::string> ReelValues;
};

/// One win line: the position (0 to 2) on each reel's stop strip that it passes through.
struct WinLineElements {
    std::vector<int> ItemIndex;
};

/// Scopes the records in content; it does nothing itself.
class SlotStructureClass : public engine::Component {};

} // namespace zuviva::slots

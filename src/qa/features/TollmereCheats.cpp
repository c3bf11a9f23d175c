// The board game's cheats: its rows of the lobby's group, each handing its value to the board game's tester.

#include "engine/log/Log.h"
#include "qa/CheatOptions.h"
#include "qa/DebugOptions.h"
#include "qa/features/TollmereTester.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zuviva {
namespace {

/// The board game's rows of the lobby cheats: the rolls, the next die, the boss, the tier, the bars, the plan and
/// the hints seen.
class TollmereLobbyCheats final : public CheatPart {
public:
    static constexpr std::string_view CATEGORY_TOLLMERE = "Tollmere";
    static constexpr std::string_view TOO_LITTLE = "{} was not sent: it takes at least {}, and {} is less";

    int Tollmere_DiceAmount = 0;
    int Tollmere_NextDiceValue = 0;
    int Tollmere_BossHP = 0;
    int Tollmere_Tier = 0;
    int Tollmere_GOBarFillPercent = 0;
    int Tollmere_GOBarFillItems = 0;
    int Tollmere_FillInGameBar = 0;

    void AddRows(CheatGroup& group, CheatPlace place) override {
        if (place != CheatPlace::Lobby)
            return;
        // No rolls at all is what a slip of the finger sends, from the value's start at 0.
        AddTollmere(group, "Tollmere_DiceAmount", Tollmere_DiceAmount, "SetDiceAmount", &TollmereTester::SetDicesAmount,
                    1);
        AddTollmere(group, "Tollmere_NextDiceValue", Tollmere_NextDiceValue, "SetNextDiceValue",
                    &TollmereTester::SetNextDiceValue);
        AddTollmere(group, "Tollmere_BossHP", Tollmere_BossHP, "SetBossHP", &TollmereTester::SetBossHp);
        AddTollmere(group, "Tollmere_Tier", Tollmere_Tier, "SetTier", &TollmereTester::SetTier);
        AddTollmere(group, "Tollmere_GOBarFillPercent", Tollmere_GOBarFillPercent, "SetGOBarFillPercent",
                    &TollmereTester::SetGoBarFillPercentage);
        AddTollmere(group, "Tollmere_GOBarFillItems", Tollmere_GOBarFillItems, "SetGOBarFillItems",
                    &TollmereTester::SetGoBarFillWithItems);
        AddTollmere(group, "Tollmere_FillInGameBar", Tollmere_FillInGameBar, "SetInGameBar",
                    &TollmereTester::FillInGameBar);
        group.AddAction("PurgePlan", std::string(CATEGORY_TOLLMERE), [] { TollmereTester::PurgePlan(); });
        group.AddAction("ResetLocalFTUE", std::string(CATEGORY_TOLLMERE), [] { TollmereTester::ResetLocalFtues(); });
    }

private:
    /// A value and the action that hands it to the tester; a value below `least` is not sent, and the panel says why.
    static void AddTollmere(CheatGroup& group, std::string name, int& value, std::string action, void (*cheat)(int),
                            std::optional<int> least = std::nullopt) {
        group.AddInt(
            std::move(name), std::string(CATEGORY_TOLLMERE), [&value] { return std::int64_t{value}; },
            [&value](std::int64_t changed) { value = static_cast<int>(changed); });
        group.AddAction(action, std::string(CATEGORY_TOLLMERE), [&value, cheat, least, action] {
            const int amount = value;
            if (least && amount < *least) {
                const auto notice = fmt::format(fmt::runtime(TOO_LITTLE), action, *least, amount);
                engine::LogWarning("{}", notice);
                if (auto panel = DebugOptions::Current().Lock())
                    panel->Notify(notice);
                return;
            }
            if (auto panel = DebugOptions::Current().Lock())
                panel->Notify({});
            cheat(amount);
        });
    }
};

void RegisterTollmereCheats() {
    engine::RegisterComponent<TollmereTester>("TollmereTester");
}

} // namespace

FeatureCheats TollmereQa() {
    return {.lobby = []() -> std::unique_ptr<CheatPart> { return std::make_unique<TollmereLobbyCheats>(); },
            .registerComponents = &RegisterTollmereCheats};
}

} // namespace zuviva

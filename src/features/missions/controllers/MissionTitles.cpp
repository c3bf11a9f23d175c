/*
 * Words the titles of challenges and animates their progress bars. A title is chosen by the
 * challenge's type and filled from its thresholds, the first as the main count and the second as
 * an extra condition. The animation starts from the progress kept in the stored settings and
 * writes the new one there when it ends. Reading and writing must use the same id from ProgressId,
 * or the next run would not start where this one stopped.
 */
#include "features/missions/controllers/MissionController.h"

#include "common/format/FormatUtils.h"
#include "engine/async/Waits.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <cmath>

namespace zuviva::missions {

namespace {

using Args = std::vector<PluralArgument>;

std::string Title(std::string_view text, const Args& arguments) {
    return PluralFormat(text, arguments);
}

/// The purchases of types 27 to 31, which name their count in the type.
std::string PurchasesTitle(ChallengeType type) {
    // Relies on these types having consecutive values: type 29 is two past 27, and 2 + 2 gives 4
    // purchases. A type inserted between them would shift the counts.
    const int count = static_cast<int>(type) - static_cast<int>(ChallengeType::Purchase_2_Times) + 2;
    return fmt::format("Make {} purchases", count);
}

} // namespace

std::string MissionController::GetTitleFromChallenge(const ChallengeModel& challenge) const {
    // Without a first threshold the count is 5, so a Play_X_Games challenge reads "Play 5 games".
    const int n = challenge.FirstThreshold().value_or(5);
    // The types that name a second parameter get no title without it, rather than a made-up one.
    const std::optional<int> second =
        challenge.Thresholds.size() >= 2 ? std::optional<int>(challenge.Thresholds[1]) : std::nullopt;
    // A challenge without a type has an empty title, so callers must be ready for an empty string.
    if (!challenge.Type)
        return {};
    switch (*challenge.Type) {
    case ChallengeType::Play_X_Games:
        return Title("Play {0:game;games}", {n});
    case ChallengeType::Win_X_Games:
        return Title("Win {0:game;games}", {n});
    case ChallengeType::Win_X_Games_Row:
        return Title("Win {0:game;games} in a row", {n});
    case ChallengeType::Earn_Coins:
        return Title("Earn {0} coins", {FormatUtils::FormatPrice(n)});
    case ChallengeType::Win_N_Games_With_M_Points:
        return second ? Title("Win {0:game;games} with {1:point;points}", {n, *second}) : std::string();
    case ChallengeType::Win_N_Games_In_M_Rounds:
        return second ? Title("Win {0:game;games} in {1:round;rounds}", {n, *second}) : std::string();
    case ChallengeType::Earn_N_Points:
        return Title("Earn {0} points", {FormatUtils::FormatPrice(n)});
    case ChallengeType::Sum_N_Bets:
        return Title("Play games for a total of {0}", {FormatUtils::FormatPrice(n)});
    case ChallengeType::Win_N_Game_With_Multiplier_M_Plus:
        if (!second)
            return {};
        // The wording for one game has the multiplier as its only argument, in slot 0; the other
        // has it in slot 1. Counts 1 and 3 give "Win a game by a multiplier of 3 or above".
        return n == 1 ? Title("Win a game by a multiplier of {0} or above", {*second})
                      : Title("Win {0} games by a multiplier of {1} or above", {n, *second});
    case ChallengeType::Win_N_Game_With_Multiplier_M_Plus_In_A_Row:
        return second ? Title("Win {0} games in a row by a multiplier of {1} or above", {n, *second}) : std::string();
    case ChallengeType::Win_N_Stars:
        return Title("Win a total of {0:star;stars}", {n});
    case ChallengeType::Purchase_1_Time:
        return "Buy any";
    case ChallengeType::Purchase_2_Times:
    case ChallengeType::Purchase_3_Times:
    case ChallengeType::Purchase_4_Times:
    case ChallengeType::Purchase_5_Times:
    case ChallengeType::Purchase_6_Times:
        return PurchasesTitle(*challenge.Type);
    case ChallengeType::Win_N_Rounds:
        return Title("Win {0:round;rounds}", {n});
    case ChallengeType::Win_Clean_N_Rounds:
        return Title("Win {0:round;rounds} with a clean hand", {n});
    case ChallengeType::Level_Up:
        if (n == 1)
            return "Level up once";
        if (n == 2)
            return "Level up twice";
        return fmt::format("Level up {} times", n);
    case ChallengeType::Win_X_Rounds_By_Zuviva:
        return Title("Win {0:round;rounds} by Zuviva", {n});
    case ChallengeType::Win_X_Rounds_Without_Being_Blocked:
        return Title("Win {0:round;rounds} without being blocked", {n});
    case ChallengeType::Win_X_Rounds_With_Y_Points:
        if (n <= 0 || !second)
            return {};
        // Both wordings get the same two arguments, so the points stay in slot 1 even where the
        // count is not printed: 1 and 50 give "Score 50 points or higher at the end of a round".
        return n == 1 ? Title("Score {1:point;points} or higher at the end of a round", {n, *second})
                      : Title("Score {1:point;points} or higher at the end of {0} rounds", {n, *second});
    case ChallengeType::Win_X_Games_Without_Being_Blocked:
        return Title("Win {0:game;games} without being blocked", {n});
    case ChallengeType::Win_X_Games_With_A_Point_Gap_Of_Y_Or_Higher:
        return second ? Title("Win {0:game;games} with a point gap of {1} or higher", {n, *second}) : std::string();
    }
    return {};
}

// Mission 12 with order 2 gives "12_2". The underscore keeps pairs apart that would otherwise run
// together, such as 1 with 12 and 11 with 2.
std::string MissionController::ProgressId(int missionId, int challengeOrder) {
    return fmt::format("{}_{}", missionId, challengeOrder);
}

// The key is the prefix followed by the id, as "MissionProgress_12_2", and must stay equal to the
// one the setter below builds.
std::string MissionController::GetAdHocMissionProgress(std::string_view missionId) {
    return engine::Service<engine::StoredSettings>().GetString(std::string(PROGRESS_KEY_PREFIX) +
                                                               std::string(missionId));
}

void MissionController::SetAdHocMissionProgress(std::string_view missionId, std::string_view missionProgress) {
    engine::Service<engine::StoredSettings>().SetString(std::string(PROGRESS_KEY_PREFIX) + std::string(missionId),
                                                        missionProgress);
}

// The mission, the challenge and both widgets must not be null. They are taken by value so that
// the coroutine still holds them after waiting for a frame. Progress is stored only at the end, so
// a run dropped halfway starts from the same place next time.
engine::Task<> MissionController::FillAnimationCoroutine(MissionPtr missionModel, ChallengePtr challengeModel,
                                                         engine::Ref<engine::ui::Image> progressBarFill,
                                                         engine::Ref<engine::ui::Text> progressBarText, int newProgress,
                                                         int threshold) {
    const auto id = ProgressId(missionModel->ID, challengeModel->Order);
    const auto stored = GetAdHocMissionProgress(id);
    int lastShown = 0;
    if (!stored.empty()) {
        // std::stoi throws on text that does not start with a number and on values out of range;
        // the bar then starts from 0.
        try {
            lastShown = std::stoi(stored);
        } catch (const std::exception&) {
            lastShown = 0;
        }
    }
    const auto text = [](int value, int of) {
        return FormatUtils::FormatBuyIn(value) + "/" + FormatUtils::FormatBuyIn(of);
    };
    // Both values are capped at the threshold, so progress 12 of 10 is shown and stored as 10.
    newProgress = std::min(newProgress, threshold);
    const int shown = std::min(lastShown, threshold);
    progressBarText->SetText(text(shown, threshold));
    progressBarText->GetNode()->SetActive(true);
    // A bar last shown full has nothing to animate, and a threshold of 0 must not reach the
    // divisions below.
    if (shown != threshold && threshold > 0) {
        auto fill = static_cast<float>(shown) / static_cast<float>(threshold);
        progressBarFill->SetFillAmount(fill);
        const float target = std::min(static_cast<float>(newProgress) / static_cast<float>(threshold), 1.0F);
        // Share of the whole bar added per unit of frame time, whatever the threshold: 2 to 5 of
        // 10 takes as long as 20 to 50 of 100.
        constexpr float speed = 0.2F;
        int lastDigit = shown;
        // When the new progress is not above the one last shown, the loop does not run and the
        // lines after it set the new value at once.
        while (fill < target) {
            co_await engine::NextFrame();
            fill += static_cast<float>(engine::Time::DeltaTime().count()) * speed;
            progressBarFill->SetFillAmount(fill);
            // The text changes only when the fill passes the next whole number: with threshold 10
            // and last digit 2, a fill of 0.31 gives 3.1 > 3 and shows 3. Taking the floor lets a
            // long frame skip several numbers.
            if (fill * static_cast<float>(threshold) > static_cast<float>(lastDigit + 1)) {
                lastDigit = static_cast<int>(std::floor(fill * static_cast<float>(threshold)));
                progressBarText->SetText(text(lastDigit, threshold));
            }
        }
    }
    // The last step can overshoot the target, so the exact fill and text are set once more; this
    // also serves the cases that skipped the animation.
    progressBarText->GetNode()->SetActive(true);
    // A threshold of 0 has nothing left to reach: the bar shows full.
    progressBarFill->SetFillAmount(threshold > 0 ? static_cast<float>(newProgress) / static_cast<float>(threshold)
                                                 : 1.0F);
    progressBarText->SetText(text(newProgress, threshold));
    SetAdHocMissionProgress(id, std::to_string(newProgress));
}

} // namespace zuviva::missions

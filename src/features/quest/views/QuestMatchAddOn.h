#pragma once

#include "features/quest/models/QuestProgressBarState.h"
#include "zuviva/match/controller/MatchAddOns.h"

#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/object/Object.h"

namespace engine {
class Node;
}

namespace zuviva {

class DiceQuestController;
struct QuestMatchModel;
class InGameBoostReceivedTweens;
class InGameQuestBoostView;
class QuestLobbyBoostIndicator;

/// The tile quest's part in the match: it reads the quest's blocks of the match's messages ("G1", "G2", "R2",
/// "G5"), shows the quest's banner over the match and flies the boosts a match earns into it, and puts the quest's
/// panel in the results.
class QuestMatchAddOn final : public engine::Object, public IMatchMessageReader, public IMatchScreenAddOn {
public:
    /// The quest's id among the user's items of "G2", and of "G1".
    static constexpr int OPENING_QUEST_ID_IDX = 12;
    static constexpr int RETURN_QUEST_ID_IDX = 19;
    /// The quest's points among the user's items of "G1".
    static constexpr int RETURN_QUEST_POINTS_IDX = 18;
    /// The quest's points in a player's block of "R2", and the quest's results in the user's block of "G5".
    static constexpr int ROUND_QUEST_POINTS_IDX = 5;
    static constexpr int MATCH_QUEST_IDX = 10;

    explicit QuestMatchAddOn(std::function<std::shared_ptr<DiceQuestController>()> quest);

    void ReadOpening(const MatchOpening& opening) override;
    void ReadRoundResult(const MatchResult& result) override;
    void ReadMatchResult(const MatchResult& result) override;

    void OnMatchShown(std::shared_ptr<IMatchScreenPlaces> screen, bool animate) override;
    void OnMatchRebuilt(std::shared_ptr<IMatchScreenPlaces> screen) override;
    void OnMatchEnding() override;
    ResultsPiece ResultsPanel() override;

    /// What the quest keeps of the match on screen; a new record at each opening.
    QuestMatchModel* Match() const { return _match.get(); }

    /// Flies a received boost's circle in, when a level is given, then moves the bar to `state`.
    engine::Task<> UpdateBanner(QuestProgressBarState state, std::optional<int> boostLevel, bool animate);

private:
    std::function<std::shared_ptr<DiceQuestController>()> _quest;
    std::weak_ptr<IMatchScreenPlaces> _screen;
    std::shared_ptr<QuestMatchModel> _match;
    /// The quest's banner as a whole: its bar, the boost's circle and the path that the circle flies.
    engine::Ref<engine::Node> _bannerRoot;
    engine::Ref<InGameQuestBoostView> _banner;
    engine::Ref<QuestLobbyBoostIndicator> _boost;
    engine::Ref<InGameBoostReceivedTweens> _boostTweens;
    /// Where a return's bar stands once the screen is rebuilt.
    std::optional<QuestProgressBarState> _returnProgress;
};

} // namespace zuviva

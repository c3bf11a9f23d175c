#pragma once

#include "zuviva/match/controller/MatchAddOns.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Event.h"
#include "engine/object/Object.h"

namespace zuviva {

class BgTollmereController;
class TollmereInGameProgressBarView;
class TollmereInGameUIView;

/// The board game's part in the match: the marks that the boneyard's tiles carry, the bar beside the board that the
/// marked tiles fill, the item that flies from a laid marked tile to the bar, and leaving its lounge when the
/// connection goes.
class TollmereMatchAddOn final : public engine::Object, public IMatchMessageReader, public IMatchScreenAddOn {
public:
    /// The number of the board game's mark among a tile's marks.
    static constexpr int TILE_MARK = 0;

    explicit TollmereMatchAddOn(engine::Ref<BgTollmereController> feature);

    void ReadTileMarks(const std::string& uniqueIndex, const std::vector<int>& marks) override;

    void OnMatchShown(std::shared_ptr<IMatchScreenPlaces> screen, bool animate) override;
    engine::Task<> OnTileLaid(std::shared_ptr<IMatchScreenPlaces> screen, std::string uniqueIndex) override;
    bool MarksTile(std::string_view uniqueIndex) const override;
    bool LeaveOnLostConnection() override;

    /// The bar while a match on a table that collects the board game's items is on screen.
    const engine::Ref<TollmereInGameProgressBarView>& Bar() const { return _bar; }

    /// How far the items have filled the current stage.
    struct ProgressBarFill {
        int current = 0;
        int maximum = 0;
    };
    static ProgressBarFill GetFillProgressBarDetails(int balance, int stageThreshold);

private:
    /// Makes the bar and its flying item, shows the award data that came before the match at once and follows the
    /// later awards.
    void CreateBar(const std::shared_ptr<IMatchScreenPlaces>& screen);
    void UpdateBar(bool animate);

    engine::Ref<BgTollmereController> _feature;
    engine::Ref<TollmereInGameProgressBarView> _bar;
    engine::Ref<TollmereInGameUIView> _item;
    engine::SubscriptionId _awardSubscription = 0;
};

} // namespace zuviva

/*
 * Builds the gallery pictures of the board game's lounge in particular states: prison, a finished
 * tier, a finished plan and the gumball machine. They all go through LoungeWith, which fills in a
 * default plan and progress, lets the caller change the progress, and then gives both to a new
 * controller before opening the popup. Steps that follow the opening reach that controller through
 * BaseTollmereController::Instance(). Each entry's wait decides which moment of an animation is
 * captured.
 */
#include "tools/gallery/features/TollmereLoungeEntries.h"

#include "app/GameComponents.h"
#include "common/time/DateUtils.h"
#include "economy/goods/framework/QuorvaleTestGoods.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/Files.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "features/tollmere/lounge/gacha/TollmereGachaViews.h"
#include "features/tollmere/views/TollmereLoungeViews.h"
#include "features/tollmere/views/TollmerePopup.h"
#include "tools/gallery/features/TollmereEntries.h"

#include <functional>

namespace zuviva::gallery {
namespace {

namespace G = QuorvaleTestGoodsExtensions;

// Wraps test goods in a new shared list, so no two prizes share one.
GoodsListPtr Goods(std::vector<QuorvaleTestGoods> goods) {
    return std::make_shared<QuorvaleGoodsList>(QuorvaleTestGoodsUtils::CreateGoodsFromTestGoodsList(goods));
}

} // namespace

engine::Ref<engine::Node> LoungeWith(engine::Application& app, const std::function<void(TollmereProgressModel&)>& dress,
                                     bool prisonHint) {
    // Making the controller destroys the one from the previous call, so nothing may be kept from
    // an earlier lounge.
    RegisterGameComponents();
    const auto controller = LoungeController();
    auto plan = std::make_shared<TollmerePlanModel>();
    // One day ahead, so the plan is still running when the picture is taken.
    plan->dates.endDate = DateUtils::UnixTimestamp() + 86400;
    plan->goLegend = std::vector<ChestGoods>{{1, Goods({G::Coins(500)})},
                                             {2, Goods({G::Coins(1500), G::Gems(5)})},
                                             {3, Goods({G::Gems(10)})},
                                             {4, Goods({G::Coins(5000), G::Gems(25)})}};
    // The board's tiles, rolls and go bar of the lounge's other pictures, at this plan's tier.
    auto progress = BoardProgress(0);
    // From here on the parsed board progress is overwritten field by field; what is not named,
    // such as the tiles, stays as parsed.
    progress->tierState = "I";
    progress->planState = "I";
    progress->currentTier = 2;
    progress->tiersAmount = 4;
    // Five gems short of the price of 40 to leave prison; after the drop of ten in MissedRollSoon
    // the price is 30 and the balance covers it.
    progress->gemBalance = 35;
    progress->outOfPrisonPrice = 40;
    progress->outOfPrisonRequiredRoll = 6;
    progress->tierPrizes = Goods({G::Coins(5000), G::Gems(10)});
    progress->planPrizes = Goods({G::Coins(50000), G::Gems(50)});
    // Runs after the defaults, so the caller's values win, and before UpdateProgress, so the
    // controller receives the finished progress.
    dress(*progress);
    controller->UpdatePlan(plan);
    controller->UpdateProgress(progress);
    // The prison's one-time hint shows only where it is asked for.
    controller->baseFeature()->SaveKeyValue(std::string(TollmereLoungeConstants::FTUE_PRISON), !prisonHint);
    auto popup = ShowLoungePopup(app, controller);
    if (dress)
        controller->onPlanChanged.Raise();
    return popup;
}

namespace {

/// In prison with an hour to go; with `hint`, for the first time, so that the prison's hint shows.
void Prison(engine::Application& app, bool hint) {
    // Taken once and used for both the model and the timer, so the two cannot differ by a second.
    // At 3,599 seconds the countdown starts from 59:59.
    const auto end = DateUtils::UnixTimestamp() + 3599;
    LoungeWith(
        app,
        [end](TollmereProgressModel& progress) {
            progress.prisonEndDate = end;
            // The prison's place on the board that BoardProgress lays out.
            progress.playerCurrentTile = 21;
        },
        hint);
    // Looked up after LoungeWith, which has just replaced the controller.
    BaseTollmereController::Instance()->StartPrisonTimer(end);
}

/// A roll in prison that missed takes ten gems off the price, a moment after the lounge opens.
engine::Task<> MissedRollSoon(std::shared_ptr<BaseTollmereController> controller) {
    // The controller is passed by value, so the coroutine keeps it alive through the wait, after
    // PrisonDrop has returned.
    co_await engine::Delay(engine::Seconds(0.5));
    // Changes the shared progress in place, from 40 to 30, which by itself notifies nobody;
    // raising onPlanChanged tells the listeners.
    controller->progress()->outOfPrisonPrice -= 10;
    controller->onPlanChanged.Raise();
}

/// The price's drop after a missed roll, rising over the price and fading out.
void PrisonDrop(engine::Application& app) {
    Prison(app, false);
    std::ignore = MissedRollSoon(BaseTollmereController::Instance());
}

// The second of four tiers is finished and its prize waits, while the plan itself stays in
// progress.
void TierCollection(engine::Application& app) {
    LoungeWith(app, [](TollmereProgressModel& progress) { progress.tierState = "C"; });
}

// The last tier is the current one, 4 of 4, and it is the plan's state that changes; the tier's
// state keeps its default.
void PlanCollection(engine::Application& app) {
    LoungeWith(app, [](TollmereProgressModel& progress) {
        progress.currentTier = 4;
        progress.planState = "C";
    });
}

void Gacha(engine::Application& app, bool full) {
    auto popup = LoungeWith(app, [full](TollmereProgressModel& progress) {
        progress.goThreshold = 100;
        // Against a threshold of 100, a balance of 130 overfills the machine and 60 leaves it part
        // filled.
        progress.goBalance = full ? 130 : 60;
    });
    auto gacha = popup->GetComponentInChildren<GachaView>(true);
    auto controller = BaseTollmereController::Instance();
    // Needs the plan that LoungeWith gave the controller, since the legend is read from it without
    // a check.
    gacha->Init(controller->baseFeature(), *controller->activePlan()->goLegend, {}, {}, full, full);
}

} // namespace

// The two drop entries build the same scene and differ in their wait: the price falls after half a
// second, so 1.1 seconds catches the drop about 0.6 seconds in, and 2.5 seconds shows it about two
// seconds later, once faded.
void AppendTollmereLoungeEntries(std::vector<Entry>& entries) {
    entries.push_back({"tollmere_prison", [](engine::Application& app) { Prison(app, false); }, 1.5});
    entries.push_back({"tollmere_prison_hint", [](engine::Application& app) { Prison(app, true); }, 1.5});
    entries.push_back({"tollmere_prison_drop", PrisonDrop, 1.1});
    entries.push_back({"tollmere_prison_drop_faded", PrisonDrop, 2.5});
    entries.push_back({"tollmere_tier_collection", TierCollection, 1.0});
    entries.push_back({"tollmere_plan_collection", PlanCollection, 1.0});
    entries.push_back({"tollmere_gacha_full", [](engine::Application& app) { Gacha(app, true); }, 1.0});
    entries.push_back({"tollmere_gacha_not_full", [](engine::Application& app) { Gacha(app, false); }, 1.0});
}

} // namespace zuviva::gallery

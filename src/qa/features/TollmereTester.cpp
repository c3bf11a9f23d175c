/*
 * Drives the board game for testing, either by sending raw commands or by calling the running
 * controller. The static cheats mostly go through SendCheat, which sends one message and then puts
 * plan and progress requests on the tester's timers; SetNextDiceValue sends by itself because it
 * has to hold the controls meanwhile. The SendMessage methods choose between a command built here
 * and the controller's own call by _callServerCommandDirectly. The controller is looked up each
 * time it is needed, never kept, so a method has to cope with there being none. CreateMockPlan
 * turns _progress into a plan that the controller takes in place of a received one.
 */
#include "qa/features/TollmereTester.h"

#include "common/frame/SceneHelpers.h"
#include "common/timers/Timer.h"
#include "comms/codec/BgMessages.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "features/framework/host/base/IBaseFeature.h"
#include "features/tollmere/comms/TollmereCommands.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "qa/AssetBundleTester.h"

#include <limits>

namespace zuviva {

namespace C = TollmereLoungeConstants;

namespace {

// Returns the slot itself, not a copy, so that instance() can fill it.
engine::Ref<TollmereTester>& Instance() {
    static engine::Ref<TollmereTester> instance;
    return instance;
}

// Null when there is no controller and also when the current one is of another class. Methods that
// need only the base class ask BaseTollmereController::Instance() directly and so work with
// either.
std::shared_ptr<BgTollmereController> AppController() {
    return std::dynamic_pointer_cast<BgTollmereController>(BaseTollmereController::Instance());
}

GoodsListPtr GoodsOf(const std::vector<QuorvaleTestGoods>& goods) {
    return std::make_shared<QuorvaleGoodsList>(QuorvaleTestGoodsUtils::CreateGoodsFromTestGoodsList(goods));
}

// The letters stand in the order of the enum's values, so A, which is 2, gives "A". A new state
// needs its letter at the same index, or the lookup reads past the array.
std::string Letter(TollmereTester::eTierState state) {
    static constexpr const char* letters[] = {"I", "C", "A", "L"};
    return letters[static_cast<int>(state)];
}

} // namespace

// Only the lists are filled here; the plain numbers have their defaults in the class.
TollmereTester::TestProgress::TestProgress() {
    namespace G = QuorvaleTestGoodsExtensions;
    tierPrizes = {G::Coins(5000), G::Gems(10)};
    planPrizes = {G::Coins(50000), G::Gems(50)};
    wheelGoods = {G::Coins(500), G::Gems(5), G::Coins(1500), G::Gems(5), G::Coins(1000), G::Gems(8)};
    // The keys are chest rarities: ConvertLegendTestToIms copies each into chestRarity, so key 2
    // becomes the rarity 2 chest with 1500 coins and 5 gems.
    gachaLegend = {{1, {G::Coins(500)}}, {2, {G::Coins(1500), G::Gems(5)}}, {3, {G::Gems(10)}}, {4, {G::Pack(1, 5)}}};
    gachaRewardedPrizes = {G::Coins(1500), G::Gems(5)};
    gachaRewarded = {G::Coins(1500), G::Gems(5)};
}

// The function starts empty, and an empty one tests false, which makes Send fall back to the app's
// connection. A caller that sets its own has to assign an empty function to get that connection
// back.
std::function<bool(const MMessage&)>& TollmereTester::Sender() {
    static std::function<bool(const MMessage&)> sender;
    return sender;
}

void TollmereTester::Send(const MMessage& message) {
    // A sender set by a caller wins even while the app is connected. With neither, the message is
    // logged and dropped, not queued.
    if (auto& sender = Sender())
        sender(message);
    else if (Bg::HasC())
        Bg::C().Sender()(message);
    else
        engine::LogError("TollmereTester: no connection to send {} on", message.Code());
}

engine::Ref<TollmereTester> TollmereTester::instance() {
    // This has to be a reference: with a copy the new component would never reach the static slot,
    // and every call would make another node.
    auto& instance = Instance();
    if (!instance) {
        auto node = engine::Node::Create("Tollmere", Testing::testingParent());
        instance = node->AddComponent<TollmereTester>();
    }
    return instance;
}

// A delay of 0 leaves that request out. SetDicesAmount passes 0.5 and 1, so the plan is asked for
// after half a second and the progress after one; SetTier passes 0.5 and 0 and asks for the plan
// alone.
void TollmereTester::SendCheat(const MMessage& message, float planDelay, float progressDelay) {
    Send(message);
    auto tester = instance();
    // The message has already gone by now, so a tester that cannot be locked costs only the
    // follow-up requests.
    auto live = tester.Lock();
    if (!live)
        return;
    if (planDelay > 0)
        Timer::Delay(*live, planDelay, [tester] {
            // The timer's callback holds the reference and locks it again, because the tester may
            // be gone when the delay ends.
            if (auto self = tester.Lock())
                self->SendMessage_Q1();
        });
    if (progressDelay > 0)
        Timer::Delay(*live, progressDelay, [tester] {
            if (auto self = tester.Lock())
                self->SendMessage_Q4();
        });
}

void TollmereTester::SetDicesAmount(int rollAmount) {
    SendCheat(TollmereDebugCommand::SetRolls(rollAmount), 0.5F, 1);
}

void TollmereTester::SetBossHp(int health) {
    auto controller = BaseTollmereController::Instance();
    // The command carries the boss's maximum health beside the new one. Without a controller that
    // maximum goes out as 0, and the cheat is still sent.
    SendCheat(TollmereDebugCommand::SetBossHp(health, controller ? controller->bossMaxHealth() : 0), 0, 0.5F);
}

void TollmereTester::SetTier(int tier) {
    SendCheat(TollmereDebugCommand::SetUserTier(tier), 0.5F, 0);
}

// Refused while the controls are off, so that a cheat cannot cut into a turn under way. Without a
// controller the value is still sent, but no controls are held and no timeout is set.
void TollmereTester::SetNextDiceValue(int value) {
    auto controller = BaseTollmereController::Instance();
    if (controller && !controller->isInteractable()) {
        engine::LogError("tollmere controller is currently not interactable");
        return;
    }
    // The controls stay off until the roll that the server answers with, or an error, ends the turn. A server
    // that answers neither gives them back after a while, with a word on why.
    if (controller)
        controller->SetInteractable(false);
    // The controls go off before the message leaves. In the other order, an answer handled during
    // the send could give them back first, and they would then be switched off with nothing left
    // to end the turn.
    Send(TollmereDebugCommand::SetNextDiceValue(value));
    auto tester = instance();
    auto live = tester.Lock();
    if (!live || !controller)
        return;
    engine::Ref<BaseTollmereController> weak(controller);
    // The count of turns tells this wait from a later one. If it was 7 here and is still 7 after
    // the timeout with the controls off, the error handler runs; if it has reached 8, another turn
    // owns the controls and the timer leaves them alone.
    Timer::Delay(*live, CHEAT_ROLL_TIMEOUT, [weak, turns = controller->TurnsStarted()] {
        auto bound = weak.Lock();
        if (bound && !bound->isInteractable() && bound->TurnsStarted() == turns)
            bound->OnErrorReceived(std::string(TollmereDebugCommand::CODE), "no roll came back");
    });
}

void TollmereTester::PurgePlan() {
    SendCheat(TollmereDebugCommand::PurgeUserPlan(), 0.5F, 0);
}

void TollmereTester::SetGoBarFillPercentage(int fill) {
    SendCheat(TollmereDebugCommand::SetGoBarFillPercentage(fill), 0, 0.5F);
}

void TollmereTester::FillInGameBar(int amount) {
    SendCheat(TollmereDebugCommand::FillInGameBar(amount), 0, 0.5F);
}

void TollmereTester::SetGoBarFillWithItems(int amount) {
    SendCheat(TollmereDebugCommand::SetGoBarFillWithItems(amount), 0, 0.5F);
}

// Needs both a controller and its feature, since the marks are saved through the feature; lacking
// either, nothing is changed.
void TollmereTester::ResetLocalFtues() {
    auto controller = BaseTollmereController::Instance();
    auto host = controller ? controller->baseFeature() : nullptr;
    if (!host)
        return;
    // Only these four hints are reset. A new hint has to be added to this list to be forgotten as
    // well.
    for (const auto key : {C::FTUE_GO_BAR_FIRST, C::FTUE_GO_BAR_FULL, C::FTUE_GUM_BALL, C::FTUE_PRISON})
        host->SaveKeyValue(std::string(key), false);
}

void TollmereTester::OpenPopup() {
    if (auto controller = AppController())
        controller->OpenPopup();
}

// The map is walked by ascending key, so the chests come out sorted by rarity: the default legend
// gives 1, 2, 3, 4. An empty legend gives an empty list.
std::vector<ChestGoods>
TollmereTester::ConvertLegendTestToIms(const std::map<int, std::vector<QuorvaleTestGoods>>& legend) {
    std::vector<ChestGoods> chests;
    for (const auto& [rarity, goods] : legend)
        chests.push_back({.chestRarity = rarity, .goods = GoodsOf(goods)});
    return chests;
}

void TollmereTester::InitializeTollmere() {
    auto controller = AppController();
    if (!controller)
        return;
    // The plan is asked for first and the progress half a second later, by time alone: nothing
    // here waits for the plan's answer.
    controller->SendGetTollmerePlanCommand();
    engine::Ref<BgTollmereController> weak(controller);
    Timer::Delay(*this, 0.5F, [weak] {
        // Both the controller and its comms are checked when the timer fires, as either may be
        // missing by then.
        if (auto live = weak.Lock(); live && live->comms())
            live->comms()->SendGetPlanProgressCommand();
    });
}

void TollmereTester::OpenInfoPopup() {
    if (auto controller = AppController())
        std::ignore = controller->OpenInfoPopup(true);
}

void TollmereTester::OpenGacha() {
    if (auto controller = BaseTollmereController::Instance())
        controller->OpenGacha();
}

void TollmereTester::SimulateLocalBundle(const std::string& folderName) {
    if (auto tester = AssetBundleTester::instance().Lock())
        tester->SetSimulateLocalBundle(folderName);
}

void TollmereTester::StopSimulateLocalBundle() {
    if (auto tester = AssetBundleTester::instance().Lock())
        tester->StopSimulate();
}

void TollmereTester::ClearSkin() {
    if (auto controller = BaseTollmereController::Instance())
        controller->SetSkin(nullptr);
}

std::shared_ptr<TollmerePlanModel> TollmereTester::CreateMockPlan() const {
    auto plan = std::make_shared<TollmerePlanModel>();
    plan->planId = 1;
    // With a start of 0 and the largest possible end, any present time falls inside the plan's
    // dates, so the mock does not run out.
    plan->dates.previewDate = 0;
    plan->dates.postviewDate = 0;
    plan->dates.startDate = 0;
    plan->dates.endDate = std::numeric_limits<std::int64_t>::max();
    // The dice are written twice, here and in the progress below, both from diceAmount, so that
    // the two models agree.
    plan->diceBalance = _progress.diceAmount;
    plan->goLegend = ConvertLegendTestToIms(_progress.gachaLegend);
    auto progress = std::make_shared<TollmereProgressModel>();
    progress->tierState = Letter(_progress.tierState);
    progress->planState = Letter(_progress.planState);
    progress->currentTier = _progress.currentTier;
    progress->tiersAmount = _progress.tiersAmount;
    progress->diceAmount = _progress.diceAmount;
    progress->playerCurrentTile = _progress.playerCurrentTile;
    progress->gemBalance = _progress.gemsBalance;
    // By default the balance is 300 against a threshold of 100, so the mock opens with the
    // threshold already passed.
    progress->goThreshold = _progress.goMax;
    progress->goBalance = _progress.goCurrent;
    progress->bossMaxHealth = _progress.bossMaxHealth;
    progress->bossAccumulatedDamage = _progress.bossAccumulatedDamage;
    progress->tierPrizes = GoodsOf(_progress.tierPrizes);
    progress->planPrizes = GoodsOf(_progress.planPrizes);
    // Each good is wrapped in a list of its own, one per wheel entry: the six default goods make
    // six lists of one, not one list of six.
    for (const auto& good : _progress.wheelGoods)
        progress->spinGoods.push_back(GoodsOf({good}));
    progress->prisonEndDate = _progress.prisonDuration;
    progress->outOfPrisonPrice = _progress.outOfPrisonPrice;
    progress->outOfPrisonRequiredRoll = _progress.outOfPrisonRequiredRoll;
    progress->doublePrizeEndDate = _progress.doublePrizeDuration;
    // The pointer is moved away here, so every progress field has to be set above this line.
    plan->progress = std::move(progress);
    return plan;
}

void TollmereTester::OpenTollmereWithMockData() {
    auto controller = AppController();
    if (!controller)
        return;
    // The plan goes in through the handler for received plans, and before the popup opens, so that
    // the popup finds it there.
    controller->OnPlanMessageReceived(CreateMockPlan());
    std::ignore = controller->OpenPopup(true, true);
}

// With the flag on, as it is by default, the command goes through Send and so reaches a sender set
// by a caller; with it off, the controller asks. SendCheat's plan timer ends here too, so the
// flag's value at that moment decides.
void TollmereTester::SendMessage_Q1() {
    if (_callServerCommandDirectly)
        Send(QuorvaleMessages::Create(TollmereGetPlanCommand()));
    else if (auto controller = AppController())
        controller->SendGetTollmerePlanCommand();
}

void TollmereTester::SendMessage_Q3() {
    if (_callServerCommandDirectly)
        Send(QuorvaleMessages::Create(TollmereGetLobbyConfigCommand()));
    else if (auto controller = AppController())
        controller->SendGetTableConfigCommand();
}

// The progress counterpart, which SendCheat's second timer calls. The controller's way also needs
// comms, and without them nothing is sent.
void TollmereTester::SendMessage_Q4() {
    if (_callServerCommandDirectly)
        Send(QuorvaleMessages::Create(TollmereGetProgressPlanCommand()));
    else if (auto controller = BaseTollmereController::Instance(); controller && controller->comms())
        controller->comms()->SendGetPlanProgressCommand();
}

// Sent directly, the roll goes out without OnRollDiceClick being called; with the flag off it
// takes the path of a click on the roll button.
void TollmereTester::SendMessage_Q5() {
    if (_callServerCommandDirectly)
        Send(QuorvaleMessages::Create(TollmereRollDiceCommand()));
    else if (auto controller = BaseTollmereController::Instance())
        controller->OnRollDiceClick(false);
}

void TollmereTester::SendMessage_Q7() {
    if (_callServerCommandDirectly)
        Send(QuorvaleMessages::Create(TollmereGoCollectCommand()));
    else if (auto controller = AppController())
        controller->SendGoCollectCommand();
}

void TollmereTester::SendMessage_Q8() {
    if (_callServerCommandDirectly)
        Send(QuorvaleMessages::Create(TollmerePayPrisonGemsCommand()));
    else if (auto controller = AppController())
        controller->SendPrisonPayGemCommand();
}

// Sent directly, the command leaves without the controller's EndFtue being called.
void TollmereTester::SendMessage_Q9() {
    if (_callServerCommandDirectly)
        Send(QuorvaleMessages::Create(TollmereFtueCommand()));
    else if (auto controller = BaseTollmereController::Instance())
        controller->EndFtue();
}

void TollmereTester::SetAllTilesTo(eTileType tile) {
    std::ranges::fill(_tiles, tile);
}

} // namespace zuviva

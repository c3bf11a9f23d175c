/*
 * Builds the multiplier wheel, the paid spin, rows of goods and promotion popups from models made
 * by hand. Small factories make packs, goods, items and zones, and the promotion entries put such
 * data behind the hooks of the OfferServices singleton before they create their popup. Those hooks
 * stay set after an entry, so an entry sets the ones it relies on again. Taps, spins and purchases
 * that need a started popup wait in coroutines whose tasks are dropped by the caller.
 */
#include "tools/gallery/screens/OfferEntries.h"

#include "app/GameComponents.h"
#include "economy/bonus/MGAPController.h"
#include "economy/bonus/MGAPPopup.h"
#include "economy/bonus/MegaBonusWheelView.h"
#include "economy/bonus/SpinPOView.h"
#include "economy/goods/views/GoodsGroupView.h"
#include "economy/goods/views/QuorvaleGoodView.h"
#include "economy/offers/IMSOfferView.h"
#include "economy/offers/PromotionPopup.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/model/BgIMSConsts.h"
#include "ims/popups/IMSActionPopup.h"
#include "tools/gallery/screens/ImsEntries.h"

namespace zuviva::gallery {
namespace {

// The rarity is the highest that the pack can hold, and the order decides its place among the
// other goods of a list.
std::shared_ptr<CollectiblesPackModel> Pack(int rarity, bool joker, int order) {
    auto pack = std::make_shared<CollectiblesPackModel>();
    pack->MaxRarity = rarity;
    pack->IsJoker = joker;
    pack->SetQuantity(1);
    pack->displayOrder = order;
    return pack;
}

// A coin entry is added and the gems are set even when their amounts are zero, so Goods(0, 0,
// packs) still carries one entry of zero coins.
std::shared_ptr<IMSGoodsList> Goods(std::int64_t coins, std::int64_t gems,
                                    std::vector<std::shared_ptr<CollectiblesPackModel>> packs) {
    auto goods = std::make_shared<IMSGoodsList>();
    goods->Coins.push_back({coins, 0});
    goods->Gems = {gems, 1};
    goods->Packs = std::move(packs);
    return goods;
}

// The percent is not worked out from the prices, so callers keep the three in step: 14.99 is about
// 50 percent above 9.99, and 39.99 about 100 percent above 19.99. The item without a discount has
// "0" and 0.
CashierItemPtr Item(std::string id, std::string price, std::string crossed, int percent,
                    std::shared_ptr<IMSGoodsList> goods) {
    auto item = std::make_shared<CashierItem>();
    item->Id = std::move(id);
    item->Price = std::move(price);
    item->CrossedPrice = std::move(crossed);
    item->Percent = percent;
    item->GoodsList = std::move(goods);
    return item;
}

/// The three packages of the promotion pictures, by offer index.
std::vector<CashierItemPtr> PromotionItems() {
    // Made first but returned last: other entries rely on the best item being at index 2.
    auto best = Item("p3", "19.99", "39.99", 100, Goods(2500000, 40, {Pack(5, false, 2), Pack(4, true, 3)}));
    best->Best_value = true;
    auto middle = Item("p2", "9.99", "14.99", 50, Goods(900000, 15, {Pack(3, false, 2)}));
    middle->Most_popular = true;
    middle->GoodsList->MGAP = true;
    middle->GoodsList->Id = 1;
    return {Item("p1", "4.99", "0", 0, Goods(300000, 0, {})), middle, best};
}

void UseItems(std::vector<CashierItemPtr> items) {
    auto& services = OfferServices::Instance();
    // The hook copies the list, so it keeps the items after this call, until the next UseItems
    // replaces it. An index below zero or past the end gives null: with three items, 0 to 2 find
    // one.
    services.parseCashierItem = [items](const IMSInteractionZone&, int index) -> CashierItemPtr {
        if (index < 0 || index >= static_cast<int>(items.size()))
            return nullptr;
        // A copy, as the parser makes a new item each time.
        return std::make_shared<CashierItem>(*items[static_cast<std::size_t>(index)]);
    };
    // Every key gets the same text, whichever one the popup asks for.
    services.text = [](const std::string&) { return std::string("EXPIRED"); };
}

IMSInteractionZonePtr Zone(int offers, std::string templateId, std::string closeType, std::string timer) {
    auto zone = std::make_shared<IMSInteractionZone>();
    zone->templateId = std::move(templateId);
    zone->closeBtnType = std::move(closeType);
    zone->location = "L1";
    // Each offer adds one empty content object and one action value, so the two lists stay equally
    // long. Values count from 1 where the index counts from 0: three offers give "p1", "p2" and
    // "p3", the ids that PromotionItems uses.
    for (int i = 0; i < offers; ++i) {
        zone->dynamicContent.content.push_back(engine::Json::Object());
        zone->action.values.push_back({.value = "p" + std::to_string(i + 1), .externalPackageId = "4.99_coins_1"});
    }
    // One countdown, as a served offer has it: the frame's in the place named, else the template's own.
    const bool templateTimer = timer.empty();
    // 90,061 seconds are one day, one hour, one minute and one second, so no unit of the countdown
    // starts at zero. The emptiness of `timer` was noted above because the string is moved away
    // here.
    zone->viewLimit = IMSViewLimit{
        .expires = engine::Time::UtcSeconds() + 90061, .position = std::move(timer), .isVisible = templateTimer};
    zone->useLimit = IMSUseLimit{.count = 1, .max = 3};
    return zone;
}

// Registration comes first, as the templates instantiated from here on may hold the game's own
// components.
void Backdrop(engine::Application& app) {
    RegisterGameComponents();
    app.Library().Instantiate("gallery/table_backdrop");
}

engine::Task<> Reveal(engine::Task<engine::Ref<PromotionPopup>> created) {
    // The popup is switched on only once its creation has finished.
    auto popup = co_await std::move(created);
    popup->GetNode()->SetActive(true);
}

void Promotion(engine::Application& app, IMSInteractionZonePtr zone) {
    // Callers set the item hooks before they come here, since the popup's creation starts in this
    // function.
    Backdrop(app);
    auto dim = app.Library().Instantiate("gallery/bg_popup_layer");
    auto task = PromotionPopup::CreateAsync(std::move(zone), dim);
    (void)Reveal(std::move(task));
}

/// A picture offer with no packages of its own: the promotion frame around the zone's picture, which is its button.
void ActionWithTemplate(engine::Application& app) {
    Backdrop(app);
    // Zero offers leave the action's values empty, so the "2" added below is the only one: the
    // room to go to.
    auto zone = Zone(0, "PO", "X", "B");
    zone->source = "ims/default_banner";
    zone->action.id = BgIMSConsts::ACTION_GOTO_ROOM;
    zone->action.values.push_back({.value = "2"});
    // The handler that says the zone's action can run, as the lobby's does.
    static std::shared_ptr<BgIMSHandler> handler;
    // The static keeps the handler alive after this function returns, and a rebuilt entry replaces
    // it. Its hooks say that the lobby is displayed and that any room is available, whatever its
    // number.
    handler = engine::Object::Create<BgIMSHandler>(
        BgIMSHandler::Setup{.lobbyDisplayed = [] { return true; }, .isRoomAvailable = [](int) { return true; }});
    // The image gets its sprite by name and the task reports success without waiting for anything.
    // The inner lambda is a coroutine, so it takes its values as parameters, which its frame
    // keeps, and not as captures, which would go with the temporary lambda.
    OfferServices::Instance().loadZoneImage = [](const IMSInteractionZone& zone, engine::Ref<engine::ui::Image> image) {
        return [](std::string source, engine::Ref<engine::ui::Image> image) static -> engine::Task<bool> {
            image->SetSprite(source);
            image->SetColor({1, 1, 1, 1});
            co_return true;
        }(zone.source, std::move(image));
    };
    auto dim = app.Library().Instantiate("gallery/bg_popup_layer");
    // The popup is created without this layer, so it is first put under it, then switched on and
    // only then animated.
    std::ignore = [](IMSInteractionZonePtr zone, engine::Ref<engine::Node> layer) static -> engine::Task<> {
        auto popup = co_await IMSActionPopup::CreateWithTemplateAsync(std::move(zone));
        popup->GetNode()->SetParent(layer, false);
        popup->GetNode()->SetActive(true);
        popup->AnimatePopupEnter();
    }(std::move(zone), dim);
}

std::shared_ptr<WheelForMoneyModel> MultiplierWheel() {
    auto wheel = std::make_shared<WheelForMoneyModel>();
    // A segment's coins are what the factor adds to a base of 100,000, the amount that Multiplier
    // hands to the popup. A factor of 5 gives 400,000, which with the base makes five times the
    // base; 1.5 gives 50,000 and 25 gives 2,400,000.
    const float factors[] = {1.5f, 2, 2.5f, 3, 4, 5, 6, 8, 10, 12, 15, 25};
    for (float factor : factors)
        wheel->MgapSegmentsMatrix.emplace_back("C", static_cast<std::int64_t>((factor - 1) * 100000), factor, nullptr);
    // Taken from the finished list, so it must come after the loop.
    wheel->MgapMaxWinAmount = WheelForMoneyModel::MaxWinAmount(wheel->MgapSegmentsMatrix);
    wheel->MgapPrice = 4.99f;
    return wheel;
}

engine::Ref<MGAPPopup> Multiplier(engine::Application& app) {
    Backdrop(app);
    // The controller is held by a static because the popup goes on using it after this function
    // returns; the next call puts a new one in its place.
    static std::shared_ptr<MGAPController> controller;
    controller = engine::Object::Create<MGAPController>(MGAPController::Hooks{.wheel = MultiplierWheel()});
    auto popup = app.Library().Instantiate("economy/bonus/mgap_popup")->GetComponent<MGAPPopup>();
    popup->Initialize(engine::Ref<MGAPController>(controller), 100000);
    return popup;
}

/// A tap on one of the popup's buttons, once the popup has started.
engine::Task<> TapLater(engine::Ref<MGAPPopup> popup, void (MGAPPopup::*tap)()) {
    // The member pointer lets the close and info entries share this wait.
    co_await engine::Delay(engine::Seconds(0.5));
    (popup.Lock().get()->*tap)();
}

/// The spin of a bought factor of 5, once the popup has filled its wheel.
engine::Task<> SpinLater(engine::Ref<MGAPPopup> popup) {
    // The base is the one that Multiplier gave the popup, and 5 is one of the wheel's twelve
    // factors.
    co_await engine::Delay(engine::Seconds(0.5));
    popup->Spin(100000, 5);
}

/// The paid spin's twelve prizes: coins from 20,000 to 2,000,000, some with packs.
std::shared_ptr<WheelForMoneyModel> SpinOffer() {
    auto wheel = std::make_shared<WheelForMoneyModel>();
    const std::int64_t coins[] = {20000,  50000,  80000,  100000, 150000,  200000,
                                  300000, 400000, 600000, 800000, 1000000, 2000000};
    // Every fourth prize has a pack, with a rarity of 3 + i % 3: index 3 has 100,000 coins and
    // rarity 3, index 7 has 400,000 and rarity 4, index 11 has 2,000,000 and rarity 5.
    for (int i = 0; i < 12; ++i)
        wheel->SpinPoSegmentsMatrix.push_back(Goods(coins[i], 0,
                                                    i % 4 == 3
                                                        ? std::vector{Pack(3 + i % 3, false, 2)}
                                                        : std::vector<std::shared_ptr<CollectiblesPackModel>>{}));
    wheel->SpinPoPrice = 5;
    wheel->SpinPoInternalPackageId = "spin-offer";
    return wheel;
}

/// The paid spin dressed in the sandbox's sheet for it.
engine::Ref<SpinPOView> SpinPO(engine::Application& app) {
    Backdrop(app);
    // Set before Initialize, so that the sheet is already looked for among the sandbox's files.
    UseSandboxPictures();
    auto zone = std::make_shared<IMSInteractionZone>();
    zone->source = "ims/spin/spin_po.png";
    auto popup = app.Library().Instantiate("economy/bonus/spin_po_popup")->GetComponent<SpinPOView>();
    (void)popup->Initialize(std::move(zone), SpinOffer());
    return popup;
}

/// A bought spin that won 400,000 coins and, unless `coinsOnly`, two packs, bought once the wheel has come in.
engine::Task<> SpinPOWon(engine::Ref<SpinPOView> popup, bool coinsOnly = false) {
    co_await engine::Delay(engine::Seconds(0.8));
    // The balances differ by the coins won: 412,000 less 12,000 is 400,000. That is also the coin
    // amount of the wheel's eighth prize, so a change to one of these numbers has to reach the
    // others.
    popup->OnPurchaseCompleted({.BalanceAfterPurchase = 412000,
                                .BalanceBeforePurchase = 12000,
                                .GoodsFromPurchase = coinsOnly
                                                         ? Goods(400000, 0, {})
                                                         : Goods(400000, 0, {Pack(4, false, 2), Pack(2, true, 3)})});
}

/// A mini-game's prizes in a row: coins, gems, a joker pack of three and a pack of five cards.
void MiniGameGoods(engine::Application& app) {
    Backdrop(app);
    auto layer = app.Library().Instantiate("gallery/bg_popup_layer");
    QuorvaleGoodsList goods(GoodsGeneration::Older);
    goods.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Coins, 250000, 0));
    goods.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Gem, 40, 0));
    // The joker pack is added first, which makes it number 0 among the packs and the five-card
    // pack number 1.
    for (bool joker : {true, false}) {
        auto pack = QuorvaleGood::MakePack(1, 0);
        pack->Pack->MaxRarity = joker ? 5 : 3;
        pack->Pack->IsJoker = joker;
        pack->Pack->SetQuantity(joker ? 3 : 1);
        pack->Pack->NumCardInPack = joker ? 0 : 5;
        goods.Goods.push_back(pack);
    }
    // The number counts within one kind and not over the whole list: {"K", 1} is the second pack,
    // although it stands fourth among the goods.
    const std::pair<const char*, int> shown[] = {{"C", 0}, {"G", 0}, {"K", 0}, {"K", 1}};
    for (int i = 0; i < 4; ++i) {
        auto node = app.Library().Instantiate("economy/goods/minigame_good", layer);
        // Steps of 160 around the middle put the four at -240, -80, 80 and 240.
        node->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-240.0f + 160.0f * static_cast<float>(i), 0});
        node->GetComponent<QuorvaleGoodView>()->Init(shown[i].first, goods, shown[i].second);
    }
}

/// Free games at tables of one bet.
std::shared_ptr<VouchersGroup> Vouchers(int bet, int games, int order) {
    // One group holds a separate voucher for each game, all of the same bet: Vouchers(5000, 3, 1)
    // has three of 5000.
    auto group = std::make_shared<VouchersGroup>();
    for (int i = 0; i < games; ++i)
        group->AddVoucher(Voucher(bet));
    group->displayOrder = order;
    return group;
}

/// A lone voucher drawn big, and three goods drawn small with the highest-ordered first.
void GoodsGroups(engine::Application& app) {
    Backdrop(app);
    auto layer = app.Library().Instantiate("gallery/bg_popup_layer");
    auto one = std::make_shared<IMSGoodsList>();
    one->Vouchers.push_back(Vouchers(5000, 3, 1));
    // The orders are 1 for the plain pack, 2 for the joker and 3 for the voucher added below, so
    // the voucher, though added last, is drawn first.
    auto three = Goods(0, 0, {Pack(4, false, 1), Pack(5, true, 2)});
    three->Vouchers.push_back(Vouchers(1000, 1, 3));
    const std::pair<std::shared_ptr<IMSGoodsList>, float> groups[] = {{one, -200}, {three, 200}};
    for (const auto& [goods, x] : groups) {
        auto node = app.Library().Instantiate("economy/goods/voucher_group", layer);
        node->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, 0});
        node->GetComponent<VoucherGroupView>()->Init(goods, CurrencyFormat::LONG);
    }
}

} // namespace

// The tasks cast to void here run on by themselves; an entry's function returns once the popup has
// been made.
void AppendOfferEntries(std::vector<Entry>& entries) {
    entries.push_back({"mgap_wheel", [](engine::Application& app) { Multiplier(app); }, 2.5});
    entries.push_back({"mgap_wheel_spun", [](engine::Application& app) { (void)SpinLater(Multiplier(app)); }, 5.0});
    entries.push_back({"mgap_wheel_quit",
                       [](engine::Application& app) { (void)TapLater(Multiplier(app), &MGAPPopup::OnCloseClick); },
                       2.5});
    entries.push_back({"mgap_wheel_info",
                       [](engine::Application& app) { (void)TapLater(Multiplier(app), &MGAPPopup::OnInfoClick); },
                       2.5});
    entries.push_back({"minigame_goods", MiniGameGoods, 0.5});
    entries.push_back({"goods_groups", GoodsGroups, 0.5});
    entries.push_back({"spin_offer", [](engine::Application& app) { SpinPO(app); }, 1.0});
    // Built just as the entry before it; the two differ in the last number alone, as the spinning
    // and won entries below do.
    entries.push_back({"spin_offer_entering", [](engine::Application& app) { SpinPO(app); }, 0.25});
    entries.push_back({"spin_offer_spinning", [](engine::Application& app) { (void)SpinPOWon(SpinPO(app)); }, 2.0});
    entries.push_back({"spin_offer_won", [](engine::Application& app) { (void)SpinPOWon(SpinPO(app)); }, 5.0});
    entries.push_back(
        {"spin_offer_won_coins", [](engine::Application& app) { (void)SpinPOWon(SpinPO(app), true); }, 5.0});
    entries.push_back({"promotion_three_offers",
                       [](engine::Application& app) {
                           UseItems(PromotionItems());
                           // As the sandbox serves it: the offers' own countdown only.
                           Promotion(app, Zone(3, "PO", "L", ""));
                       },
                       1.5});
    entries.push_back({"promotion_split_offer",
                       [](engine::Application& app) {
                           // PromotionItems makes new items at each call, so the packs added here
                           // do not reach the other entries. The best item had two packs and now
                           // has five, the new ones sharing the order 4.
                           auto items = PromotionItems();
                           for (int rarity : {2, 3, 5})
                               items[2]->GoodsList->Packs.push_back(Pack(rarity, false, 4));
                           UseItems(items);
                           Promotion(app, Zone(3, "PO", "X", "C"));
                       },
                       1.5});
    entries.push_back({"promotion_one_offer",
                       [](engine::Application& app) {
                           auto items = PromotionItems();
                           // The best item moves to index 0, the one index that a zone with one
                           // offer has. Items are looked up by index, so its id "p3" need not
                           // match the zone's value "p1".
                           UseItems({items[2]});
                           Promotion(app, Zone(1, "PO", "", "T"));
                       },
                       1.5});
    entries.push_back({"promotion_action", ActionWithTemplate, 1.5});
    entries.push_back({"promotion_bonus",
                       [](engine::Application& app) {
                           // With an empty list every item lookup gives null, which also replaces
                           // items left by an earlier entry.
                           UseItems({});
                           auto zone = Zone(1, "B3", "W", "");
                           zone->action.id = BgIMSConsts::ACTION_CLAIM_BONUS;
                           // The goods come from this hook, which ignores the JSON it is given:
                           // 50,000 coins and two packs. It has to be set before the popup's
                           // creation begins below.
                           OfferServices::Instance().parseGoodList = [](const engine::Json&) {
                               auto goods = Goods(50000, 0, {Pack(2, false, 1), Pack(4, false, 2)});
                               return goods;
                           };
                           Promotion(app, zone);
                       },
                       1.5});
}

} // namespace zuviva::gallery

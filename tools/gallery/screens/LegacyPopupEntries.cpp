/*
 * Fills the gallery's list with entries that stand older popups, tooltips and toasts over a lobby;
 * the loader scene alone goes without one. The usual path is to make a new stack from its
 * template, instantiate a popup beside the stack's node, initialise the popup's component and hand
 * the node to AddPopup. Offer popups get a zone built by hand, and the picture or bundle loader is
 * pointed at the sandbox's files before they are initialised. Those loader hooks are static and
 * stay set after an entry is done.
 */
#include "tools/gallery/screens/LegacyPopupEntries.h"

#include "common/time/DateUtils.h"
#include "comms/models/player/PlayerModel.h"
#include "dormant/popups/LoaderController.h"
#include "dormant/popups/MessagePopups.h"
#include "dormant/popups/SamplePopupManager.h"
#include "dormant/popups/ToastManager.h"
#include "dormant/popups/ims/IMSCashierPopup.h"
#include "dormant/popups/ims/IMSPopups.h"
#include "dormant/popups/ims/IMSTemplatePopup.h"
#include "economy/store/StoreController.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/json/Json.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "ims/banners/BannerBundle.h"
#include "tools/gallery/screens/ImsEntries.h"
#include "ui/tooltips/InfoBubbles.h"
#include "ui/widgets/DynamicLoader.h"

namespace zuviva::gallery {
namespace {

using legacy::AddMode;

// Each call instantiates another stack, so a builder calls this once and keeps the result. The
// manager sits on a node inside the template, not on its root, hence the search by name.
engine::Ref<legacy::SamplePopupManager> Stack(engine::Application& app) {
    return app.Library()
        .Instantiate("ui/legacy/stack")
        ->FindDescendant("Stack")
        ->GetComponent<legacy::SamplePopupManager>();
}

/// A popup from its template, added to the stack.
engine::Ref<engine::Node> Popup(engine::Application& app, const char* name) {
    auto stack = Stack(app);
    // The popup becomes a sibling of the stack's node, under the same parent, and not its child.
    auto node = app.Library().Instantiate(std::string("ui/legacy/") + name, stack->GetNode()->Parent());
    // The node is already on the stack when it is returned, so callers such as the error and
    // disconnect entries set their texts afterwards.
    stack->AddPopup(node, AddMode::ShowAndRemove);
    return node;
}

// The toasts have a manager and a template of their own, so no popup stack is made for them.
engine::Ref<legacy::ToastManager> Toasts(engine::Application& app) {
    return app.Library().Instantiate("ui/legacy/toasts")->GetComponent<legacy::ToastManager>();
}

/// An offer zone over the sandbox's offer picture, counting down its last hours.
IMSInteractionZonePtr OfferZone(std::string templateId, int action, const char* content, int offers) {
    // The number of action values comes from `offers` and the number of content entries from the
    // JSON array, and nothing here compares the two. Callers keep them in step: the three-offer
    // entry passes 3 with an array of three. They differ on purpose for the buy-item entry, which
    // passes 0 with one content entry that holds its cost.
    auto zone = std::make_shared<IMSInteractionZone>();
    zone->id = "legacy_offer";
    zone->source = "ims/legacy_offer.png";
    zone->templateId = std::move(templateId);
    zone->closeBtnType = "X";
    zone->action.id = action;
    // The values are the offers' indices as text, counted from zero: three offers give "0", "1"
    // and "2", and zero offers leave the list empty.
    for (int i = 0; i < offers; ++i)
        zone->action.values.push_back({.value = std::to_string(i)});
    // The parsed document gets a name so that it lives through the loop; as a temporary inside the
    // range expression it could be gone before the first entry is read.
    const auto entries = engine::Json::Parse(content);
    for (const auto& entry : entries.Items())
        zone->dynamicContent.content.push_back(entry);
    // The end lies 18,729 seconds ahead of the present, so the countdown starts at 5:12:09
    // whenever the entry is built.
    zone->viewLimit = IMSViewLimit{.expires = DateUtils::UnixTimestamp() + 5 * 3600 + 12 * 60 + 9, .isVisible = true};
    return zone;
}

void TemplatePopup(engine::Application& app, IMSInteractionZonePtr zone) {
    // Set before InitPopup, so that a picture asked for there already comes from the sandbox's
    // files.
    UseSandboxPictures();
    auto stack = Stack(app);
    auto node = app.Library().Instantiate("ui/legacy/template_popup", stack->GetNode()->Parent());
    // The zone is moved into the popup here and must not be read after this line.
    node->GetComponent<legacy::IMSTemplatePopup>()->InitPopup(std::move(zone));
    stack->AddPopup(node, AddMode::ShowAndRemove);
}

// An empty read gives a null bundle and does not reach Bundle::Open. The source is taken by value,
// so the coroutine's frame owns it.
engine::Task<std::shared_ptr<engine::Bundle>> ServedBundle(std::string source) {
    const std::string bytes = SandboxFile(source);
    co_return bytes.empty() ? nullptr : engine::Bundle::Open(source, bytes);
}

/// Bundles come from the sandbox's content server's files.
void UseSandboxBundles() {
    BannerBundle::localSource = [](std::string source) { return ServedBundle(std::move(source)); };
}

void OfferBundlePopup(engine::Application& app) {
    // The loader hook goes in before InitPopup sees a zone with isAssetBundle set.
    UseSandboxBundles();
    auto zone = std::make_shared<IMSInteractionZone>();
    zone->id = "two_offers";
    zone->source = "ims/two_offers";
    zone->isAssetBundle = true;
    // The first offer has one goods entry and the second has two, so the popup is shown with lists
    // of different lengths. Each element of the array becomes one content entry of the zone.
    const auto offers = engine::Json::Parse(R"([
        {"gLt": [{"gTe": "C", "quy": 25000}], "cot": 4.99, "pMe": 150},
        {"gLt": [{"gTe": "C", "quy": 60000}, {"gTe": "V", "vae": 1000, "quy": 2, "tLt": 180000}], "cot": 9.99,
         "pMe": 200}])");
    for (const auto& offer : offers.Items())
        zone->dynamicContent.content.push_back(offer);
    auto stack = Stack(app);
    auto node = app.Library().Instantiate("ui/legacy/ims_offer", stack->GetNode()->Parent());
    node->GetComponent<legacy::IMSPOPopup>()->InitPopup(zone);
    stack->AddPopup(node, AddMode::ShowAndRemove);
}

/// A popup drawn from one of the sandbox's in-app message bundles, with the zone's offer content.
template <typename T>
engine::Ref<T> BundlePopup(engine::Application& app, const char* templateName, const char* source,
                           const char* content) {
    // T has to be a component on the root node of the named template, with an InitPopup that takes
    // a zone. The source serves twice: "daily_bonus" is the zone's id and, behind "ims/", the path
    // of its bundle, "ims/daily_bonus". An empty JSON array leaves the zone without content.
    UseSandboxBundles();
    auto zone = std::make_shared<IMSInteractionZone>();
    zone->id = source;
    zone->source = std::string("ims/") + source;
    zone->isAssetBundle = true;
    const auto offers = engine::Json::Parse(content);
    for (const auto& entry : offers.Items())
        zone->dynamicContent.content.push_back(entry);
    auto stack = Stack(app);
    auto node = app.Library().Instantiate(std::string("ui/legacy/") + templateName, stack->GetNode()->Parent());
    auto popup = node->GetComponent<T>();
    // The popup is initialised before it joins the stack, so that it already has its zone when the
    // stack takes it over.
    popup->InitPopup(zone);
    stack->AddPopup(node, AddMode::ShowAndRemove);
    return popup;
}

// The price stays text and the bonus is a bare number next to it; neither is worked out from the
// other.
CashierItemPtr Package(std::string id, const char* price, std::int64_t coins, int bonus, int vouchers) {
    auto package = std::make_shared<CashierItem>();
    package->Id = std::move(id);
    package->Price = price;
    package->Bonus = bonus;
    package->GoodsList = std::make_shared<IMSGoodsList>();
    package->GoodsList->Coins = {Coins(coins, 0)};
    // Without vouchers no group is made, so the goods list holds no empty one. The medium package
    // asks for 2 and gets a single group with two vouchers of 1000.
    if (vouchers > 0) {
        auto group = std::make_shared<VouchersGroup>();
        group->AddVouchers(Voucher(1000), vouchers);
        package->GoodsList->Vouchers = {group};
    }
    return package;
}

void CashierBundlePopup(engine::Application& app) {
    UseSandboxBundles();
    // A static owner keeps the store alive after this function returns, while the popup is still
    // on screen. Building the entry again puts a new store in its place.
    static std::shared_ptr<StoreController> store;
    store =
        engine::Object::Create<StoreController>(StoreController::Setup{.screens = std::make_shared<StoreScreens>()});
    // No zone is built here: the cashier itself names the bundle to draw from.
    auto cashier = std::make_shared<Cashier>();
    cashier->Custom_bundle_path = "ims/legacy_cashier";
    cashier->AddPackage(Package("small", "1.99", 20000, 0, 0));
    cashier->AddPackage(Package("medium", "4.99", 60000, 20, 2));
    cashier->AddPackage(Package("large", "9.99", 150000, 50, 0));
    auto player = std::make_shared<PlayerModel>();
    player->SetLevel(24);
    auto stack = Stack(app);
    // The stack makes this popup itself, unlike the ones that are instantiated here, so it must be
    // given the store, the cashier and the player before it is asked to show it.
    stack->SetCashierSource({.store = store, .cashier = cashier, .player = player});
    stack->ShowCashierIMSPopup(AddMode::ShowAndRemove);
}

/// The cashier's teaser, whose badge shows the best bonus among the store's packages.
void OpenCashierPopup(engine::Application& app) {
    // The bonuses are 0, 20 and 50, so the badge has 50 to show, from the large package.
    auto cashier = std::make_shared<Cashier>();
    cashier->AddPackage(Package("small", "1.99", 20000, 0, 0));
    cashier->AddPackage(Package("medium", "4.99", 60000, 20, 2));
    cashier->AddPackage(Package("large", "9.99", 150000, 50, 0));
    UseSandboxBundles();
    auto zone = std::make_shared<IMSInteractionZone>();
    zone->id = "coin_sale";
    zone->source = "ims/coin_sale";
    zone->isAssetBundle = true;
    auto stack = Stack(app);
    auto node = app.Library().Instantiate("ui/legacy/ims_open_cashier", stack->GetNode()->Parent());
    auto popup = node->GetComponent<legacy::IMSOpenCashierPopup>();
    // Two overloads are called on the same popup: the first gives it the cashier with the
    // packages, the second the zone with the bundle. Both come before AddPopup.
    popup->InitPopup(cashier);
    popup->InitPopup(zone);
    stack->AddPopup(node, AddMode::ShowAndRemove);
}

/// The older loader scene as it stands a third of the way into its load.
void LoaderScene(engine::Application& app) {
    auto loader = app.Library().Instantiate("ui/legacy/loader");
    // The controller is switched off so that it does not drive the bar itself; the bar then stays
    // at the 0.35 set on the next line.
    loader->GetComponent<legacy::LoaderController>()->SetEnabled(false);
    loader->Find("NativeLoader/Bar")->GetComponent<DynamicLoader>()->UpdateImmediate(0.35F);
}

} // namespace

// The entries are only stored here and are built later, each time the gallery calls one, so
// whatever their functions need must be held by value.
void AppendLegacyPopupEntries(std::vector<Entry>& entries, std::function<void(engine::Application&, int level)> lobby) {
    // Wraps a builder so that the lobby is made first, at level 7, and the popup lands over it.
    // Both lambdas copy `lobby` and `build`, since this function's parameter and locals are gone
    // by the time an entry runs. It takes lambdas and plain functions such as CashierBundlePopup
    // alike.
    const auto over = [lobby](auto build) {
        return [lobby, build](engine::Application& app) {
            lobby(app, 7);
            build(app);
        };
    };
    entries.push_back({"legacy_message", over([](engine::Application& app) {
                           Stack(app)->ShowMessagePopup("Your daily gift of 2,500 coins is waiting in the lobby.",
                                                        AddMode::ShowAndRemove, true, {}, std::string("COLLECT"));
                       })});
    entries.push_back({"legacy_auto_message", over([](engine::Application& app) {
                           Stack(app)->ShowAutoMessagePopup("Not enough coins to play", 5, AddMode::ShowAndRemove, {},
                                                            32001);
                       })});
    entries.push_back({"legacy_question", over([](engine::Application& app) {
                           Stack(app)->ShowQuestionPopup(AddMode::ShowAndRemove, "LEAVE TABLE",
                                                         "Leave now and your bet of 1,000 coins is lost.", "LEAVE",
                                                         "STAY", {}, {});
                       })});
    entries.push_back({"legacy_question_untitled", over([](engine::Application& app) {
                           Stack(app)->ShowQuestionPopup(AddMode::ShowAndRemove, "",
                                                         "Play again with the same opponent?", "YES", "NO", {}, {});
                       })});
    entries.push_back({"legacy_simple", over([](engine::Application& app) { Popup(app, "simple"); })});
    // The error's two texts are set through separate setters, and the second carries the detail
    // behind the first.
    entries.push_back({"legacy_error", over([](engine::Application& app) {
                           auto error = Popup(app, "error")->GetComponent<legacy::ErrorMessagePopup>();
                           error->SetError_message("The table could not be opened.");
                           error->SetStack_error_message("Table 3 refused the seat: the game has already started.");
                       })});
    // The retry callback is an empty function, so pressing the button runs nothing of the
    // gallery's.
    entries.push_back({"legacy_disconnect", over([](engine::Application& app) {
                           Popup(app, "disconnect")
                               ->GetComponent<legacy::DisconnectPopup>()
                               ->Init("NO CONNECTION",
                                      "We lost the connection to the table. Check your network and try again.", "RETRY",
                                      [] {});
                       })});
    entries.push_back({"legacy_maintenance", over([](engine::Application& app) { Popup(app, "maintenance"); })});
    entries.push_back({"legacy_loading_asset", over([](engine::Application& app) {
                           auto popup = Popup(app, "loading_asset")->GetComponent<legacy::LoadingAssetPopup>();
                           // The progress is reported from the shown callback, not at once, so
                           // that it arrives when the popup is up. The closure holds the progress
                           // function alone and not the popup that stores the closure.
                           popup->OnPopupShown = [progress = popup->GetProgressFunction()] { progress(0.4567f); };
                       })});
    entries.push_back(
        {"legacy_waiting", over([](engine::Application& app) { Stack(app)->ShowWaitingIndication(true, 0); })});
    entries.push_back({"legacy_template_offer", over([](engine::Application& app) {
                           TemplatePopup(app, OfferZone("S1", legacy::IMSTemplatePopup::kOfferAction,
                                                        R"([{"gds": "25000", "cot": "4.99", "pMe": "150",
                                                             "gLt": [{"gTe": "C", "vae": "25000", "quy": "1"},
                                                                     {"gTe": "V", "vae": "5000", "quy": "2"}]}])",
                                                        1));
                       })});
    entries.push_back({"legacy_template_two_offers", over([](engine::Application& app) {
                           TemplatePopup(
                               app, OfferZone("S1", legacy::IMSTemplatePopup::kOfferAction,
                                              R"([{"gds": "10000", "cot": "1.99", "pMe": "50", "gLt": [{"gTe": "C"}]},
                                                            {"gds": "60000", "cot": "9.99", "pMe": "200", "gLt": [{"gTe": "C"}]}])",
                                              2));
                       })});
    // These offers have no gLt list, unlike the one- and two-offer entries, so gds is the one
    // field that says what is sold.
    entries.push_back({"legacy_template_three_offers", over([](engine::Application& app) {
                           TemplatePopup(app, OfferZone("S1", legacy::IMSTemplatePopup::kOfferAction,
                                                        R"([{"gds": "5000", "cot": "0.99", "pMe": "10"},
                                                            {"gds": "30000", "cot": "4.99", "pMe": "60"},
                                                            {"gds": "90000", "cot": "9.99", "pMe": "120"}])",
                                                        3));
                       })});
    // Here gds is a number, where the three-offer entry writes it as text, so the entries feed in
    // both forms.
    entries.push_back({"legacy_template_four_offers", over([](engine::Application& app) {
                           TemplatePopup(app, OfferZone("S1", legacy::IMSTemplatePopup::kOfferAction,
                                                        R"([{"gds": 5000, "cot": "0.99", "pMe": "10"},
                                                            {"gds": 12000, "cot": "1.99", "pMe": "25"},
                                                            {"gds": 30000, "cot": "4.99", "pMe": "60"},
                                                            {"gds": 90000, "cot": "9.99", "pMe": "120"}])",
                                                        4));
                       })});
    // The first pair is spelled out because the list's element type is deduced from it; the bare
    // braces after it convert to that type. Each pair gives an entry's name ending and its
    // template id, so "simple2" becomes "legacy_template_simple2" with "S3".
    for (const auto& [name, id] :
         {std::pair{"simple", "S2"}, {"simple2", "S3"}, {"single_line1", "S5"}, {"single_line2", "S6"}}) {
        // The id is captured by value; it points to a string literal, which lasts as long as the
        // program.
        entries.push_back({std::string("legacy_template_") + name, over([id](engine::Application& app) {
                               TemplatePopup(app, OfferZone(id, legacy::IMSTemplatePopup::kOfferAction,
                                                            R"([{"gds": 25000, "cot": "4.99", "pMe": "150"}])", 1));
                           })});
    }
    // The action id changes what the popup offers while the template id stays "S1", and the
    // content holds a cost without any goods.
    entries.push_back(
        {"legacy_template_buy_item", over([](engine::Application& app) {
             TemplatePopup(app, OfferZone("S1", legacy::IMSTemplatePopup::kBuyItemAction, R"([{"cot": "25000"}])", 0));
         })});
    // Neither action values nor content entries are given: the count is 0 and the array is empty.
    entries.push_back({"legacy_template_bonus", over([](engine::Application& app) {
                           TemplatePopup(app, OfferZone("B2", legacy::IMSTemplatePopup::kBonusAction, "[]", 0));
                       })});
    // The info button low on the left, clear of the tables, opens its bubble to the right and up, over its
    // blacking-out layer.
    entries.push_back({"legacy_info_bubble", over([](engine::Application& app) {
                           // The stack is made for its parent layer alone; no popup is added to
                           // it.
                           auto layer = Stack(app)->GetNode()->Parent();
                           auto node = app.Library().Instantiate("ui/legacy/info_button", layer);
                           // Held to the left edge, so that it stays on screen at every width.
                           auto rect = node->GetComponent<engine::RectTransform>();
                           rect->SetAnchors({0, 0.5F}, {0, 0.5F});
                           rect->SetAnchoredPosition({80, -110});
                           // The button's handler is called directly, in place of a press.
                           node->GetComponent<legacy::InfoBubbleContainer>()->Button_clicked();
                       })});
    // A goods grid's tooltip beside it, on its right.
    entries.push_back({"legacy_goods_tooltip", over([](engine::Application& app) {
                           auto layer = Stack(app)->GetNode()->Parent();
                           auto grid = app.Library().Instantiate("ui/legacy/goods_panel", layer);
                           // The tooltip is a child of the grid and not of the layer, so it moves
                           // along with the grid.
                           auto tooltip = app.Library().Instantiate("ui/legacy/tooltip", grid);
                           IMSGoodsList goods;
                           goods.Coins = {Coins(25000, 0)};
                           goods.InventoryItems = {"frame", "skin"};
                           tooltip->GetComponent<legacy::ToolTipView>()->Init({200, 200},
                                                                              legacy::ToolTipPosition::Right, goods);
                       })});
    entries.push_back({"legacy_ims_offers", over(OfferBundlePopup)});
    entries.push_back({"legacy_ims_cashier", over(CashierBundlePopup)});
    entries.push_back(
        {"legacy_ims_bonus", over([](engine::Application& app) {
             BundlePopup<legacy::IMSBonusPopup>(
                 app, "ims_bonus", "daily_bonus",
                 R"([{"gLt": [{"gTe": "C", "quy": 2500}, {"gTe": "V", "vae": 1000, "quy": 1, "tLt": 259200}]}])");
         })});
    // The empty array leaves the zone without content, so the popup has the bundle alone to draw
    // from.
    entries.push_back({"legacy_ims_bundle", over([](engine::Application& app) {
                           BundlePopup<legacy::IMSBundlePopup>(app, "ims_bundle", "weekend_tables", "[]");
                       })});
    entries.push_back({"legacy_ims_open_cashier", over(OpenCashierPopup)});
    // Added without the wrapper, as the loader is a scene of its own with no lobby under it.
    entries.push_back({"legacy_loader", LoaderScene});
    entries.push_back(
        {"legacy_toast", over([](engine::Application& app) { Toasts(app)->ShowOneLinerToast("Seat saved", 5); })});
    entries.push_back({"legacy_toast_multi_line", over([](engine::Application& app) {
                           Toasts(app)->ShowMultiLineToast(
                               "Your friend Amara joined the lobby.\nTap her table to watch.", 620, std::nullopt, 120,
                               5);
                       })});
}

} // namespace zuviva::gallery

/*
 * Fills a downloaded cashier bundle with the packages of one cashier and passes purchases on to
 * the store. InitPopup keeps its inputs and starts the download; once the bundle has come and the
 * popup is shown, the base popup calls InstantiateTemplate, which fills one numbered view per
 * package through FillPackage. Elements are matched by name, often with a second name tried when
 * the first is absent, and a view that lacks a required part fails the whole popup. BuyPackage
 * switches the close button off; the delay in UnlockCloseButton or Close switches it on again.
 */
#include "dormant/popups/ims/IMSCashierPopup.h"

#include "common/format/FormatUtils.h"
#include "comms/models/player/PlayerModel.h"
#include "economy/store/PurchaseTrackingData.h"
#include "economy/store/StoreController.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "ims/IMSController.h"
#include "ui/geometry/SceneObjects.h"

#include <fmt/format.h>

#include <cmath>
#include <tuple>

namespace zuviva::legacy {
namespace {

using IMSPopupTexts::SetTextForTransform;

/// Writes every element of that name below `root`; false when it has none.
bool SetAll(const engine::Node& root, std::string_view name, const std::string& text) {
    const auto found = SceneObjects::FindDeepChildren(root, name);
    for (const auto& node : found)
        SetTextForTransform(node, text);
    // Tells whether a node was found, not whether it had a text to write, so a caller can try a
    // second name after a false.
    return !found.empty();
}

} // namespace

void IMSCashierPopup::InitPopup(engine::Ref<StoreController> cashierController, CashierPtr cashier,
                                std::shared_ptr<const PlayerModel> user) {
    m_cashierController = std::move(cashierController);
    m_cashier = std::move(cashier);
    m_user = std::move(user);
    // A null cashier and one without a bundle path both give an empty path. If the popup isn't
    // shown yet, FailLoading only reports and marks the failure, and Show then hides the popup.
    const std::string path = m_cashier ? m_cashier->Custom_bundle_path.value_or("") : std::string();
    if (path.empty()) {
        // The store keeps no default cashier object, so there is nothing to show.
        FailLoading("The store has no default cashier to show");
        return;
    }
    Download(path);
}

std::string IMSCashierPopup::LevelGroupText(int level) {
    // The upper bounds are exclusive and tested in rising order: 19 gives "LEVELS 1-19" and 20
    // gives "LEVELS 20-59". The end groups are open, so 0 falls in the first and 301 in the last.
    const char* group = level < 20    ? "1-19"
                        : level < 60  ? "20-59"
                        : level < 100 ? "60-99"
                        : level < 140 ? "100-139"
                                      : "140-300";
    return std::string("LEVELS ") + group;
}

bool IMSCashierPopup::InstantiateTemplate() {
    // Has to come first: it creates the instance that Find searches and drops the button bindings
    // of an earlier build.
    if (!IMSPopup::InstantiateTemplate())
        return false;
    // Replaces the button the base may have found as "closeBtn", so this is the one that
    // BuyPackage locks.
    if (auto close = Find("CloseButton"))
        m_close_button = BindButton(close, [this] { CloseButtonClicked(); });
    auto itemsHolder = Find("ItemsHolder");
    if (!itemsHolder || !m_cashier)
        return true;
    SetTextForTransform(Find("LevelGroupText"), LevelGroupText(m_user ? m_user->level() : 1));
    // Counts only the packages that exist: for A, null, B the views used are CashierItem1 and
    // CashierItem2.
    int n = 1;
    for (const auto& package : m_cashier->Cashier_packages)
        if (package && !FillPackage(n++, package, itemsHolder))
            return false;
    // The base counts an impression only for a zone, which this class's own InitPopup doesn't set,
    // so the cashier's is sent here, after its packages are filled.
    if (auto controller = IMSController::Instance())
        controller->FireImpressionTracking(*m_cashier);
    return true;
}

// Fails the popup when the view, the chosen goods panel or, for a bonus of 0, "BonusBG" is
// missing. The other elements are optional and skipped when absent.
bool IMSCashierPopup::FillPackage(int n, const CashierItemPtr& package, const engine::Ref<engine::Node>& itemsHolder) {
    auto view = SceneObjects::FindDeepChild(*itemsHolder, fmt::format("CashierItem{}", n));
    if (!view)
        return FailLoading(fmt::format("The cashier bundle has no view for package {}", n));
    m_selectedPanel = view;
    const auto find = [&view](std::string_view name) { return SceneObjects::FindDeepChild(*view, name); };
    // Static, so that the reference below stays valid for a package without goods.
    static const IMSGoodsList kNoGoods;
    const IMSGoodsList& goods = package->GoodsList ? *package->GoodsList : kNoGoods;
    const bool coins = !goods.Coins.empty();
    const bool vouchers = !goods.Vouchers.empty();
    const bool items = !goods.InventoryItems.empty();

    if (auto mgap = find("MGAPIndicator"))
        mgap->SetActive(goods.MGAP);
    const std::string price = "$" + package->Price;
    if (!SetAll(*view, "PriceText", price))
        SetAll(*view, "CostText", price);

    // The view itself serves as the panel when no goods panel is chosen, so the later lookups
    // still have a place to search.
    engine::Ref<engine::Node> pick = view;
    if (auto panels = find("Panels")) {
        for (const auto& child : panels->Children())
            child->SetActive(false);
        if (coins || vouchers || items)
            pick = PickPanel(*panels, goods, true);
    } else {
        // Without a "Panels" parent the bundle has no panels for combined goods: vouchers win over
        // coins, and a package with neither keeps the view as its panel.
        for (const auto& child : view->Children())
            if (child->Name().find("Panel") != std::string::npos)
                child->SetActive(false);
        if (vouchers)
            pick = find("VoucherPanel");
        else if (coins)
            pick = find("CoinsPanel");
    }
    if (!pick)
        return FailLoading(fmt::format("The cashier bundle has no goods panel for package {}", n));
    pick->SetActive(true);
    m_selectedPanel = pick;
    const engine::Node& panel = *pick;

    auto buttons = SceneObjects::FindDeepChildren(*view, "Button");
    if (buttons.empty())
        buttons = SceneObjects::FindDeepChildren(*view, "BG");
    // The handler holds its own copy of the package pointer, so each view buys its own package.
    for (const auto& button : buttons)
        BindButton(button, [this, package] { BuyPackage(package); });

    if (package->Bonus == 0) {
        auto bonusBg = find("BonusBG");
        if (!bonusBg)
            return FailLoading(fmt::format("The cashier bundle has no BonusBG for package {}", n));
        bonusBg->SetActive(false);
    } else {
        const std::string bonus = FormatUtils::FormatPrice(package->Bonus) + "%";
        if (!SetAll(*view, "BonusText", bonus))
            SetAll(panel, "PercentageText", bonus);
    }

    const auto coinsValue = goods.CoinsValue();
    if (coinsValue != 0) {
        const std::string text = FormatUtils::FormatBalance(coinsValue);
        if (!SetAll(panel, "CoinsAmount", text))
            SetAll(panel, "CoinsText", text);
    }

    if (vouchers) {
        const auto& group = goods.Vouchers.front();
        // Looked up from the popup's node rather than the package's view, so one "MethodB" element
        // switches every package to voucher views instead of plain texts.
        if (SceneObjects::FindDeepChild(*GetNode(), "MethodB")) {
            PlaceVoucher(panel, group);
        } else {
            SetTextForTransform(SceneObjects::FindDeepChild(panel, "VoucherValueText"),
                                FormatUtils::FormatBuyIn(group->VouchersValue()));
            SetTextForTransform(SceneObjects::FindDeepChild(panel, "VoucherQuantityText"),
                                FormatUtils::FormatBuyIn(group->Count()));
        }
    }

    auto wasText = SceneObjects::FindDeepChild(panel, "WasText");
    auto wasLine = SceneObjects::FindDeepChild(panel, "WasLine");
    // The former amount is the coins without the bonus: 3000 coins with a bonus of 50 give a
    // factor of 1.5 and a former amount of 2000. A bonus of 0 gives a factor of 1, and the line is
    // hidden.
    if (wasText && wasLine) {
        const float factor = (static_cast<float>(package->Bonus) + 100) / 100;
        if (factor <= 1) {
            wasLine->SetActive(false);
        } else {
            // Single precision, the nearest whole number, halves to even.
            const float former = std::nearbyint(static_cast<float>(coinsValue) / factor);
            SetTextForTransform(wasText, "WAS " + FormatUtils::FormatBalance(static_cast<std::int64_t>(former)));
        }
    }
    return true;
}

void IMSCashierPopup::BuyPackage(const CashierItemPtr& package) {
    // The lock also holds back the back button, because OnBackButtonClicked ignores it while the
    // close button is disabled.
    if (m_close_button) {
        m_close_button->SetEnabled(false);
        std::ignore = UnlockCloseButton();
    }
    if (auto controller = IMSController::Instance())
        controller->FireClickTracking(*m_cashier, *package);
    // When the store is gone, no purchase starts, but the lock set above still runs its time.
    if (auto store = m_cashierController.Lock())
        store->BuyPackage(package->Id,
                          PurchaseTrackingData{.imsMetaData = m_cashier->ImsMetadata.value_or(""),
                                               .imsActionValue = package->ImsActionValue,
                                               .popupIndex = 0},
                          true);
}

engine::Task<> IMSCashierPopup::UnlockCloseButton() {
    // Waits in real time and is tied to the popup's destroy token. The button is checked again
    // afterwards because it may have gone during the wait.
    co_await engine::DelayRealtime(engine::Seconds(kCloseLockSeconds), DestroyToken());
    if (m_close_button)
        m_close_button->SetEnabled(true);
}

void IMSCashierPopup::Close() {
    // A built bundle is kept for the next showing, so a button still locked by a purchase must be
    // switched on here.
    IMSPopup::Close();
    if (m_close_button)
        m_close_button->SetEnabled(true);
}

} // namespace zuviva::legacy

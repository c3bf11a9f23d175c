/*
 * Runs popups whose content is a bundle that may arrive before or after the popup is shown.
 * InitPopup starts the download and Show marks the popup as shown; whichever of Show and
 * OnAssetBundleLoaded comes second calls Build, which runs the virtual InstantiateTemplate.
 * Overrides call the base version first, since it creates the instance they search and clears old
 * button bindings, and then fill and bind their own elements. Failures go through FailLoading,
 * which hides a shown popup at once and leaves a hidden one for Show to dismiss.
 */
#include "dormant/popups/ims/IMSPopups.h"

#include "assets/RemoteAssetManager.h"
#include "common/format/FormatUtils.h"
#include "comms/models/parsing/BgModelParser.h"
#include "core/log/AppLog.h"
#include "core/log/LoggerController.h"
#include "core/storage/StateController.h"
#include "dormant/popups/PopupManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "ims/IMSController.h"
#include "ims/banners/BannerBundle.h"
#include "ui/assets/TemplateRef.h"
#include "ui/geometry/SceneObjects.h"
#include "ui/text/TextField.h"
#include "ui/tooltips/LegacyPlacement.h"
#include "ui/views/controls/ButtonsOverView.h"
#include "ui/widgets/GoodsListView.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

namespace zuviva::legacy {

namespace IMSPopupTexts {

// A TextField takes precedence over a plain Text on the same node. Only for the plain Text are the
// sprite tags expanded here.
void SetTextForTransform(const engine::Ref<engine::Node>& node, std::string text) {
    if (!node)
        return;
    if (auto field = node->GetComponent<TextField>())
        field->SetText(std::move(text));
    else if (auto label = node->GetComponent<engine::ui::Text>())
        label->SetText(TextField::ExpandInlineSprites(std::move(text)));
}

std::string FloatText(float value) {
    // The value must stay a float: widened to double, 4.99 would print as 4.989999771118164.
    return fmt::format("{}", value);
}

} // namespace IMSPopupTexts

using IMSPopupTexts::SetTextForTransform;

// A null zone is accepted: the name gets an empty id and the download an empty source.
void IMSPopup::InitPopup(IMSInteractionZonePtr iZone) {
    m_iZone = std::move(iZone);
    GetNode()->SetName(GetNode()->Name() + " - " + (m_iZone ? m_iZone->id : std::string()));
    Download(m_iZone ? m_iZone->source : std::string());
}

void IMSPopup::Download(std::string source) {
    std::ignore = LoadBundle(std::move(source));
}

// Takes the string by value, because the coroutine can outlive the caller's argument.
engine::Task<> IMSPopup::LoadBundle(std::string source) {
    // An unsafe path is refused there, and comes back as a failed download.
    auto bundle = co_await BannerBundle::LoadPath(std::move(source));
    // The popup may have gone during the wait, and the result is then dropped. A null bundle is
    // passed on as a null node, which counts as a failed download.
    if (IsPresent())
        OnAssetBundleLoaded(bundle ? BannerBundle::Build(bundle) : nullptr);
}

void IMSPopup::Show(const engine::Ref<PopupManager>& manager) {
    PopupBase::Show(manager);
    // Reset for each showing; otherwise a popup closed once would ignore its close button when
    // shown again.
    _closeAsked = false;
    // Covers a failure that happened while the popup was hidden, when FailLoading had nothing to
    // hide.
    if (m_loadingFailed) {
        engine::LogInfo("Loading failed for IMSPopup {}. Hiding popup.", m_iZone ? m_iZone->id : std::string());
        HideThroughStack();
        return;
    }
    m_isShown = true;
    // A bundle is built once; later showings reuse the instance, so they neither fill it nor count
    // an impression again.
    if (m_templateInstance)
        return;
    if (m_loadedObj) {
        Build();
    } else if (!m_loader && manager && !manager->Loader().empty()) {
        m_loader = TemplateRef(manager->Loader()).Instantiate(GetNode());
        // First among the popup's children, so that it is drawn behind everything else.
        m_loader->SetSiblingIndex(0);
    }
}

void IMSPopup::OnAssetBundleLoaded(std::shared_ptr<engine::Node> obj) {
    if (obj) {
        m_loadedObj = std::move(obj);
        // When the popup isn't shown yet, the node just waits in m_loadedObj until Show builds it.
        if (m_isShown)
            Build();
        return;
    }
    FailLoading(m_iZone ? "Cannot load popup for iZone " + m_iZone->id : std::string("Cannot load the cashier popup"));
}

// The result is false in every case, so that an InstantiateTemplate override can fail with a
// single return statement. Only the first failure is reported, and the server log gets it only
// when there is a zone.
bool IMSPopup::FailLoading(std::string_view reason) {
    m_loadingFailed = true;
    if (!_reported) {
        _reported = true;
        AppLog::ReportError(reason);
        if (m_iZone)
            if (auto logger = LoggerController::Instance())
                logger->SendLogDataToServer("IMSPopup_load", reason);
    }
    if (m_isShown)
        HideThroughStack();
    return false;
}

void IMSPopup::Build() {
    // The impression below is counted only for a popup that was filled completely and not marked
    // as failed.
    if (!InstantiateTemplate() || m_loadingFailed)
        return;
    if (m_iZone)
        if (auto controller = IMSController::Instance())
            controller->FireImpressionTracking(m_iZone);
}

bool IMSPopup::InstantiateTemplate() {
    if (!m_loadedObj)
        return false;
    if (m_loader)
        m_loader->SetActive(false);
    m_content->AddChild(m_loadedObj, false);
    m_templateInstance = engine::Ref<engine::Node>(m_loadedObj);
    float s = 1;
    // Cancels the scale named by the bundle: a "ScaleFactor" node with an x scale of 0.8 makes the
    // instance 1.25 times as large. An x of 0 is left out, since it would divide by zero, and the
    // scale stays 1.
    if (auto factor = SceneObjects::FindDeepChild(*GetNode(), "ScaleFactor"); factor && factor->LocalScale().x != 0)
        s = 1 / factor->LocalScale().x;
    m_templateInstance->SetLocalScale({s, s, 1});
    m_templateInstance->SetLocalPosition({0, 0, 0});
    // Must precede the bindings here and in the overrides, which would otherwise be removed with
    // the old ones.
    _buttons.Remove();
    if (auto close = Find("closeBtn"))
        m_close_button = BindButton(close, [this] { CloseButtonClicked(); });
    SetSoundVolumes();
    return true;
}

void IMSPopup::SetSoundVolumes() {
    auto sounds = Find("Sounds");
    if (!sounds)
        return;
    const auto settings = StateController::Instance();
    // Without a StateController, music is silent and effects play at 0.6. Only direct children of
    // "Sounds" are set, and "BGSound" is the one that follows the music setting.
    const float music = settings ? settings->GetMusicSetting() : 0.0f;
    const float effects = settings ? settings->GetSFXSetting() : 0.6f;
    for (const auto& child : sounds->Children())
        if (auto source = child->GetComponent<engine::AudioSource>())
            source->SetVolume(child->Name() == "BGSound" ? music : effects);
}

// Gives an empty reference until the base InstantiateTemplate has created the instance.
engine::Ref<engine::Node> IMSPopup::Find(std::string_view name) const {
    return m_templateInstance ? SceneObjects::FindDeepChild(*m_templateInstance, name) : engine::Ref<engine::Node>();
}

// A missing node or one without a Button gives an empty reference and binds nothing, so callers
// can pass the result of Find unchecked.
engine::Ref<engine::ui::Button> IMSPopup::BindButton(const engine::Ref<engine::Node>& node,
                                                     std::function<void()> handler) {
    if (!node)
        return {};
    auto button = node->GetComponent<engine::ui::Button>();
    if (!button)
        return {};
    SceneObjects::GetOrCreateComponent<ButtonsOverView>(*node);
    _buttons.Add(button->clicked, std::move(handler));
    return button;
}

void IMSPopup::CloseButtonClicked() {
    if (_closeAsked)
        return;
    _closeAsked = true;
    HideThroughStack();
}

void IMSPopup::OnBackButtonClicked() {
    // A bundle without a close button can still be left with the back button. With one, back works
    // only while that button is visible and enabled.
    if (!m_close_button || (m_close_button->GetNode()->ActiveInHierarchy() && m_close_button->Enabled()))
        CloseButtonClicked();
}

void IMSPopup::OnDestroyed() {
    PopupBase::OnDestroyed();
    // Only a zone marked as an asset bundle is unloaded; a popup set up without a zone skips this.
    if (m_iZone && m_iZone->isAssetBundle) {
        engine::LogInfo("Unloading bundle for iZone {}", m_iZone->id);
        if (auto assets = RemoteAssetManager::Instance())
            assets->UnloadBundle(m_iZone->source);
    }
}

// Tests the combinations from three kinds down to one, so each later test may assume the fuller
// ones didn't match: coins with an item but no voucher give "Coins_Item". A missing combined panel
// gives an empty reference; there is no fallback to a panel for fewer kinds.
engine::Ref<engine::Node> IMSPopup::PickPanel(const engine::Node& panels, const IMSGoodsList& goods, bool cashier) {
    const bool coins = !goods.Coins.empty();
    const bool vouchers = !goods.Vouchers.empty();
    const bool items = !goods.InventoryItems.empty();
    const auto find = [&panels](std::string_view name) { return SceneObjects::FindDeepChild(panels, name); };
    const auto either = [&](std::string_view first, std::string_view second) {
        auto found = find(first);
        return found ? found : find(second);
    };
    if (coins && vouchers && items)
        return find("Coins_Voucher_Item");
    if (coins && items)
        return find("Coins_Item");
    if (coins && vouchers)
        return find("Coins_Voucher");
    if (vouchers && items)
        return find("Voucher_Item");
    if (coins)
        return either("CoinsPanel", "Coins");
    if (vouchers)
        return either("VoucherPanel", "Voucher");
    if (items)
        return cashier ? find("Item") : either("ItemPanel", "Item");
    return {};
}

// Needs m_dynamicContentPO to be parsed already. The panels are hidden first, so missing goods
// leave none of them visible.
void IMSPopup::HandlePanels(const engine::Ref<engine::Node>& panels) {
    if (!panels)
        return;
    for (const auto& child : panels->Children())
        child->SetActive(false);
    const auto& goods = m_dynamicContentPO.goods;
    if (!goods)
        return;
    // Goods of none of the three kinds leave the previous choice.
    if (!goods->Coins.empty() || !goods->Vouchers.empty() || !goods->InventoryItems.empty())
        m_selectedPanel = PickPanel(*panels, *goods, false);
    if (!m_selectedPanel)
        return;
    m_selectedPanel->SetActive(true);
    if (!goods->Coins.empty())
        SetTextForTransform(SceneObjects::FindDeepChild(*m_selectedPanel, "CoinsAmount"),
                            "<sprite=1> " + FormatUtils::FormatBalance(goods->CoinsValue()));
    if (!goods->Vouchers.empty())
        PlaceVoucher(*m_selectedPanel, goods->Vouchers.front());
}

void IMSPopup::PlaceVoucher(const engine::Node& panel, const std::shared_ptr<VouchersGroup>& group) {
    if (auto dummy = SceneObjects::FindDeepChild(panel, "DummyVoucher"))
        dummy->SetActive(false);
    auto placeholder = SceneObjects::FindDeepChild(panel, "VoucherPlaceholder");
    if (!placeholder || m_voucher_template.empty())
        return;
    // Under the placeholder, in its place and turned as it is.
    auto view = TemplateRef(m_voucher_template).Instantiate(placeholder);
    PlaceLocal(*view, {0, 0, 0});
    view->SetLocalEulerAngles({0, 0, 0});
    // A template without a VoucherView still appears, but gets no data.
    if (auto voucher = view->GetComponent<VoucherView>())
        voucher->SetData(group, true);
}

bool IMSPOPopup::InstantiateTemplate() {
    if (!IMSPopup::InstantiateTemplate())
        return false;
    auto container = Find("Container");
    if (!container)
        return FailLoading("The offer bundle of iZone " + m_iZone->id + " has no Container");
    // The number of children of "Container" decides how many offers are shown. With 3 children, 5
    // content entries show the first 3, while 2 entries fail the popup.
    const auto offers = container->Children().size();
    if (offers == 0)
        return true;
    const auto& content = m_iZone->dynamicContent.content;
    if (content.size() < offers)
        return FailLoading(fmt::format("The offer bundle of iZone {} shows {} offers, its content has {}", m_iZone->id,
                                       offers, content.size()));
    BgModelParser parser;
    for (std::size_t i = 0; i < offers; ++i) {
        m_dynamicContentPO = parser.ParsePODynamicContent(content[i]);
        auto view = Find(fmt::format("Item_{}", i + 1));
        const auto find = [&view](std::string_view name) { return SceneObjects::FindDeepChild(*view, name); };
        // The view has to be tested first, because the lookup dereferences it.
        if (!view || !find("Panels") || !find("CostText") || !find("BonusText"))
            return FailLoading(
                fmt::format("The offer bundle of iZone {} lacks offer {} or a part of it", m_iZone->id, i + 1));
        const auto& goods = m_dynamicContentPO.goods;
        if (auto mgap = find("MGAPIndicator"))
            mgap->SetActive(goods && goods->MGAP);
        HandlePanels(find("Panels"));
        // HandlePanels writes "CoinsAmount"; this covers panels that name their coin text
        // "CoinsText".
        if (m_selectedPanel && goods && goods->CoinsValue() > 0)
            SetTextForTransform(SceneObjects::FindDeepChild(*m_selectedPanel, "CoinsText"),
                                "<sprite=1>" + FormatUtils::FormatBalance(goods->CoinsValue()));
        SetTextForTransform(find("CostText"), "$" + IMSPopupTexts::FloatText(m_dynamicContentPO.cost));
        SetTextForTransform(find("BonusText"), IMSPopupTexts::FloatText(m_dynamicContentPO.percentMore) + "%");
        // Names count from 1 and content from 0: the first offer uses "Item_1" and "Button_1" and
        // calls ButtonClicked(0). The index is captured by value, as the loop variable is gone
        // when the click comes.
        auto button = find(fmt::format("Button_{}", i + 1));
        BindButton(button ? button : find("Button"), [this, index = static_cast<int>(i)] { ButtonClicked(index); });
    }
    return true;
}

// The index is the offer's place in the zone's content, counted from 0.
void IMSPOPopup::ButtonClicked(int index) {
    engine::LogInfo("IMSPO button clicked: {}", index);
    if (auto controller = IMSController::Instance())
        controller->ExecuteDirectBuyAction(m_iZone, index, true);
}

bool IMSBonusPopup::InstantiateTemplate() {
    if (!IMSPopup::InstantiateTemplate())
        return false;
    // Needs a zone, unlike the base, which also builds without one. Only the first content entry
    // is used.
    const auto& content = m_iZone->dynamicContent.content;
    if (content.empty())
        return FailLoading("The bonus of iZone " + m_iZone->id + " has no content");
    m_dynamicContentPO = BgModelParser().ParsePODynamicContent(content.front());
    BindButton(Find("actionBtn"), [this] {
        if (auto controller = IMSController::Instance())
            controller->ExecuteAction(m_iZone, 0);
    });
    HandlePanels(Find("Panels"));
    return true;
}

bool IMSBundlePopup::InstantiateTemplate() {
    if (!IMSPopup::InstantiateTemplate())
        return false;
    // A bundle without "actionBtn" doesn't fail; it is shown without an action. The controller is
    // looked up at the click, not kept from the build.
    BindButton(Find("actionBtn"), [this] {
        if (auto controller = IMSController::Instance())
            controller->ExecuteAction(m_iZone, 0);
    });
    return true;
}

bool IMSOpenCashierPopup::InstantiateTemplate() {
    if (!IMSPopup::InstantiateTemplate())
        return false;
    BindButton(Find("actionBtn"), [] {
        if (auto stack = PopupManager::Instance())
            stack->ShowCashierIMSPopup(AddMode::ShowAndRemove);
    });
    // Starting from 0 gives a bonus of 0 for a null cashier or one without packages; bonuses of 10
    // and 50 give 50. It is read once, during the build, so the cashier must be set before then.
    int bonus = 0;
    if (m_cashier)
        for (const auto& package : m_cashier->Cashier_packages)
            if (package)
                bonus = std::max(bonus, package->Bonus);
    SetTextForTransform(Find("BonusText"), FormatUtils::FormatBalance(bonus) + "%");
    return true;
}

} // namespace zuviva::legacy

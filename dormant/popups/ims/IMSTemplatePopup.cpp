/*
 * Shows a server-defined message zone either as a downloaded picture with a template over it or as
 * a node tree built from a bundle. InitPopup stores the zone and starts the load and an optional
 * timeout; the result comes back in OnGraphicLoaded or OnAssetBundleLoaded. Show may run before or
 * after the picture arrives, so m_shown, m_rawTexture and m_cantLoad record what has happened so
 * far. InitPopup has to come first, since the loads, the templates and the clicks read the zone it
 * sets. Two generation counters retire waits that have been overtaken.
 */
#include "dormant/popups/ims/IMSTemplatePopup.h"

#include "assets/RemoteAssetManager.h"
#include "common/time/DateUtils.h"
#include "dormant/popups/PopupManager.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "ims/IMSController.h"
#include "ims/banners/BannerBundle.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "ui/geometry/SceneObjects.h"
#include "ui/tooltips/LegacyPlacement.h"
#include "ui/views/controls/ButtonsOverView.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

namespace zuviva::legacy {
namespace {

// Clearing first lets a second indexing start afresh, and emplace keeps the first of two children
// with the same name. A missing parent leaves the map empty, so later lookups simply find no
// template.
void IndexChildren(const engine::Ref<engine::Node>& parent, std::map<std::string, engine::Ref<engine::Node>>& into) {
    into.clear();
    if (!parent)
        return;
    for (const auto& child : parent->Children())
        into.emplace(child->Name(), child);
}

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node)
        node->SetActive(active);
}

/// Binds a bundle's button by name: hover feedback and a lock after each click, and the handler.
engine::Ref<engine::ui::Button> BindButton(const engine::Node& root, std::string_view name, ViewListeners& listeners,
                                           std::function<void()> handler) {
    // A bundle without this node, or with no button on it, yields an empty Ref and the handler is
    // dropped.
    auto node = SceneObjects::FindDeepChild(root, name);
    if (!node)
        return {};
    auto button = node->GetComponent<engine::ui::Button>();
    if (!button)
        return {};
    if (!node->GetComponent<ButtonsOverView>())
        node->AddComponent<ButtonsOverView>();
    listeners.Add(button->clicked, std::move(handler));
    return button;
}

} // namespace

void IMSTemplatePopup::Describe(engine::ComponentDescription<IMSTemplatePopup>& description) {
    DescribePopupBase(description);
    description.Required("m_template_1_offer_parent", &IMSTemplatePopup::m_template_1_offer_parent)
        .Required("m_template_2_offer_parent", &IMSTemplatePopup::m_template_2_offer_parent)
        .Required("m_template_3_offer_parent", &IMSTemplatePopup::m_template_3_offer_parent)
        .Required("m_template_4_offer_parent", &IMSTemplatePopup::m_template_4_offer_parent)
        .Required("m_bonus_template_parent", &IMSTemplatePopup::m_bonus_template_parent)
        .Required("m_buy_item_template_parent", &IMSTemplatePopup::m_buy_item_template_parent)
        .Required("popupImage", &IMSTemplatePopup::popupImage)
        .Required("closeImage", &IMSTemplatePopup::closeImage)
        .Required("noThanksBtn", &IMSTemplatePopup::noThanksBtn)
        .Required("noTemplateButton", &IMSTemplatePopup::noTemplateButton)
        .Required("m_assetBundleContent", &IMSTemplatePopup::m_assetBundleContent)
        .Action("OnClick", &IMSTemplatePopup::OnClick)
        .Action("OnCloseClick", &IMSTemplatePopup::OnCloseClick);
}

// Slot n holds the templates for n + 1 offers, which is the index PopulatePOTemplate works out.
void IMSTemplatePopup::IndexTemplates() {
    IndexChildren(m_template_1_offer_parent, m_all_offer_templates[0]);
    IndexChildren(m_template_2_offer_parent, m_all_offer_templates[1]);
    IndexChildren(m_template_3_offer_parent, m_all_offer_templates[2]);
    IndexChildren(m_template_4_offer_parent, m_all_offer_templates[3]);
    IndexChildren(m_bonus_template_parent, m_bonustemplates);
    IndexChildren(m_buy_item_template_parent, m_buyItemTemplates);
}

void IMSTemplatePopup::InitPopup(IMSInteractionZonePtr iZone) {
    IndexTemplates();
    m_iZone = std::move(iZone);
    // Ids that begin with B raise the scale from 1.42857 to 1.5. The picture, the close control's
    // corner and the bundle's parent all use that factor, so it has to be settled before a load
    // finishes.
    m_template_Id = m_iZone->templateId.empty() ? kDefaultTemplateId : m_iZone->templateId;
    if (m_template_Id.starts_with('B'))
        m_template_scale_factor = 1.5f;
    // Hidden until ApplyCloseType decides, so OnCloseClick does not count it while the picture is
    // still loading.
    SetActive(closeImage, false);
    // A timeout of zero or less starts no wait at all.
    if (const int timeout = BgIMSViewExtensions::PromoPopupLoadTimeout(); timeout > 0)
        std::ignore = LoadTimeout(timeout);
    if (m_iZone->isAssetBundle)
        std::ignore = LoadBundle();
    else
        std::ignore = LoadPicture();
    engine::LogInfo("Loading promo popup with source image: {}", m_iZone->source);
}

// The counter is read before the wait and compared after it. Started at 0, the wait finds 1 once
// OnGraphicLoaded has run, and leaves the popup open.
engine::Task<> IMSTemplatePopup::LoadTimeout(int seconds) {
    const int generation = _timeoutGeneration;
    co_await engine::DelayRealtime(engine::Seconds(seconds), DestroyToken());
    if (generation == _timeoutGeneration)
        HideThroughStack();
}

engine::Task<> IMSTemplatePopup::LoadPicture() {
    // An unsafe source is refused there, and counts as a failed download.
    auto picture =
        co_await BgIMSViewExtensions::LoadIMSSprite(m_iZone, BgIMSViewExtensions::PictureBase::ContentServer);
    OnGraphicLoaded(std::move(picture));
}

engine::Task<> IMSTemplatePopup::LoadBundle() {
    auto bundle = co_await BannerBundle::Load(m_iZone);
    OnAssetBundleLoaded(bundle ? BannerBundle::Build(bundle) : nullptr);
}

void IMSTemplatePopup::OnGraphicLoaded(std::optional<engine::Sprite> picture) {
    // The load may finish after the popup has gone, so nothing is touched before this check.
    if (!IsPresent())
        return;
    // Counted up before the result is looked at, so a failed download retires the timeout just as
    // a good one does.
    ++_timeoutGeneration;
    if (!picture) {
        HideThroughStack();
        // Kept for a Show that comes later: it finds no picture and this flag, and hides the popup
        // again.
        m_cantLoad = true;
        return;
    }
    m_rawTexture = std::move(picture);
    const float f = m_template_scale_factor;
    popupImage->GetNode()->SetLocalScale({f, f, 0});
    // Before Show the picture is only stored and the layout prepared; once shown, its arrival also
    // draws it and counts the impression.
    if (m_shown) {
        ShowPicture();
        FireImpression();
    }
    const glm::vec2 size = m_rawTexture->size;
    // The parent's origin is taken as the picture's centre, so half the scaled size is the upper
    // right corner, drawn in by 46. At scale 1.5 a picture of 800 by 600 puts the control at 554,
    // 404.
    PlaceLocal(*closeImage, {f * size.x * 0.5f - 46, f * size.y * 0.5f - 46, 0});
    if (!_filled) {
        _filled = true;
        switch (m_iZone->action.id) {
        case kOfferAction:
            PopulatePOTemplate();
            break;
        case kBuyItemAction:
            PopulateBuyItemTemplate();
            break;
        case kBonusAction:
            PopulateBonusTemplate();
            break;
        // An action with no template of its own gets the plain button instead.
        default:
            SetActive(noTemplateButton, true);
            break;
        }
    }
    ApplyCloseType();
}

// The pivot is centred on a copy, so the stored sprite keeps its own. The native size is taken
// last because it follows from the sprite just set.
void IMSTemplatePopup::ShowPicture() {
    auto sprite = *m_rawTexture;
    sprite.pivot = {0.5f, 0.5f};
    popupImage->SetSprite(sprite);
    popupImage->SetNativeSize();
}

void IMSTemplatePopup::FireImpression() {
    if (auto controller = IMSController::Instance())
        controller->FireImpressionTracking(m_iZone);
}

// "L" shows the decline button alone, "W" and "N" show neither control, and every other value, an
// empty one included, shows the close image.
void IMSTemplatePopup::ApplyCloseType() {
    const auto& type = m_iZone->closeBtnType;
    const bool declining = type == "L";
    const bool none = type == "W" || type == "N";
    SetActive(closeImage, !declining && !none);
    SetActive(noThanksBtn, declining);
}

void IMSTemplatePopup::Show(const engine::Ref<PopupManager>& manager) {
    PopupBase::Show(manager);
    m_shown = true;
    if (m_rawTexture) {
        ShowPicture();
        if (m_iZone->isAssetBundle)
            return;
        // The picture is asked for again, as it always was; its second arrival places it and counts the impression.
        std::ignore = LoadPicture();
    } else if (m_cantLoad) {
        // The download had already failed before the popup reached the stack.
        HideThroughStack();
    }
}

void IMSTemplatePopup::OnAssetBundleLoaded(std::shared_ptr<engine::Node> loaded_obj) {
    if (!IsPresent())
        return;
    if (!loaded_obj) {
        HideThroughStack();
        return;
    }
    m_assetBundleContent->AddChild(loaded_obj, false);
    m_loaded_asset = engine::Ref<engine::Node>(loaded_obj);
    m_loaded_asset->SetLocalScale({1, 1, 1});
    PlaceLocal(*m_loaded_asset, {0, 0, 0});
    const float f = m_template_scale_factor;
    m_assetBundleContent->SetLocalScale({f, f, 1});
    // Earlier bindings go first, so one click cannot run a handler twice.
    _bundleListeners.Remove();
    // Kept because OnCloseClick accepts a close only while some close control is active; it stays
    // empty if the bundle has no such button.
    m_close_button = BindButton(*m_loaded_asset, "closeBtn", _bundleListeners, [this] { OnCloseClick(); });
    BindButton(*m_loaded_asset, "actionBtn", _bundleListeners, [this] { OnClick(); });
}

void IMSTemplatePopup::PopulatePOTemplate() {
    const auto& values = m_iZone->action.values;
    // The number of action values picks the template set, held within 1 to 4: no values use slot
    // 0, three use slot 2, six use slot 3.
    const std::size_t offers = std::clamp<std::size_t>(values.size(), 1, m_all_offer_templates.size());
    const auto& templates = m_all_offer_templates[offers - 1];
    if (auto found = templates.find(m_template_Id); found != templates.end()) {
        m_curTemplate = found->second;
        auto promotion = m_curTemplate->GetComponent<PromotionTemplate>();
        if (promotion) {
            // GetTimer collects the template's fields if that has not happened yet, so the text is
            // known before ManageTimer runs below.
            m_timer_text = promotion->GetTimer();
            // Left empty when the action has no values; the template's buttons then fall back to
            // OnClick, which runs index 0.
            std::function<void(int)> perOffer;
            if (!values.empty())
                perOffer = [this](int index) { OnDirectBuy(index); };
            promotion->PopulateTemplate(m_iZone, perOffer, [this] { OnClick(); });
        }
    } else {
        engine::LogInfo("Missing data");
    }
    // Runs even when no template was found: the countdown then has no text to write but still
    // closes the popup at the end.
    ManageTimer();
}

// Looks up the fixed buy-item id, not the zone's template id.
void IMSTemplatePopup::PopulateBuyItemTemplate() {
    auto found = m_buyItemTemplates.find(kBuyItemTemplateId);
    if (found == m_buyItemTemplates.end())
        return;
    m_curTemplate = found->second;
    if (auto buyItem = m_curTemplate->GetComponent<BuyItemTemplate>())
        buyItem->PopulateTemplate(m_iZone, [this] { OnClick(); });
}

void IMSTemplatePopup::PopulateBonusTemplate() {
    auto found = m_bonustemplates.find(m_template_Id);
    if (found == m_bonustemplates.end())
        return;
    m_curTemplate = found->second;
    // Shown here because the template's own fill from a zone does nothing, not even activate it.
    m_curTemplate->SetActive(true);
    if (auto bonus = m_curTemplate->GetComponent<BonusTemplate>())
        bonus->PopulateTemplate(m_iZone, [this] { OnClick(); });
}

// Counting up stops a countdown already running. A limit that is not visible still counts down and
// closes the popup, with its text hidden.
void IMSTemplatePopup::ManageTimer() {
    ++_timerGeneration;
    const auto hideTimer = [this] {
        if (m_timer_text)
            m_timer_text->GetNode()->SetActive(false);
    };
    if (m_iZone->viewLimit) {
        if (m_iZone->viewLimit->expires < 1)
            hideTimer();
        else
            std::ignore = Countdown(m_iZone->viewLimit->expires, _timerGeneration);
        if (m_iZone->viewLimit->isVisible)
            return;
    }
    hideTimer();
}

engine::Task<> IMSTemplatePopup::Countdown(std::int64_t expires, int generation) {
    const bool visible = m_iZone->viewLimit && m_iZone->viewLimit->isVisible;
    if (m_timer_text && visible)
        m_timer_text->GetNode()->SetActive(true);
    while (generation == _timerGeneration) {
        // The remainder is taken from the clock on each pass, so late wake-ups do not add up. With
        // 60 seconds left the text reads 00:01:00.
        const std::int64_t left = static_cast<std::int32_t>(expires) - std::int64_t{DateUtils::UnixTimestamp()};
        if (left < 1) {
            HideThroughStack();
            co_return;
        }
        if (m_timer_text)
            m_timer_text->SetText(FormatRemaining(left));
        co_await engine::DelayRealtime(engine::Seconds(1), DestroyToken());
    }
}

// For 93784 seconds, 26 hours wrap to 2, giving 02:03:04.
std::string IMSTemplatePopup::FormatRemaining(std::int64_t seconds) {
    const std::int64_t hours = (seconds / 3600) % 24;
    return fmt::format("{:02}:{:02}:{:02}", hours, (seconds / 60) % 60, seconds % 60);
}

void IMSTemplatePopup::OnClick() {
    if (auto controller = IMSController::Instance())
        controller->ExecuteAction(m_iZone, 0);
}

void IMSTemplatePopup::OnDirectBuy(int index) {
    if (auto controller = IMSController::Instance())
        controller->ExecuteAction(m_iZone, index);
}

// Back presses come here too, so a zone with no close control showing cannot be dismissed that
// way.
void IMSTemplatePopup::OnCloseClick() {
    const bool closeShown = (closeImage && closeImage->ActiveSelf()) ||
                            (m_close_button && m_close_button->GetNode()->ActiveSelf() && m_close_button->Enabled()) ||
                            (noThanksBtn && noThanksBtn->ActiveSelf());
    if (closeShown)
        HideThroughStack();
}

void IMSTemplatePopup::OnDestroyed() {
    PopupBase::OnDestroyed();
    m_rawTexture.reset();
    // Only a popup that attached a bundle unloads it, by the zone's source; the zone is tested
    // because the popup may be destroyed before InitPopup.
    if (m_loaded_asset && m_iZone)
        if (auto assets = RemoteAssetManager::Instance())
            assets->UnloadBundle(m_iZone->source);
}

} // namespace zuviva::legacy

#pragma once

#include "comms/models/store/Cashier.h"
#include "engine/async/Task.h"
#include "ims/model/IMSInteractionZone.h"
#include "ui/popups/base/BgPopupBase.h"
#include "ui/views/BgViewBehaviour.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class GoodsGroupBase;
class GoodsGroupView;
class IMSOfferView;
class Timer;

/// What a promotion template fills itself from.
class IPromotionPopupTemplate {
public:
    virtual ~IPromotionPopupTemplate() = default;
    virtual void Init(IMSInteractionZonePtr zone) = 0;
};

/// The rules of a promotion's frame, apart from any screen.
namespace PromotionRules {

/// Letters, digits, "_" and "-" only, and not empty.
bool IsValidTemplateId(std::string_view templateId);
std::string GetAssetKey(int numberOfOffers, std::string_view templateId);
/// The close buttons a zone asks for: "L" the no-thanks button alone, "W" none, anything else the X alone.
struct CloseButtons {
    bool x = true;
    bool noThanks = false;
};
CloseButtons CloseButtonsFor(std::string_view closeBtnType);
/// "1 / 3"; none without a use limit or with a maximum below 1.
std::optional<std::string> UseLimitText(const std::optional<IMSUseLimit>& useLimit);
/// Where the frame's countdown shows: none for direct buys and dynamic bonuses, or without a view limit.
std::string TimerLocation(const IMSInteractionZone& zone);

} // namespace PromotionRules

/// The frame of every server-defined offer popup: it loads the template that the zone names, lets it fill itself,
/// shows the zone's picture, a countdown in one of three places and the close button that the zone asks for.
class PromotionPopup : public BgPopupBase {
public:
    static constexpr const char* ANALYTICS_EVENT_PO_DISPLAYED = "PO displayed";
    static constexpr const char* DEFAULT_BONUS_TEMPLATE = "B3";
    static constexpr const char* POPUP_TEMPLATE = "economy/offers/promotion_popup";

    static void Describe(engine::ComponentDescription<PromotionPopup>& description);

    /// The popup, hidden and ready to be shown by the queue. Fails for a zone whose template cannot be had, with no
    /// popup and no overlay left behind.
    static engine::Task<engine::Ref<PromotionPopup>> CreateAsync(IMSInteractionZonePtr zone,
                                                                 engine::Ref<engine::Node> parent = {});
    /// Creates the popup and adds it to the popup queue; false, reported, when it cannot be made.
    static engine::Task<bool> Show(IMSInteractionZonePtr zone);
    static bool ValidateTemplate(const IMSInteractionZone& zone);
    /// The template the zone loads: none without offers; a claim-bonus zone loads the one-offer template, or the
    /// default bonus template when its own is missing.
    static std::optional<std::string> GetTemplate(const IMSInteractionZone& zone);

    void InitializeTemplate(const std::optional<std::string>& templateName, IMSInteractionZonePtr zone);
    void SetTimers();
    void ShowTimerOnly(const std::string& location);
    void SetCloseButton();
    engine::Ref<engine::Node> TemplateInstance() const { return _templateInstance; }
    const engine::Ref<engine::ui::Image>& BackgroundImage() const { return _bgImage; }
    /// Lets another popup on the same node be the one the queue shows: this frame's close buttons then close that
    /// popup, and this one announces nothing of its own.
    void HostedBy(engine::Ref<BgPopupBase> popup) { _host = std::move(popup); }
    void Close() override;

    void OnPopupEnabled() override;

protected:
    void OnAdded() override;
    void OnRemoved() override;
    void PlayOpeningSound() override;

private:
    engine::Ref<engine::ui::Image> _bgImage;
    engine::Ref<engine::Node> _closeButton_X;
    engine::Ref<engine::Node> _closeButton_noThanks;
    engine::Ref<engine::Node> _container;
    engine::Ref<engine::Node> _timers;
    engine::Ref<engine::ui::Text> _timerB;
    engine::Ref<engine::ui::Text> _timerC;
    engine::Ref<engine::ui::Text> _timerT;

    engine::Ref<engine::Node> _templateInstance;
    std::shared_ptr<Timer> _timer;
    IMSInteractionZonePtr _iZone;
    engine::Ref<BgPopupBase> _host;
    /// The dimmer this popup brings along when the shared one does not lie right under it.
    engine::Ref<engine::Node> tempBgModal;
};

/// A row of offers with buy buttons, an expiry timer and a use counter.
class PromoTemplate : public BgViewBehaviour, public IPromotionPopupTemplate {
public:
    static void Describe(engine::ComponentDescription<PromoTemplate>& description);
    using BgViewBehaviour::Init;
    void Init(IMSInteractionZonePtr zone) override;
    void InitOffer(int offerIndex, const CashierItemPtr& item);
    void CreateTimer();
    void SetUseLimitText();
    std::vector<engine::Ref<IMSOfferView>> Offers() const;
    const IMSInteractionZonePtr& IZone() const { return _iZone; }

protected:
    void OnRemoved() override;

private:
    engine::Ref<engine::Node> _offers;
    engine::Ref<engine::ui::Text> timerTxt;
    engine::Ref<engine::ui::Text> useLimitText;
    engine::Ref<engine::Node> useLimitContainer;
    std::shared_ptr<Timer> _timer;
    IMSInteractionZonePtr _iZone;
};

/// Moves the surplus packs of a template's last offer into a second row.
class PromotionPopupLastOfferSplitter : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<PromotionPopupLastOfferSplitter>& description);
    void SplitThirdOffer();
    /// Takes `packsToTake` packs from the end of the item's packs, the last first.
    static IMSGoodsList RemoveAndGetGoodsFromLastOffer(CashierItem& item, int packsToTake);

protected:
    void OnStart() override { SplitThirdOffer(); }

private:
    engine::Ref<PromoTemplate> _template;
    int _maximumNumberOfGoodsForSecondRow = 2;
    /// A row, or a column beside the offer, of the goods that the last offer's own row leaves out.
    engine::Ref<GoodsGroupBase> _extraOfferGoods;
    engine::Ref<engine::Node> _extraOfferGameObject;
};

/// A bonus whose goods are shown and claimed with one button.
class BonusTemplate : public BgViewBehaviour, public IPromotionPopupTemplate {
public:
    static void Describe(engine::ComponentDescription<BonusTemplate>& description);
    using BgViewBehaviour::Init;
    void Init(IMSInteractionZonePtr zone) override;
    void Onclick();

private:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<GoodsGroupView> _goodsGroup;
    engine::Ref<engine::ui::Text> _coinsText;
    IMSInteractionZonePtr _iZone;
};

} // namespace zuviva

#pragma once

#include "dormant/popups/PopupBase.h"
#include "dormant/popups/ims/PromotionTemplates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "ims/model/IMSInteractionZone.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zuviva::legacy {

/// One server-defined in-app message zone as a popup of the older stack: the zone's picture, scaled, with a close
/// control over its corner and a matching offer, bonus or buy-item template over it, or the zone's bundle; a
/// countdown to the offer's end; clicks run the zone's action.
class IMSTemplatePopup : public PopupBase {
public:
    static constexpr const char* kDefaultTemplateId = "S1";
    static constexpr const char* kBuyItemTemplateId = "S30";
    static constexpr int kOfferAction = 2;
    static constexpr int kBonusAction = 36;
    static constexpr int kBuyItemAction = 39;

    static void Describe(engine::ComponentDescription<IMSTemplatePopup>& description);

    /// Prepares the popup for a zone and starts its download; called before the popup goes into a stack.
    virtual void InitPopup(IMSInteractionZonePtr iZone);
    void Show(const engine::Ref<PopupManager>& manager) override;
    void OnBackButtonClicked() override { OnCloseClick(); }
    /// Runs the zone's action with its first value.
    void OnClick();
    /// Closes the popup only while a close control shows.
    void OnCloseClick();
    void OnDirectBuy(int index);

    /// Hours, minutes and seconds of what is left, whole days dropped.
    static std::string FormatRemaining(std::int64_t seconds);

    const std::string& TemplateId() const { return m_template_Id; }
    float ScaleFactor() const { return m_template_scale_factor; }
    const engine::Ref<engine::Node>& CurrentTemplate() const { return m_curTemplate; }
    const engine::Ref<engine::Node>& CloseImage() const { return closeImage; }
    const engine::Ref<engine::Node>& NoThanksButton() const { return noThanksBtn; }
    const engine::Ref<engine::Node>& NoTemplateButton() const { return noTemplateButton; }
    const engine::Ref<engine::ui::Text>& TimerText() const { return m_timer_text; }
    const engine::Ref<engine::Node>& LoadedAsset() const { return m_loaded_asset; }
    bool CantLoad() const { return m_cantLoad; }

protected:
    void OnDestroyed() override;

private:
    void IndexTemplates();
    engine::Task<> LoadPicture();
    engine::Task<> LoadBundle();
    engine::Task<> LoadTimeout(int seconds);
    void OnGraphicLoaded(std::optional<engine::Sprite> picture);
    void OnAssetBundleLoaded(std::shared_ptr<engine::Node> loaded_obj);
    void ShowPicture();
    void PopulatePOTemplate();
    void PopulateBuyItemTemplate();
    void PopulateBonusTemplate();
    void ApplyCloseType();
    void ManageTimer();
    engine::Task<> Countdown(std::int64_t expires, int generation);
    void FireImpression();

    std::array<std::map<std::string, engine::Ref<engine::Node>>, 4> m_all_offer_templates;
    std::map<std::string, engine::Ref<engine::Node>> m_bonustemplates;
    std::map<std::string, engine::Ref<engine::Node>> m_buyItemTemplates;
    engine::Ref<engine::Node> m_template_1_offer_parent;
    engine::Ref<engine::Node> m_template_2_offer_parent;
    engine::Ref<engine::Node> m_template_3_offer_parent;
    engine::Ref<engine::Node> m_template_4_offer_parent;
    engine::Ref<engine::Node> m_bonus_template_parent;
    engine::Ref<engine::Node> m_buy_item_template_parent;
    engine::Ref<engine::ui::Image> popupImage;
    engine::Ref<engine::Node> closeImage;
    engine::Ref<engine::Node> noThanksBtn;
    engine::Ref<engine::Node> noTemplateButton;
    engine::Ref<engine::Node> m_assetBundleContent;
    engine::Ref<engine::ui::Button> m_close_button;
    engine::Ref<engine::ui::Text> m_timer_text;
    std::string m_template_Id;
    engine::Ref<engine::Node> m_curTemplate;
    float m_template_scale_factor = 1.42857f;
    IMSInteractionZonePtr m_iZone;
    engine::Ref<engine::Node> m_loaded_asset;
    bool m_shown = false;
    bool m_cantLoad = false;
    std::optional<engine::Sprite> m_rawTexture;
    /// The template is filled once; a picture that arrives again after the popup shows only places itself.
    bool _filled = false;
    int _timeoutGeneration = 0;
    int _timerGeneration = 0;
    ViewListeners _bundleListeners;
};

} // namespace zuviva::legacy

#pragma once

#include "comms/models/parsing/ModelParser.h"
#include "comms/models/store/Cashier.h"
#include "dormant/popups/PopupBase.h"
#include "engine/ui/controls/Selectable.h"
#include "ims/model/IMSInteractionZone.h"
#include "ui/views/ViewListeners.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zuviva::legacy {

/// An in-app message popup of the older stack whose whole face is a downloaded bundle: it shows the stack's waiting
/// indicator until the bundle has come, then builds it, binds its close button, sets its sounds' volumes and fills
/// its goods panels. The derived popups bind the bundle's own buttons. The bundle's elements are found by name.
class IMSPopup : public PopupBase {
public:
    /// Prepares the popup for a zone and starts downloading the zone's bundle.
    virtual void InitPopup(IMSInteractionZonePtr iZone);
    void Show(const engine::Ref<PopupManager>& manager) override;
    void HideAllParticles() override {}
    /// Asks the stack once per showing: the bundle's close button may be bound by the base as well.
    void CloseButtonClicked() override;
    void OnBackButtonClicked() override;

    const engine::Ref<engine::Node>& TemplateInstance() const { return m_templateInstance; }
    const engine::Ref<engine::Node>& WaitingIndicator() const { return m_loader; }
    const engine::Ref<engine::Node>& SelectedPanel() const { return m_selectedPanel; }
    const engine::Ref<engine::ui::Button>& CloseButton() const { return m_close_button; }
    bool LoadingFailed() const { return m_loadingFailed; }

    /// The panel that a goods list picks among `panels`, by the kinds of goods it holds; none when it holds
    /// nothing or the panel is missing. The cashier's variant knows no "ItemPanel".
    static engine::Ref<engine::Node> PickPanel(const engine::Node& panels, const IMSGoodsList& goods, bool cashier);

protected:
    template <typename T>
    static void DescribeIMSPopup(engine::ComponentDescription<T>& description) {
        using engine::ui::Inherited;
        DescribePopupBase(description);
        description.Required("m_content", Inherited<T>(&IMSPopup::m_content))
            .Required("m_voucher_template", Inherited<T>(&IMSPopup::m_voucher_template));
    }

    void OnDestroyed() override;

    /// Builds the arrived bundle under the content; false when there is nothing to build or the bundle lacks what
    /// the popup needs, which then counts as a failed download.
    virtual bool InstantiateTemplate();
    /// Starts downloading a bundle from the content server.
    void Download(std::string source);
    void OnAssetBundleLoaded(std::shared_ptr<engine::Node> obj);
    /// A bundle that can't be shown: reported, and the popup closes as for a failed download.
    bool FailLoading(std::string_view reason);
    /// Picks and fills the goods panel of `m_dynamicContentPO` among `panels`.
    void HandlePanels(const engine::Ref<engine::Node>& panels);
    /// A voucher view of the first group under the placeholder of `panel`, in place of its dummy voucher.
    void PlaceVoucher(const engine::Node& panel, const std::shared_ptr<VouchersGroup>& group);
    engine::Ref<engine::Node> Find(std::string_view name) const;
    /// Binds a button of the bundle: hover feedback, the lock after a click, and the handler.
    engine::Ref<engine::ui::Button> BindButton(const engine::Ref<engine::Node>& node, std::function<void()> handler);

    IMSPODynamicContent m_dynamicContentPO;
    engine::Ref<engine::Node> m_selectedPanel;
    engine::Ref<engine::ui::Button> m_close_button;
    IMSInteractionZonePtr m_iZone;
    std::shared_ptr<engine::Node> m_loadedObj;
    engine::Ref<engine::Node> m_templateInstance;
    bool m_isShown = false;
    bool m_loadingFailed = false;
    engine::Ref<engine::Node> m_content;
    std::string m_voucher_template;
    engine::Ref<engine::Node> m_loader;
    ViewListeners _buttons;

private:
    engine::Task<> LoadBundle(std::string source);
    /// Builds the bundle and, once it is filled, counts the zone's impression.
    void Build();
    void SetSoundVolumes();
    bool _reported = false;
    bool _closeAsked = false;
};

/// Up to several offers of a zone, one under each child of "Container", each bought directly.
class IMSPOPopup final : public IMSPopup {
public:
    static void Describe(engine::ComponentDescription<IMSPOPopup>& description) { DescribeIMSPopup(description); }
    void ButtonClicked(int index);

protected:
    bool InstantiateTemplate() override;
};

/// A bonus with one action button and the goods panel of its first content entry.
class IMSBonusPopup final : public IMSPopup {
public:
    static void Describe(engine::ComponentDescription<IMSBonusPopup>& description) { DescribeIMSPopup(description); }

protected:
    bool InstantiateTemplate() override;
};

/// A bundle with one action button that runs the zone's action.
class IMSBundlePopup final : public IMSPopup {
public:
    static void Describe(engine::ComponentDescription<IMSBundlePopup>& description) { DescribeIMSPopup(description); }

protected:
    bool InstantiateTemplate() override;
};

/// A teaser for the cashier: its action button asks the stack for the cashier popup, and it shows the cashier's
/// best bonus.
class IMSOpenCashierPopup final : public IMSPopup {
public:
    static void Describe(engine::ComponentDescription<IMSOpenCashierPopup>& description) {
        DescribeIMSPopup(description);
    }
    void InitPopup(CashierPtr cashier) { m_cashier = std::move(cashier); }
    using IMSPopup::InitPopup;

protected:
    bool InstantiateTemplate() override;

private:
    CashierPtr m_cashier;
};

namespace IMSPopupTexts {
/// Writes the text of the element, when it has one, with its coin tags drawn as coins; a missing element is skipped.
void SetTextForTransform(const engine::Ref<engine::Node>& node, std::string text);
/// A float as its shortest text: 4.99 gives "4.99", 150 gives "150".
std::string FloatText(float value);
} // namespace IMSPopupTexts

} // namespace zuviva::legacy

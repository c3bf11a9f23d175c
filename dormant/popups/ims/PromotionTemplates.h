#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "ims/model/IMSInteractionZone.h"
#include "ims/model/IMSInteractionZoneMESWrapper.h"
#include "ui/views/ViewListeners.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zuviva::legacy {

/// An offer template laid over an in-app message picture: coins, price and per cent more of one to four offers
/// and a button each. Its texts are found by name below it, offer i (from 1) as "Coins_i", "Price_i",
/// "Percent_i", "Button_i", "VoucherContainer_i", "VoucherValue_i" and "VoucherQuantity_i"; the countdown is
/// "Timer". The variants differ only in what they write. A template is filled from an in-app message zone, or from
/// a material of the older message engine, which names the coins "fQy" and shows no vouchers.
class PromotionTemplate : public engine::Component {
public:
    /// Fills the template and shows it. A later fill replaces the buttons' listeners of an earlier one.
    void PopulateTemplate(const IMSInteractionZonePtr& iZone, std::function<void(int)> button_action,
                          std::function<void()> default_button_action);
    /// The same from a material: only the buttons that are interactable now take the action, and on the press.
    void PopulateTemplate(const MESMaterial& material, std::function<void(int)> button_action,
                          std::function<void()> default_button_action);
    const engine::Ref<engine::ui::Text>& GetTimer() {
        Collect();
        return m_timer_text;
    }

    std::size_t OfferCount() const { return m_price.size(); }
    const std::vector<engine::Ref<engine::ui::Text>>& Coins() const { return m_coins; }
    const std::vector<engine::Ref<engine::ui::Text>>& Prices() const { return m_price; }
    const std::vector<engine::Ref<engine::ui::Text>>& Percents() const { return m_percent; }
    const std::vector<engine::Ref<engine::ui::Button>>& Buttons() const { return m_buttons; }
    const std::vector<engine::Ref<engine::Node>>& VoucherContainers() const { return m_voucherContainer; }

protected:
    /// Where a fill's content comes from.
    enum class Fill { Zone, Material };
    /// The key of an entry's coins.
    static const char* CoinsKey(Fill fill) { return fill == Fill::Zone ? "gds" : "fQy"; }

    /// Finds the texts and buttons by name, once: a template may wake only when it is filled.
    virtual void CollectFields();
    void Collect();
    /// Writes the texts of the offers that the content has an entry for, and hides those of the others.
    void PopulateFields(std::span<const engine::Json> content, Fill fill);
    /// Writes offer i from its content entry.
    virtual void PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) = 0;

    /// Offer i's voucher block shows the last voucher of its goods; the layouts are switched where there are any.
    void ShowVouchers(std::size_t i, const engine::Json& entry, bool formatValue);
    /// The coins with group separators, from their number or their text.
    static std::string CoinsText(const engine::Json& entry, Fill fill);
    /// The same, for the older variants that take the coins only as a JSON number.
    static std::string CoinsNumberText(const engine::Json& entry, Fill fill);
    void Write(const std::vector<engine::Ref<engine::ui::Text>>& texts, std::size_t i, std::string text);

    std::vector<engine::Ref<engine::ui::Text>> m_percent;
    std::vector<engine::Ref<engine::ui::Text>> m_coins;
    std::vector<engine::Ref<engine::ui::Text>> m_price;
    std::vector<engine::Ref<engine::ui::Button>> m_buttons;
    engine::Ref<engine::ui::Text> m_timer_text;
    std::vector<engine::Ref<engine::Node>> m_voucherContainer;
    std::vector<engine::Ref<engine::ui::Text>> m_voucherValue;
    std::vector<engine::Ref<engine::ui::Text>> m_voucherQuantity;
    /// The layouts with and without a voucher, where the template has them ("WithVouchers_i", "WithoutVouchers_i").
    std::vector<engine::Ref<engine::Node>> m_withVouchers;
    std::vector<engine::Ref<engine::Node>> m_withoutVouchers;

private:
    void HideAllTexts();
    void FillFrom(std::span<const engine::Json> content, Fill fill);
    ViewListeners _buttonListeners;
    bool _collected = false;
};

/// Offers with vouchers and a second set of texts ("Coins2_i", "Price2_i", "Percent2_i") that copies the first.
class PromotionTemplate_Offers final : public PromotionTemplate {
public:
    static void Describe(engine::ComponentDescription<PromotionTemplate_Offers>&) {}

protected:
    void CollectFields() override;
    void PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) override;

private:
    std::vector<engine::Ref<engine::ui::Text>> m_percent2;
    std::vector<engine::Ref<engine::ui::Text>> m_coins2;
    std::vector<engine::Ref<engine::ui::Text>> m_price2;
};

class PromotionTemplate_Simple final : public PromotionTemplate {
public:
    static void Describe(engine::ComponentDescription<PromotionTemplate_Simple>&) {}

protected:
    void PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) override;
};

class PromotionTemplate_Simple2 final : public PromotionTemplate {
public:
    static void Describe(engine::ComponentDescription<PromotionTemplate_Simple2>&) {}

protected:
    void PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) override;
};

class PromotionTemplate_Simple3 final : public PromotionTemplate {
public:
    static void Describe(engine::ComponentDescription<PromotionTemplate_Simple3>&) {}

protected:
    void PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) override;
};

class PromotionTemplate_SingleLine1 final : public PromotionTemplate {
public:
    static void Describe(engine::ComponentDescription<PromotionTemplate_SingleLine1>&) {}

protected:
    void PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) override;
};

class PromotionTemplate_SingleLine2 final : public PromotionTemplate {
public:
    static void Describe(engine::ComponentDescription<PromotionTemplate_SingleLine2>&) {}

protected:
    void PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) override;
};

class PromotionTemplate_TwoLines1 final : public PromotionTemplate {
public:
    static void Describe(engine::ComponentDescription<PromotionTemplate_TwoLines1>&) {}

protected:
    void PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) override;
};

/// A bonus template: a zone leaves it as its template draws it, its buttons ("Button_i") bound there; a material
/// writes its coins ("Coins", where the template has it) and gives its buttons the action.
class BonusTemplate final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<BonusTemplate>&) {}
    void PopulateTemplate(const IMSInteractionZonePtr& zone, std::function<void()> button_action);
    void PopulateTemplate(const MESMaterial& material, std::function<void()> button_action);

private:
    ViewListeners _buttonListeners;
};

/// A buy-item template: the price of the item ("Coins") and buttons ("Button_i") that run the zone's action.
class BuyItemTemplate final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<BuyItemTemplate>& description);
    void PopulateTemplate(const IMSInteractionZonePtr& iZone, std::function<void()> button_action);
    /// A material leaves the buy-item template as it is.
    void PopulateTemplate(const MESMaterial&, std::function<void()>) {}
    const engine::Ref<engine::ui::Text>& CoinsText() const { return m_coins; }

private:
    engine::Ref<engine::ui::Text> m_coins;
    ViewListeners _buttonListeners;
};

} // namespace zuviva::legacy

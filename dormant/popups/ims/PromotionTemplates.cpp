/*
 * Fills the offer, bonus and buy-item templates with text from JSON content and connects their
 * buttons. For offers, both PopulateTemplate overloads collect the named fields once, rebind the
 * buttons and pass the content to FillFrom, which has each offer written by the variant's
 * PopulateOffer and then shows the node. Offers, content entries and the indices given to handlers
 * share one zero-based position, while the node names count from 1. The Fill value travels along
 * because zones and materials keep the coins under different keys.
 */
#include "dormant/popups/ims/PromotionTemplates.h"

#include "common/format/FormatUtils.h"
#include "engine/scene/Node.h"
#include "ui/geometry/SceneObjects.h"
#include "ui/text/TextField.h"

#include <fmt/format.h>

namespace zuviva::legacy {
namespace {

/// The components T on the descendants `prefix` 1, 2, ... up to the first one missing.
template <typename T>
std::vector<engine::Ref<T>> Numbered(const engine::Node& root, std::string_view prefix) {
    // The position in the list is the node's number less one. A node without the component still
    // takes its place, so later offers stay aligned and users of the list test each entry. With
    // Price_1, Price_2 and Price_4 present, the search stops at 3 and returns two.
    std::vector<engine::Ref<T>> found;
    for (int i = 1;; ++i) {
        auto node = SceneObjects::FindDeepChild(root, fmt::format("{}_{}", prefix, i));
        if (!node)
            return found;
        if constexpr (std::is_same_v<T, engine::Node>)
            found.push_back(node);
        else
            found.push_back(node->GetComponentInChildren<T>(true));
    }
}

// Positions past the end are ignored, so a template may lack any of these nodes.
void SetActive(const std::vector<engine::Ref<engine::Node>>& nodes, std::size_t i, bool active) {
    if (i < nodes.size() && nodes[i])
        nodes[i]->SetActive(active);
}

std::string Cost(const engine::Json& entry) {
    return entry["cot"].AsString();
}
std::string Percent(const engine::Json& entry) {
    return entry["pMe"].AsString() + "%";
}

} // namespace

// The flag makes the name search run once however often the template is filled; nodes added or
// renamed afterwards are not picked up.
void PromotionTemplate::Collect() {
    if (_collected)
        return;
    _collected = true;
    CollectFields();
}

// Overrides have to call this one as well, since the shared fill relies on these lists.
void PromotionTemplate::CollectFields() {
    const auto& root = *GetNode();
    m_percent = Numbered<engine::ui::Text>(root, "Percent");
    m_coins = Numbered<engine::ui::Text>(root, "Coins");
    m_price = Numbered<engine::ui::Text>(root, "Price");
    m_buttons = Numbered<engine::ui::Button>(root, "Button");
    m_voucherContainer = Numbered<engine::Node>(root, "VoucherContainer");
    m_voucherValue = Numbered<engine::ui::Text>(root, "VoucherValue");
    m_voucherQuantity = Numbered<engine::ui::Text>(root, "VoucherQuantity");
    m_withVouchers = Numbered<engine::Node>(root, "WithVouchers");
    m_withoutVouchers = Numbered<engine::Node>(root, "WithoutVouchers");
    if (auto timer = SceneObjects::FindDeepChild(root, "Timer"))
        m_timer_text = timer->GetComponent<engine::ui::Text>();
}

namespace {

/// Offer i's action: the per-offer one when given, else the default.
std::function<void()> OfferAction(std::size_t i, const std::function<void(int)>& button_action,
                                  const std::function<void()>& default_button_action) {
    // The handlers are captured by value because the listener outlives the references passed in.
    // Button_1 reports index 0, Button_2 index 1.
    return [i, button_action, default_button_action] {
        if (button_action)
            button_action(static_cast<int>(i));
        else if (default_button_action)
            default_button_action();
    };
}

} // namespace

void PromotionTemplate::PopulateTemplate(const IMSInteractionZonePtr& iZone, std::function<void(int)> button_action,
                                         std::function<void()> default_button_action) {
    Collect();
    // Without this a second fill would leave the old handlers connected, and one click would act
    // twice.
    _buttonListeners.Remove();
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i])
            _buttonListeners.Add(m_buttons[i]->clicked, OfferAction(i, button_action, default_button_action));
    // A null zone counts as empty content, which hides the texts but still shows the template.
    FillFrom(iZone ? std::span<const engine::Json>(iZone->dynamicContent.content) : std::span<const engine::Json>(),
             Fill::Zone);
}

void PromotionTemplate::PopulateTemplate(const MESMaterial& material, std::function<void(int)> button_action,
                                         std::function<void()> default_button_action) {
    Collect();
    _buttonListeners.Remove();
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i] && m_buttons[i]->IsInteractable())
            _buttonListeners.Add(m_buttons[i]->pressed, OfferAction(i, button_action, default_button_action));
    FillFrom(material.mDynamicContent.Items(), Fill::Material);
}

void PromotionTemplate::FillFrom(std::span<const engine::Json> content, Fill fill) {
    if (!content.empty())
        PopulateFields(content, fill);
    else
        HideAllTexts();
    // Comes after the texts are written, and runs for empty content too, so the buttons can still
    // be used.
    GetNode()->SetActive(true);
}

void PromotionTemplate::HideAllTexts() {
    for (const auto* texts : {&m_price, &m_percent, &m_coins})
        for (const auto& text : *texts)
            if (text)
                text->GetNode()->SetActive(false);
}

// The price texts set the number of offers: a template without Price_1 writes none. With three
// prices and two entries the third offer is hidden; with five entries the last two go unused.
void PromotionTemplate::PopulateFields(std::span<const engine::Json> content, Fill fill) {
    for (std::size_t i = 0; i < m_price.size(); ++i) {
        if (i < content.size()) {
            PopulateOffer(i, content[i], fill);
            continue;
        }
        // Content with fewer entries than the template has offers leaves the others' texts hidden.
        for (const auto* texts : {&m_price, &m_percent, &m_coins})
            if (i < texts->size() && (*texts)[i])
                (*texts)[i]->GetNode()->SetActive(false);
    }
}

// Does nothing when the template lacks the text, so variants can write every field without asking.
// Activating the node undoes the hiding left by an earlier, shorter fill.
void PromotionTemplate::Write(const std::vector<engine::Ref<engine::ui::Text>>& texts, std::size_t i,
                              std::string text) {
    if (i < texts.size() && texts[i]) {
        texts[i]->GetNode()->SetActive(true);
        texts[i]->SetText(TextField::ExpandInlineSprites(std::move(text)));
    }
}

std::string PromotionTemplate::CoinsText(const engine::Json& entry, Fill fill) {
    return FormatUtils::FormatBalance(entry[CoinsKey(fill)].AsInt());
}

std::string PromotionTemplate::CoinsNumberText(const engine::Json& entry, Fill fill) {
    const engine::Json& coins = entry[CoinsKey(fill)];
    // Coins sent as text, such as "5000", come out as a formatted 0 here, whereas CoinsText
    // converts them.
    return FormatUtils::FormatBalance(coins.IsNumber() ? coins.AsInt() : 0);
}

// Each voucher overwrites the one before. Other goods hide the container only until a voucher has
// been seen, so for goods, voucher, goods the block is hidden, shown, and then left showing.
void PromotionTemplate::ShowVouchers(std::size_t i, const engine::Json& entry, bool formatValue) {
    // Only the offers variant, which writes the value formatted, switches layouts.
    const bool layouts = formatValue && (!m_withVouchers.empty() || !m_withoutVouchers.empty());
    if (layouts) {
        // Both layouts start switched off and the loop turns one on; an empty goods list leaves
        // both off and the container as it was.
        SetActive(m_withVouchers, i, false);
        SetActive(m_withoutVouchers, i, false);
    }
    bool voucherSeen = false;
    for (const auto& goods : entry["gLt"].Items()) {
        if (goods["gTe"].AsString() == "V") {
            voucherSeen = true;
            // The offers variant formats the value as a number; the two-line variant writes it
            // just as it was sent.
            const std::string value =
                formatValue ? FormatUtils::FormatBuyIn(goods["vae"].AsInt()) : goods["vae"].AsString();
            Write(m_voucherValue, i, value);
            Write(m_voucherQuantity, i, goods["quy"].AsString());
            SetActive(m_voucherContainer, i, true);
            if (layouts) {
                SetActive(m_withoutVouchers, i, false);
                SetActive(m_withVouchers, i, true);
            }
        } else if (!voucherSeen) {
            SetActive(m_voucherContainer, i, false);
            if (layouts) {
                SetActive(m_withoutVouchers, i, true);
                SetActive(m_withVouchers, i, false);
            }
        }
    }
}

// The second set has its own prefix, so Coins2_1 is the first offer's second text, not to be
// confused with Coins_2.
void PromotionTemplate_Offers::CollectFields() {
    PromotionTemplate::CollectFields();
    const auto& root = *GetNode();
    m_percent2 = Numbered<engine::ui::Text>(root, "Percent2");
    m_coins2 = Numbered<engine::ui::Text>(root, "Coins2");
    m_price2 = Numbered<engine::ui::Text>(root, "Price2");
}

void PromotionTemplate_Offers::PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) {
    const std::string coins = fmt::format("<sprite=1> <b>{}</b>", CoinsText(entry, fill));
    const std::string percent = Percent(entry);
    if (fill == Fill::Material) {
        // A material's offer says "Get" on its price, and has no vouchers and no second set of texts.
        Write(m_coins, i, coins);
        // The word appears only when the template has a single price: a cost of 4.99 gives "Get $
        // 4.99" there and "$ 4.99" with two or more.
        Write(m_price, i, fmt::format("{}$ {}", m_price.size() == 1 ? "Get " : "", Cost(entry)));
        Write(m_percent, i, percent);
        return;
    }
    const std::string price = fmt::format("$ {}", Cost(entry));
    // For a zone the word moves to the coins, again only in a one-offer template. The second set
    // below takes the coins without it.
    Write(m_coins, i, (m_coins.size() == 1 ? "Get " : "") + coins);
    Write(m_price, i, price);
    Write(m_percent, i, percent);
    ShowVouchers(i, entry, true);
    Write(m_coins2, i, coins);
    Write(m_price2, i, price);
    Write(m_percent2, i, percent);
}

// Writes the coins as a bare number, with no sprite before them.
void PromotionTemplate_Simple::PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) {
    Write(m_coins, i, CoinsNumberText(entry, fill));
    Write(m_price, i, "$" + Cost(entry));
    Write(m_percent, i, Percent(entry));
}

void PromotionTemplate_Simple2::PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) {
    // The sprite tag is spelled with a space before its bracket for a zone and without one for a
    // material; the number follows it directly.
    Write(m_coins, i, (fill == Fill::Zone ? "<sprite=1 >" : "<sprite=1>") + CoinsNumberText(entry, fill));
    Write(m_price, i, "Only $" + Cost(entry));
    Write(m_percent, i, Percent(entry));
}

void PromotionTemplate_Simple3::PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) {
    // Differs from the simplest variant only in the coin sprite and the space before the number.
    Write(m_coins, i, "<sprite=1> " + CoinsNumberText(entry, fill));
    Write(m_price, i, "$" + Cost(entry));
    Write(m_percent, i, Percent(entry));
}

// Coins and cost share the price text, so the separate coins and per cent texts are not written by
// this variant.
void PromotionTemplate_SingleLine1::PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) {
    Write(m_price, i,
          fmt::format("Get <size=85><sprite=1><b>{}</b></size> for <size=60>${}", CoinsText(entry, fill), Cost(entry)));
}

// The line is split over the coins and price texts; the per cent text is not written.
void PromotionTemplate_SingleLine2::PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) {
    Write(m_coins, i, fmt::format("Get <size=80><sprite=1><b>{}</b></size>", CoinsText(entry, fill)));
    Write(m_price, i, fmt::format("Only ${}", Cost(entry)));
}

void PromotionTemplate_TwoLines1::PopulateOffer(std::size_t i, const engine::Json& entry, Fill fill) {
    Write(m_coins, i, fmt::format("<sprite=1> <b>{}</b>", CoinsText(entry, fill)));
    Write(m_price, i, fmt::format("Only ${}", Cost(entry)));
    Write(m_percent, i, Percent(entry));
    // Vouchers are read for zones only. Passing false writes their values unformatted and leaves
    // the two layouts alone.
    if (fill == Fill::Zone)
        ShowVouchers(i, entry, false);
}

// The node's active state is left alone too, so the caller has to show it.
void BonusTemplate::PopulateTemplate(const IMSInteractionZonePtr&, std::function<void()>) {
    // A zone leaves the bonus template as its template draws it; its buttons are bound there.
}

void BonusTemplate::PopulateTemplate(const MESMaterial& material, std::function<void()> button_action) {
    const auto content = material.mDynamicContent.Items();
    // Empty content keeps the coins text the template was drawn with. The search is for a plain
    // "Coins" without a number, and only the first entry is used.
    if (!content.empty())
        if (auto coins = SceneObjects::FindDeepChild(*GetNode(), "Coins"))
            if (auto text = coins->GetComponentInChildren<engine::ui::Text>(true))
                text->SetText(TextField::ExpandInlineSprites("<sprite=1> " +
                                                             FormatUtils::FormatBalance(content[0]["fQy"].AsLong())));
    _buttonListeners.Remove();
    // An empty action leaves the buttons with no listener from here. Otherwise every numbered
    // button runs the same action, without an index; the buttons are searched for again on each
    // fill.
    if (button_action)
        for (const auto& button : Numbered<engine::ui::Button>(*GetNode(), "Button"))
            if (button)
                _buttonListeners.Add(button->clicked, [button_action] { button_action(); });
    GetNode()->SetActive(true);
}

// PopulateTemplate writes to this text without testing it, so a template has to have it set.
void BuyItemTemplate::Describe(engine::ComponentDescription<BuyItemTemplate>& description) {
    description.Required("m_coins", &BuyItemTemplate::m_coins);
}

void BuyItemTemplate::PopulateTemplate(const IMSInteractionZonePtr& iZone, std::function<void()> button_action) {
    // Only the first entry's cost is shown. A null zone or empty content keeps the drawn text, and
    // the buttons are still bound and the template shown.
    if (iZone && !iZone->dynamicContent.content.empty())
        m_coins->SetText(TextField::ExpandInlineSprites(
            "Only <sprite=1> " + FormatUtils::FormatBalance(iZone->dynamicContent.content.front()["cot"].AsLong())));
    // Removed even when no new action is given, so a refill never leaves an earlier action on the
    // buttons.
    _buttonListeners.Remove();
    if (button_action)
        for (const auto& button : Numbered<engine::ui::Button>(*GetNode(), "Button"))
            if (button)
                _buttonListeners.Add(button->clicked, [button_action] { button_action(); });
    GetNode()->SetActive(true);
}

} // namespace zuviva::legacy

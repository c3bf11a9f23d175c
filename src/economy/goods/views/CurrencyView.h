#pragma once

#include "economy/goods/IBalanceView.h"
#include "engine/anim/tween/Tween.h"

#include <cstdint>
#include <optional>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

/// A balance counter with a coins element and a gems element: while shown it is one of the view root's balance
/// views and counts each element up from the old displayed balance to the new one.
class CurrencyView : public IBalanceView {
public:
    enum class CurrencyViewType { Coins = 0, Gems = 1 };

    static void Describe(engine::ComponentDescription<CurrencyView>& description);

    engine::Task<> UpdateView(DisplayedBalanceUpdateData data) override;
    void SetBalanceText(CurrencyViewType type, std::int64_t balance);
    /// The picture of the element that flying goods of that kind land on, or none.
    engine::Ref<engine::Node> GetFlyGoodsTargetByGoodsType(CurrencyViewType type) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// One counter: its text and the picture beside it. A template may leave either element out.
    struct CurrencyViewElement {
        engine::Ref<engine::ui::Text>& CurrencyText;
        engine::Ref<engine::Node>& CurrencyImage;
        engine::Tween& count;
        /// The value on screen, which trails the update while the counter runs.
        std::int64_t& shown;
    };

    /// The element of that type, or none after an error.
    std::optional<CurrencyViewElement> GetCurrencyViewByType(CurrencyViewType type);
    engine::Task<> UpdateCurrencyText(CurrencyViewType type, DisplayedBalanceUpdateData data);

    engine::Ref<engine::ui::Text> _coinsText;
    engine::Ref<engine::Node> _coinsImage;
    engine::Ref<engine::ui::Text> _gemsText;
    engine::Ref<engine::Node> _gemsImage;
    engine::Tween _coinsCount;
    engine::Tween _gemsCount;
    std::int64_t _coinsShown = 0;
    std::int64_t _gemsShown = 0;
    float _tweenDuration = 0.8f;
};

} // namespace zuviva

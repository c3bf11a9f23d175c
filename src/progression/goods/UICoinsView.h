#pragma once

#include "economy/goods/IBalanceView.h"
#include "engine/anim/tween/Tween.h"

#include <cstdint>

namespace engine::ui {
class Text;
}

namespace zuviva {

/// A coin balance counter, such as the header's: it shows the displayed balance and counts up to a new one. While
/// enabled it is one of the view root's balance views, and follows every coin update sent to them (every gem update
/// instead, for a gem counter).
class UICoinsView : public IBalanceView {
public:
    static void Describe(engine::ComponentDescription<UICoinsView>& description);

    /// Counts updates of its currency from their old to their new balance at the UI settings' pace; other goods pass.
    engine::Task<> UpdateView(DisplayedBalanceUpdateData data) override;

    /// Shows `balance`, counting from the shown value over the counter's duration when `animate`, at once otherwise.
    void SetBalance(std::int64_t balance, bool animate);
    /// The value the counter ends at.
    std::int64_t Balance() const { return _balance; }
    /// The value on screen now, which trails `Balance` while the counter runs.
    std::int64_t Shown() const { return _shown; }
    /// Where flying coins and gems land: the coin picture, or the counter itself.
    engine::Ref<engine::Node> CoinsFlyTarget() const { return _coinsFlyTarget ? _coinsFlyTarget : GetNode(); }
    /// Whether it counts gems rather than coins.
    bool CountsGems() const { return _gems; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Show(std::int64_t value);

    engine::Ref<engine::ui::Text> _amountText;
    engine::Ref<engine::Node> _coinsFlyTarget;
    float _countSeconds = 0.6f;
    bool _gems = false;
    std::int64_t _balance = 0;
    std::int64_t _shown = 0;
    engine::Tween _count;
};

} // namespace zuviva

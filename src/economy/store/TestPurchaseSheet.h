#pragma once

#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "platform/store/PhoneStore.h"

#include <optional>
#include <string>

namespace engine::ui {
class Text;
} // namespace engine::ui

namespace zuviva {

/// The desktop store's purchase sheet: it names the product and its price, says plainly that nothing is charged, and
/// lets the player buy, cancel or have the payment declined.
class TestPurchaseSheet final : public PurchaseSheet {
public:
    engine::Task<PurchaseSheetAnswer> Ask(StoreProduct product) override;
};

/// The sheet's content: the product, its price and the three answers.
class TestPurchaseSheetView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TestPurchaseSheetView>& description);

    void Show(const StoreProduct& product);
    /// Ends with the player's answer, or with a cancel when the sheet goes away unanswered.
    engine::Task<PurchaseSheetAnswer> Answer();

    void OnBuy() { Give(PurchaseSheetAnswer::Buy); }
    void OnCancel() { Give(PurchaseSheetAnswer::Cancel); }
    void OnDecline() { Give(PurchaseSheetAnswer::Decline); }

protected:
    void OnDestroyed() override { Give(PurchaseSheetAnswer::Cancel); }

private:
    void Give(PurchaseSheetAnswer answer);

    engine::Ref<engine::ui::Text> _product;
    engine::Ref<engine::ui::Text> _price;
    engine::TaskCompletionSource<PurchaseSheetAnswer> _answer;
};

} // namespace zuviva

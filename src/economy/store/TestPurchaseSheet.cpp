/*
 * Shows a purchase sheet on a layer of its own and turns the player's choice into one answer. Ask
 * starts RunSheet, which builds the layer, fills the view through Show and then waits on Answer;
 * the button actions end that wait through Give. The layer lives as long as the RunSheet
 * coroutine.
 */
#include "economy/store/TestPurchaseSheet.h"

#include "engine/app/Application.h"
#include "engine/async/ScopeGuard.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace zuviva {
namespace {

engine::Task<PurchaseSheetAnswer> RunSheet(StoreProduct product) {
    auto layer = engine::Node::Create("PurchaseSheetLayer");
    auto rect = layer->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    // Removes the layer on every way out, including the early return below and an exception.
    auto gone = engine::Defer([layer] {
        if (layer)
            layer->Destroy();
    });
    auto node = engine::Application::Current()->Library().Instantiate("economy/store/test_purchase_sheet", layer);
    auto view = node ? node->GetComponent<TestPurchaseSheetView>() : engine::Ref<TestPurchaseSheetView>{};
    if (!view) {
        engine::LogError("The test purchase sheet could not be shown; the purchase of {} is cancelled",
                         product.definition.id);
        // Without a view no button could ever answer, so the caller gets a cancel instead of
        // waiting forever.
        co_return PurchaseSheetAnswer::Cancel;
    }
    view->Show(product);
    co_return co_await view->Answer();
}

} // namespace

engine::Task<PurchaseSheetAnswer> TestPurchaseSheet::Ask(StoreProduct product) {
    return RunSheet(std::move(product));
}

void TestPurchaseSheetView::Describe(engine::ComponentDescription<TestPurchaseSheetView>& description) {
    // Both texts are required because Show dereferences them unchecked.
    description.Required("_product", &TestPurchaseSheetView::_product)
        .Required("_price", &TestPurchaseSheetView::_price)
        .Action("OnBuy", &TestPurchaseSheetView::OnBuy)
        .Action("OnCancel", &TestPurchaseSheetView::OnCancel)
        .Action("OnDecline", &TestPurchaseSheetView::OnDecline);
}

void TestPurchaseSheetView::Show(const StoreProduct& product) {
    // An empty title falls back to the product id, and an empty localized price to the defined one
    // with a dollar sign, so "4.99" is shown as "$4.99".
    _product->SetText(product.definition.title.empty() ? product.definition.id : product.definition.title);
    _price->SetText(product.localizedPriceText.empty() ? "$" + product.definition.priceText
                                                       : product.localizedPriceText);
}

engine::Task<PurchaseSheetAnswer> TestPurchaseSheetView::Answer() {
    return _answer.GetTask();
}

void TestPurchaseSheetView::Give(PurchaseSheetAnswer answer) {
    _answer.SetResult(answer);
}

} // namespace zuviva

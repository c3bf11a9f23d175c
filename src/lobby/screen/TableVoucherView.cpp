/*
 * Shows how many of the player's vouchers open a table. SetModel stores the table without drawing,
 * OnAdded draws the badge and subscribes to voucher changes, and each change draws it again.
 */
#include "lobby/screen/TableVoucherView.h"

#include "common/format/Currency.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/store/VoucherModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"

#include <fmt/format.h>

namespace zuviva {
namespace {

VoucherGroupModel* PlayerVouchers() {
    // A set source wins over the app model, even when it returns null. With no source and no model
    // the result is null, and OnAdded then subscribes to nothing.
    if (TableVoucherView::playerVouchers)
        return TableVoucherView::playerVouchers();
    return Bg::instance().HasM() ? Bg::M().voucherGroup.get() : nullptr;
}

} // namespace

void TableVoucherView::Describe(engine::ComponentDescription<TableVoucherView>& description) {
    description.Required("_vouchersContainer", &TableVoucherView::_vouchersContainer)
        .Required("_vouchersBetTxt", &TableVoucherView::_vouchersBetTxt)
        .Field("_vouchersCounter", &TableVoucherView::_vouchersCounter);
}

void TableVoucherView::SetModel(TablePtr tableModel) {
    _tableModel = std::move(tableModel);
}

// The table should be set before the component is added, since SetModel does not redraw.
void TableVoucherView::OnAdded() {
    Redraw();
    if (auto* vouchers = PlayerVouchers())
        _listeners.Add(vouchers->onVouchersChange, [this] { Redraw(); });
}

void TableVoucherView::Redraw() {
    const int count = TableModelExtensions::GetVoucherCount(_tableModel, PlayerVouchers());
    _vouchersContainer->SetActive(count > 0);
    if (count <= 0)
        return;
    _vouchersBetTxt->SetText(Currency::Format(static_cast<double>(_tableModel->bet), "USD", CurrencyFormat::SHORT));
    const auto counter = _vouchersCounter.Lock();
    const auto counterText = counter ? counter->GetComponentInChildren<engine::ui::Text>(true).Lock() : nullptr;
    // A single voucher shows the bet alone. The counter is also hidden when it has no text to
    // carry the number.
    if (count > 1 && counterText) {
        counter->SetActive(true);
        counterText->SetText(fmt::format("{}", count));
    } else if (counter) {
        counter->SetActive(false);
    }
}

} // namespace zuviva

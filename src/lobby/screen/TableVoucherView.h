#pragma once

#include "comms/models/lobby/TableModel.h"
#include "engine/object/Object.h"
#include "ui/views/BgViewBehaviour.h"

#include <functional>

namespace engine {
class Node;
}
namespace engine::ui {
class Text;
}

namespace zuviva {

/// A table's voucher badge: shown while the player holds vouchers that open the table, with their bet and, for
/// more than one, their count. It follows the player's vouchers while on screen.
class VoucherGroupModel;

class TableVoucherView final : public BgViewBehaviour {
public:
    /// Where the player's vouchers are read; unset, the app model's.
    static inline std::function<VoucherGroupModel*()> playerVouchers;

    static void Describe(engine::ComponentDescription<TableVoucherView>& description);

    void SetModel(TablePtr tableModel);
    const engine::Ref<engine::Node>& vouchersContainer() const { return _vouchersContainer; }

protected:
    void OnAdded() override;

private:
    void Redraw();

    engine::Ref<engine::Node> _vouchersContainer;
    engine::Ref<engine::ui::Text> _vouchersBetTxt;
    engine::Ref<engine::Node> _vouchersCounter;
    TablePtr _tableModel;
};

} // namespace zuviva

#pragma once

#include "comms/models/store/Cashier.h"
#include "dormant/popups/ims/IMSPopups.h"

#include <memory>
#include <string>

namespace zuviva {
class PlayerModel;
class StoreController;
} // namespace zuviva

namespace zuviva::legacy {

/// The store's cashier drawn from a bundle: a view per package with its price, bonus, goods and former price, and
/// a purchase per package. While a purchase runs the close button is off, for 15 s at most.
class IMSCashierPopup final : public IMSPopup {
public:
    static constexpr float kCloseLockSeconds = 15;

    static void Describe(engine::ComponentDescription<IMSCashierPopup>& description) { DescribeIMSPopup(description); }

    /// Takes the cashier's own bundle when it names one, else the store's default cashier, of which the store has
    /// none: such a cashier fails as a download does. The player gives the level.
    void InitPopup(engine::Ref<StoreController> cashierController, CashierPtr cashier,
                   std::shared_ptr<const PlayerModel> user);
    using IMSPopup::InitPopup;
    void Close() override;
    void BuyPackage(const CashierItemPtr& package);

    /// "LEVELS " and the group of levels the player's level falls in.
    static std::string LevelGroupText(int level);

protected:
    bool InstantiateTemplate() override;

private:
    bool FillPackage(int n, const CashierItemPtr& package, const engine::Ref<engine::Node>& itemsHolder);
    engine::Task<> UnlockCloseButton();

    engine::Ref<StoreController> m_cashierController;
    CashierPtr m_cashier;
    std::shared_ptr<const PlayerModel> m_user;
};

} // namespace zuviva::legacy

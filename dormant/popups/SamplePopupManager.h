#pragma once

#include "comms/models/store/Cashier.h"
#include "dormant/popups/MessagePopups.h"
#include "dormant/popups/PopupManager.h"

namespace zuviva {
class PlayerModel;
class StoreController;
} // namespace zuviva

namespace zuviva::legacy {

/// A small concrete stack over the older popup stack, so that its popups can be shown on their own: questions
/// from a question template, a purchase as a message, and the waiting indicator as an instance of the stack's
/// loader placed behind every popup.
class SamplePopupManager final : public PopupManager {
public:
    static void Describe(engine::ComponentDescription<SamplePopupManager>& description);

    void ShowQuestionPopup(AddMode addMode, std::string title, std::string question, std::string yes_title,
                           std::string no_title, std::function<void()> yes_action,
                           std::function<void()> no_action) override;
    void ShowQuestionOverPopups(std::string title, std::string question, std::string yes_title, std::string no_title,
                                std::function<void()> yes_action, std::function<void()> no_action) override;
    void HideQuestionOverPopups() override;
    void SetCashierPopupTemplate(std::string cashier_object) override { m_cashier_popup = std::move(cashier_object); }
    void ShowWaitingIndication(bool show, float autoHideDelay) override;
    void ShowPurchasePopup(AddMode add_mode, std::int32_t new_balance, const IMSGoodsList& goodsList,
                           PopupClosedDelegate close_delegate) override;
    engine::Ref<IMSCashierPopup> ShowCashierIMSPopup(AddMode addMode) override;

    /// What the cashier popup is made from: the store that buys, the cashier shown and the player whose level
    /// picks the level group.
    struct CashierSource {
        engine::Ref<StoreController> store;
        CashierPtr cashier;
        std::shared_ptr<const PlayerModel> player;
    };
    void SetCashierSource(CashierSource source) { _cashierSource = std::move(source); }

    bool IsWaiting() const;
    const engine::Ref<QuestionPopup>& QuestionOverPopups() const { return _questionOver; }

private:
    engine::Task<> HideWaitingAfter(float seconds, int generation);

    std::string m_question_popup;
    /// Where questions over the popups and the waiting indicator go: a layer above the stack.
    engine::Ref<engine::Node> m_over_popups;
    engine::Ref<QuestionPopup> _questionOver;
    engine::Ref<engine::Node> _waiting;
    int _waitingGeneration = 0;
    CashierSource _cashierSource;
};

} // namespace zuviva::legacy

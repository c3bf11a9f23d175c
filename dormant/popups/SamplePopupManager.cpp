/*
 * Fills in what the abstract stack leaves open. Questions, purchases and the cashier are built
 * from templates and handed to AddPopup, so they follow the stack's order and modes. The question
 * over the popups and the waiting indicator bypass the stack: they live under m_over_popups and
 * are tracked by their own references. The waiting indicator hides itself by a timer, which a
 * generation counter keeps from acting on a later request.
 */
#include "dormant/popups/SamplePopupManager.h"

#include "common/format/FormatUtils.h"
#include "dormant/popups/ims/IMSCashierPopup.h"
#include "economy/goods/IMSGoodsList.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "ui/assets/TemplateRef.h"

#include <tuple>

namespace zuviva::legacy {

void SamplePopupManager::Describe(engine::ComponentDescription<SamplePopupManager>& description) {
    DescribePopupManager(description);
    description.Required("m_question_popup", &SamplePopupManager::m_question_popup)
        .Required("m_over_popups", &SamplePopupManager::m_over_popups);
}

// An empty title is passed on as no title at all. Texts and actions are set before AddPopup, since
// that may show the popup at once.
void SamplePopupManager::ShowQuestionPopup(AddMode addMode, std::string title, std::string question,
                                           std::string yes_title, std::string no_title,
                                           std::function<void()> yes_action, std::function<void()> no_action) {
    auto popup = MakePopup(m_question_popup)->GetComponent<QuestionPopup>();
    popup->SetTexts(title.empty() ? std::nullopt : std::optional(std::move(title)), std::move(question),
                    std::move(yes_title), std::move(no_title));
    popup->Yes_action() = std::move(yes_action);
    popup->No_action() = std::move(no_action);
    AddPopup(popup->GetNode(), addMode);
}

// Shown at once even when the stack is busy, and not counted among its children. The earlier
// question is removed first, so one at most is open.
void SamplePopupManager::ShowQuestionOverPopups(std::string title, std::string question, std::string yes_title,
                                                std::string no_title, std::function<void()> yes_action,
                                                std::function<void()> no_action) {
    HideQuestionOverPopups();
    _questionOver = TemplateRef(m_question_popup).Instantiate<QuestionPopup>(m_over_popups);
    _questionOver->SetOverPopups(true);
    _questionOver->SetTexts(title.empty() ? std::nullopt : std::optional(std::move(title)), std::move(question),
                            std::move(yes_title), std::move(no_title));
    _questionOver->Yes_action() = std::move(yes_action);
    _questionOver->No_action() = std::move(no_action);
    _questionOver->Show(engine::Ref<PopupManager>::From(*this));
}

void SamplePopupManager::HideQuestionOverPopups() {
    if (auto question = _questionOver.Lock())
        question->GetNode()->DestroyAndDetach();
    _questionOver = {};
}

// Each call, a hiding one included, outdates the timers before it. Show for 5 seconds, then 3
// seconds later show for 10: the first timer ends with generation 1 against 2 and does nothing,
// and the second hides the indicator at second 13. A delay of 0 or less starts no timer.
void SamplePopupManager::ShowWaitingIndication(bool show, float autoHideDelay) {
    ++_waitingGeneration;
    if (!show) {
        if (_waiting)
            _waiting->SetActive(false);
        return;
    }
    // Made once and then switched on and off, so a loader set later does not replace an indicator
    // that already exists.
    if (!_waiting) {
        _waiting = TemplateRef(ims_loader).Instantiate(m_over_popups);
        _waiting->SetSiblingIndex(0);
    }
    _waiting->SetActive(true);
    if (autoHideDelay > 0)
        std::ignore = HideWaitingAfter(autoHideDelay, _waitingGeneration);
}

engine::Task<> SamplePopupManager::HideWaitingAfter(float seconds, int generation) {
    // The wait is tied to this component's life, so the timer does not outlast the stack.
    co_await engine::Delay(engine::Seconds(seconds), DestroyToken());
    if (generation == _waitingGeneration && _waiting)
        _waiting->SetActive(false);
}

void SamplePopupManager::ShowPurchasePopup(AddMode add_mode, std::int32_t new_balance, const IMSGoodsList& goodsList,
                                           PopupClosedDelegate close_delegate) {
    // With 0 coins the message opens with the thanks instead of an amount; the balance line
    // follows in both cases.
    const auto coins = goodsList.CoinsValue();
    std::string text =
        coins > 0 ? "You got <sprite=1> " + FormatUtils::FormatBalance(coins) + "!\n" : std::string("Thank you!\n");
    text += "Your balance is <sprite=1> " + FormatUtils::FormatBalance(new_balance);
    ShowMessagePopup(std::move(text), add_mode, true, std::move(close_delegate));
}

bool SamplePopupManager::IsWaiting() const {
    return _waiting && _waiting->ActiveSelf();
}

// Returns an empty reference when no template is set or it carries no cashier popup, so callers
// have to check. SetCashierSource should come first: InitPopup gets whatever it stored last.
engine::Ref<IMSCashierPopup> SamplePopupManager::ShowCashierIMSPopup(AddMode addMode) {
    if (m_cashier_popup.empty()) {
        engine::LogError("The stack has no cashier popup template");
        return {};
    }
    auto popup = MakePopup(m_cashier_popup)->GetComponent<IMSCashierPopup>();
    if (!popup) {
        engine::LogError("The cashier popup template {} has no cashier popup", m_cashier_popup);
        return {};
    }
    popup->InitPopup(_cashierSource.store, _cashierSource.cashier, _cashierSource.player);
    AddPopup(popup->GetNode(), addMode);
    return popup;
}

} // namespace zuviva::legacy

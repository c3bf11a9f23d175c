/*
 * Draws the small widgets around a mini-game: hearts, tickets, jackpot, gems and the info pages.
 * The widgets that take the model share one path: store it, subscribe to its events, then draw
 * once from its present values. An event only says that something changed; the handlers ignore its
 * arguments and read the amounts again. Enabling can come before the model does, so the enable
 * handlers check for it before drawing. The info window and its button work without the model.
 */
#include "features/minigames/views/MiniGameWidgets.h"

#include "engine/anim/animator/Animator.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/minigames/views/MiniGameGoods.h"

#include <algorithm>

namespace zuviva {
using MiniGameViews::FormatBalance;
using MiniGameViews::PlayClip;
using MiniGameViews::Show;

void MiniGameLives::Describe(engine::ComponentDescription<MiniGameLives>& description) {
    description.Required("container", &MiniGameLives::container)
        .Required("_icons", &MiniGameLives::_iconsRoot)
        .Field("_clipLifeLost", &MiniGameLives::_clipLifeLost);
}

void MiniGameLives::OnCreated() {
    // SetModel calls this too, so the icons are collected only while the list is empty.
    if (auto root = _iconsRoot.Lock(); root && _icons.empty())
        for (const auto& child : root->Children()) {
            auto icon = child->GetComponent<engine::Animator>();
            // A heart keeps what it was last told while the game is hidden, rather than coming back full.
            if (icon)
                icon->SetKeepStateOnDisable(true);
            // A child without an animator still takes a slot, which keeps an icon's index equal to
            // its place among the children.
            _icons.push_back(icon);
        }
}

void MiniGameLives::SetModel(std::shared_ptr<MiniGameModel> model) {
    OnCreated();
    // The model must be stored before Listen, which ties each subscription's end to the model held
    // at that moment.
    _model = std::move(model);
    Listen(_model->onLivesChanged, [this] { UpdateView(); });
    Listen(_model->onRefreshModel, [this] { UpdateView(); });
    Listen(_model->onStateChanged, [this](const std::string&) { UpdateView(); });
    UpdateView();
}

void MiniGameLives::OnEnabled() {
    if (_model)
        UpdateView();
}

// Hearts from RevivesTotal on are hidden, those below RevivesLeft are full, and the rest are
// spent. With five icons, a total of 3 and 2 left, icons 0 and 1 are on, icon 2 breaks or is off,
// and icons 3 and 4 are hidden.
void MiniGameLives::UpdateView() {
    if (_model->State == MiniGameModel::MINIGAME_STATE_PENDING) {
        Show(container, false);
        return;
    }
    Show(container, true);
    bool redraw = false;
    for (int i = 0; i < static_cast<int>(_icons.size()); ++i) {
        auto icon = _icons[static_cast<std::size_t>(i)].Lock();
        if (!icon)
            continue;
        if (i >= _model->RevivesTotal) {
            Show(icon.get(), false);
            continue;
        }
        Show(icon.get(), true);
        const auto at = static_cast<std::size_t>(i);
        _seenOn.resize(_icons.size(), false);
        const bool shown = icon->GetNode()->ActiveInHierarchy();
        // Only a heart the player saw full breaks; one used before it was shown, as after a restart, is simply spent.
        const bool on = i < _model->RevivesLeft;
        const auto state = on ? ANIM_ON : _seenOn[at] && shown ? ANIM_BREAK : ANIM_OFF;
        // A refused state leaves _seenOn as it was, so the retry makes the same choice and a heart
        // due to break still breaks. Once the break is accepted the flag turns false, and the
        // heart cannot break again until it has been shown full.
        if (!icon->Play(state)) {
            redraw = true;
            continue;
        }
        _seenOn[at] = on && shown;
    }
    // The exchange lets one retry wait at a time, however many hearts or updates ask for it.
    if (redraw && !std::exchange(_redrawing, true))
        std::ignore = UpdateViewNextFrame();
}

engine::Task<> MiniGameLives::UpdateViewNextFrame() {
    // The guard frees the flag if the wait ends by cancellation. After a normal wait it is
    // dismissed and the flag cleared by hand before UpdateView, which may schedule another retry;
    // a guard running at the end would clear that newer retry's flag.
    engine::ScopeGuard done([this] { _redrawing = false; });
    co_await engine::NextFrame(DestroyToken());
    done.Dismiss();
    _redrawing = false;
    if (_model)
        UpdateView();
}

void MiniGameTickets::Describe(engine::ComponentDescription<MiniGameTickets>& description) {
    description.Required("ticketAmount", &MiniGameTickets::ticketAmount)
        .Field("fullWord", &MiniGameTickets::fullWord)
        .Field("fullTicketsPrompt", &MiniGameTickets::fullTicketsPrompt)
        .Field("raycastTargetObject", &MiniGameTickets::raycastTargetObject);
}

void MiniGameTickets::OnCreated() {
    if (!button)
        button = GetNode()->GetComponent<engine::ui::Button>();
}

void MiniGameTickets::OnEnabled() {
    if (auto live = button.Lock())
        live->clicked.Subscribe(*this, [this] { ShowTooltip(); });
    if (_model) {
        // SetModel may already have subscribed, so the old subscription ends first and a balance
        // change draws once.
        StopListening();
        Listen(_model->onMainCurrencyBalanceChanged, [this] { UpdateView(); });
        UpdateView();
    }
}

void MiniGameTickets::OnDisabled() {
    StopListening();
    if (auto live = button.Lock())
        live->clicked.Clear();
}

void MiniGameTickets::SetModel(std::shared_ptr<MiniGameModel> model) {
    OnCreated();
    _model = std::move(model);
    // Ending the old subscriptions after _model is replaced still works, because each one holds
    // its own weak pointer to the model it came from.
    StopListening();
    Listen(_model->onMainCurrencyBalanceChanged, [this] { UpdateView(); });
    UpdateView();
}

void MiniGameTickets::UpdateView() {
    auto& settings = engine::Service<engine::StoredSettings>();
    // Here balance is still the amount drawn last time, so it must be updated at the end. With a
    // maximum of 5, going from 5 to 4 clears the stored mark; the return to 5 opens the prompt and
    // stores 1, and a redraw at 5 then leaves it closed.
    if (balance == MainCurrencyMaxBalance() && MainCurrencyBalance() < MainCurrencyMaxBalance())
        settings.SetInt(PLAYER_PREF_TICKETS_FULL_PROMPT, 0);
    TicketsFullPrompt();
    if (auto text = ticketAmount.Lock())
        text->SetText(FormatBalance(MainCurrencyBalance()));
    balance = MainCurrencyBalance();
}

void MiniGameTickets::TicketsFullPrompt() {
    // The prompt is closed first because ChangePromptViewState toggles: from a closed prompt it is
    // sure to open.
    Show(fullTicketsPrompt, false);
    Show(raycastTargetObject, false);
    if (MainCurrencyBalance() < MainCurrencyMaxBalance()) {
        Show(fullWord, false);
        return;
    }
    Show(fullWord, true);
    auto& settings = engine::Service<engine::StoredSettings>();
    if (settings.GetInt(PLAYER_PREF_TICKETS_FULL_PROMPT, 0) == 1)
        return;
    // A balance above the maximum shows the full word but does not open the prompt, which needs
    // the exact maximum.
    if (MainCurrencyBalance() == MainCurrencyMaxBalance()) {
        ChangePromptViewState();
        settings.SetInt(PLAYER_PREF_TICKETS_FULL_PROMPT, 1);
    }
}

void MiniGameTickets::ChangePromptViewState() {
    auto prompt = fullTicketsPrompt.Lock();
    if (!prompt)
        return;
    const bool shown = !prompt->ActiveSelf();
    prompt->SetActive(shown);
    // The raycast target follows the prompt's new state, so the two switch together.
    Show(raycastTargetObject, shown);
}

// A click opens or closes the prompt whatever the stored mark says, but only at exactly the
// maximum.
void MiniGameTickets::ShowTooltip() {
    if (_model && MainCurrencyBalance() == MainCurrencyMaxBalance())
        ChangePromptViewState();
}

void MiniGameJackpot::Describe(engine::ComponentDescription<MiniGameJackpot>& description) {
    description.Field("_goods", &MiniGameJackpot::_goods).Field("_coins", &MiniGameJackpot::_coins);
}

void MiniGameJackpot::SetModel(std::shared_ptr<MiniGameModel> model) {
    _model = std::move(model);
    Listen(_model->onStateChanged, [this](const std::string&) { UpdateGoods(); });
    Listen(_model->onRefreshModel, [this] { UpdateGoods(); });
    UpdateGoods();
}

void MiniGameJackpot::UpdateGoods() {
    if (auto text = _coins.Lock()) {
        if (const auto coins = _model->JackpotGoods.GetGood(TypeCodeOf(GoodKind::Coins))) {
            // A coins entry of zero or less leaves the text as it is; only a jackpot with no coins
            // entry empties it.
            if (coins->Quantity > 0)
                text->SetText(FormatBalance(coins->Quantity));
        } else {
            text->SetText("");
        }
    }
    if (auto goods = _goods.Lock())
        goods->CreateGoods(&_model->JackpotGoods, true);
}

void MiniGameGemsButton::Describe(engine::ComponentDescription<MiniGameGemsButton>& description) {
    description.Required("_text", &MiniGameGemsButton::_text);
}

void MiniGameGemsButton::SetModel(std::shared_ptr<MiniGameModel> model) {
    _model = std::move(model);
    Listen(_model->onItemCurrencyBalanceChanged,
           [this](const std::int64_t&, const std::int64_t&) { std::ignore = UpdateGems(true); });
    Listen(_model->onRefreshModel, [this] { std::ignore = UpdateGems(false); });
    std::ignore = UpdateGems(false);
}

void MiniGameGemsButton::OnEnabled() {
    if (_model)
        std::ignore = UpdateGems(false);
}

engine::Task<> MiniGameGemsButton::UpdateGems(bool animate) {
    if (!_model)
        co_return;
    if (animate)
        co_await CountNumbers(_text, _balance, _model->SecondaryItemCurrency.balance, 1, "", "");
    // The model is read again after the count, so a balance that changed meanwhile still ends up
    // on screen. Until then _balance keeps the amount the count started from.
    _balance = _model->SecondaryItemCurrency.balance;
    if (auto text = _text.Lock())
        text->SetText(FormatBalance(_balance));
}

engine::Task<> MiniGameGemsButton::CountNumbers(engine::Ref<engine::ui::Text> text, std::int64_t fromNum,
                                                std::int64_t toNum, float duration, std::string leftAddition,
                                                std::string rightAddition) {
    // The lower bound also keeps the division below from meeting a zero duration.
    duration = std::max(0.2f, duration);
    double progress = 0;
    const auto show = [&](std::int64_t value) {
        if (auto live = text.Lock())
            live->SetText(leftAddition + FormatBalance(value) + rightAddition);
    };
    while (progress < 1) {
        const double p = std::clamp(progress, 0.0, 1.0);
        // Counting from 100 to 200, a progress of 0.25 shows 125; fractions are cut off. The loop
        // ends without drawing full progress, so the exact target is written after it.
        show(fromNum + static_cast<std::int64_t>(static_cast<double>(toNum - fromNum) * p));
        co_await engine::FixedStep();
        progress += engine::Time::FixedStep().count() / duration;
    }
    show(toNum);
}

void MiniGameInfoView::Describe(engine::ComponentDescription<MiniGameInfoView>& description) {
    description.Field("_backBtn", &MiniGameInfoView::_backBtn)
        .Field("_nextBtn", &MiniGameInfoView::_nextBtn)
        .Field("_closeBtn", &MiniGameInfoView::_closeBtn)
        .Required("infoWindow", &MiniGameInfoView::infoWindow)
        .Required("pages", &MiniGameInfoView::_pagesRoot);
}

void MiniGameInfoView::OnCreated() {
    if (auto root = _pagesRoot.Lock(); root && pages.empty())
        pages = root->Children();
}

void MiniGameInfoView::OnEnabled() {
    _currentPage = 0;
    // Every page is hidden first, so one left active in the content does not stay visible beside
    // the first.
    for (const auto& page : pages)
        Show(page, false);
    if (!pages.empty())
        Show(pages.front(), true);
    if (auto back = _backBtn.Lock())
        Show(back.get(), false);
    if (auto next = _nextBtn.Lock())
        Show(next.get(), pages.size() > 1);
}

void MiniGameInfoView::OnStart() {
    if (auto back = _backBtn.Lock())
        back->clicked.Subscribe(*this, [this] { ChangePage(-1); });
    if (auto next = _nextBtn.Lock())
        next->clicked.Subscribe(*this, [this] { ChangePage(1); });
    if (auto close = _closeBtn.Lock())
        close->clicked.Subscribe(*this, [this] { CloseInfo(); });
}

bool MiniGameInfoView::IsOpen() const {
    auto window = infoWindow.Lock();
    // A window that is switched on under a hidden parent counts as closed.
    return window && window->ActiveInHierarchy();
}

void MiniGameInfoView::OpenInfoWindow() {
    OnCreated();
    Show(infoWindow, true);
    // Stepping back by the current index always lands on page 0, and it tells _onPageChange even
    // when that page was already showing.
    ChangePage(-_currentPage);
}

void MiniGameInfoView::ChangePage(int change) {
    if (pages.empty())
        return;
    Show(pages[static_cast<std::size_t>(_currentPage)], false);
    // The clamp stops at both ends: with three pages, a step of 1 from index 2 gives 3 and is held
    // at 2. The old page is hidden before the index moves, and showing comes last, so a step that
    // goes nowhere leaves the same page visible.
    _currentPage = std::clamp(_currentPage + change, 0, static_cast<int>(pages.size()) - 1);
    if (auto back = _backBtn.Lock())
        Show(back.get(), _currentPage > 0);
    if (auto next = _nextBtn.Lock())
        Show(next.get(), _currentPage < static_cast<int>(pages.size()) - 1);
    Show(pages[static_cast<std::size_t>(_currentPage)], true);
    if (_onPageChange)
        _onPageChange(_currentPage);
}

void MiniGameInfoView::CloseInfo() {
    Show(infoWindow, false);
}

void MiniGameInfoButton::Describe(engine::ComponentDescription<MiniGameInfoButton>& description) {
    description.Required("_infoBtn", &MiniGameInfoButton::_infoBtn)
        .Required("_infoPopup", &MiniGameInfoButton::_infoPopup)
        .Field("buttonClick", &MiniGameInfoButton::buttonClick);
}

void MiniGameInfoButton::OnCreated() {
    if (auto button = _infoBtn.Lock()) {
        // Clearing first means a repeated call leaves one handler of this button, so a click plays
        // its sound and opens the window once.
        button->clicked.Clear();
        button->clicked.Subscribe(*this, [this] { OnInfoClick(); });
    }
}

void MiniGameInfoButton::OnInfoClick() {
    PlayClip(buttonClick);
    if (auto info = _infoPopup.Lock())
        info->OpenInfoWindow();
}

} // namespace zuviva

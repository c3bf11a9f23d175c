/*
 * Speaks the model's queued assistant prompts one at a time and sets the start button, entry fee
 * and cooldown timer to match the model's state. SetModel blanks the widgets, then Initialize
 * subscribes to the model's events: some refill the queue or take the next prompt from it, others
 * show or hide the container or refresh the fee. The prompt paths end in SetState, which draws the
 * prompt and hands over to HandleButtons.
 */
#include "features/minigames/views/MiniGameDialogueView.h"

#include "common/timers/Timer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/minigames/controllers/MiniGamesController.h"

#include <fmt/format.h>

#include <random>

namespace zuviva {
using MiniGameViews::Show;

namespace {

void ShowButton(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (auto live = button.Lock())
        Show(live.get(), shown);
}

void ShowText(const engine::Ref<engine::ui::Text>& text, bool shown) {
    if (auto live = text.Lock())
        Show(live.get(), shown);
}

// Cuts the list at commas and drops empty pieces, so "a,,b," gives "a" and "b": the piece between
// the two commas is empty, and after the last comma start equals the size and ends the loop.
// Spaces around a name stay part of it.
std::vector<std::string> SplitClips(const std::string& clips) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < clips.size()) {
        const auto end = clips.find(',', start);
        const auto name = clips.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!name.empty())
            names.push_back(name);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return names;
}

} // namespace

void MiniGameDialogueView::Describe(engine::ComponentDescription<MiniGameDialogueView>& description) {
    using Self = MiniGameDialogueView;
    description.Required("_container", &Self::_container)
        .Required("_contentContainer", &Self::_contentContainer)
        .Required("_assistantContainer", &Self::_assistantContainer)
        .Field("_darkness", &Self::_darkness)
        .Required("_title1", &Self::_title1)
        .Field("_clickToContinueText", &Self::_clickToContinueText)
        .Required("_btnStart", &Self::_btnStart)
        .Field("_btnRevive", &Self::_btnRevive)
        .Field("_btnQuit", &Self::_btnQuit)
        .Required("_btnBackground", &Self::_btnBackground)
        .Field("gemsStartIcon", &Self::gemsStartIcon)
        .Field("gemsStartText", &Self::gemsStartText)
        .Field("ticketsIcon", &Self::ticketsIcon)
        .Field("ticketsText", &Self::ticketsText)
        .Field("_timerText", &Self::_timerText)
        .Field("fadeTime", &Self::fadeTime)
        .Field("_parrotClips", &Self::_parrotClips)
        .Action("OnButtonClick", &Self::OnButtonClick);
}

std::string MiniGameDialogueView::TimespanToHoursDate(std::chrono::seconds span, int daysCutoff) {
    const auto total = span.count();
    const double days = static_cast<double>(total) / 86400.0;
    // The cutoff itself still counts as hours: with a cutoff of 2, 172800 seconds print as
    // "48:00:00", while 172801 are just over two days and round up to "3 Days".
    if (days <= daysCutoff)
        return fmt::format("{:02}:{:02}:{:02}", total / 3600, (total / 60) % 60, total % 60);
    return fmt::format("{} Days", static_cast<long long>(std::ceil(days)));
}

void MiniGameDialogueView::SetModel(std::shared_ptr<MiniGameModel> model) {
    _model = std::move(model);
    // Blanking comes before Initialize, which draws the first prompt; the other way round would
    // wipe it.
    DisableAll();
    Initialize();
}

void MiniGameDialogueView::OnClose() {
    StopListening();
    DisposeTimer();
}

void MiniGameDialogueView::OnEnabled() {
    if (auto quit = _btnQuit.Lock())
        quit->SetInteractable(true);
    if (auto revive = _btnRevive.Lock())
        revive->SetInteractable(true);
    // OnDisabled disposed the timer, so the prompt is drawn again, which creates a new one if the
    // cooldown still runs. Before the first prompt there is nothing to draw, and the null only
    // refreshes the buttons.
    if (_model)
        SetState(_currentAssistant ? &*_currentAssistant : nullptr);
}

void MiniGameDialogueView::OnDisabled() {
    DisposeTimer();
}

void MiniGameDialogueView::DisposeTimer() {
    Timer::Dispose(_timer);
}

void MiniGameDialogueView::DisableAll() {
    DisposeTimer();
    Show(_darkness, false);
    Show(_contentContainer, false);
    ShowText(_title1, false);
    ShowText(_timerText, false);
    ShowText(_clickToContinueText, false);
    ShowButton(_btnQuit, false);
    ShowButton(_btnStart, false);
    if (auto start = _btnStart.Lock())
        Show(start->GetNode()->Parent(), false);
    if (auto quit = _btnQuit.Lock())
        quit->SetInteractable(true);
}

void MiniGameDialogueView::Initialize() {
    Listen(_model->onAssistantChanged, [this] { OnAssistantChanged(); });
    Listen(_model->onChestsAppear, [this] { NextMessage(); });
    Listen(_model->onChestOpened, [this] { NextMessage(); });
    Listen(_model->onDisqualifiedScreenOpened, [this] { NextMessage(); });
    Listen(_model->onMessagePromptOpen, [this] { Show(_container, false); });
    Listen(_model->onMessagePromptClose, [this] { Show(_container, true); });
    Listen(_model->onAssistantPromptShow, [this] { Show(_container, true); });
    Listen(_model->onAssistantPromptHide, [this] { Show(_container, false); });
    Listen(_model->onMainCurrencyBalanceChanged, [this] { ShowEntryFee(); });
    Listen(_model->onRefreshModel, [this] { OnAssistantChanged(); });
    SetupButtons();
    OnAssistantChanged();
    ShowCharacter();
}

void MiniGameDialogueView::SetupButtons() {
    const auto wire = [this](const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
        if (auto live = button.Lock()) {
            // Clearing first keeps one handler per button when SetModel runs again; otherwise a
            // single click would send the payment twice.
            live->clicked.Clear();
            live->clicked.Subscribe(*this, [action = std::move(action)] { action(); });
        }
    };
    wire(_btnStart, [] {
        if (auto controller = MiniGamesController::Instance())
            controller->SendStartPayment();
    });
    wire(_btnRevive, [] {
        if (auto controller = MiniGamesController::Instance())
            controller->SendPayWithSecondaryCurrency();
    });
    wire(_btnBackground, [this] { OnClickAny(); });
}

// Copies the model's whole prompt list, so a refresh starts the narration from its first prompt
// again, however far the queue had got.
void MiniGameDialogueView::OnAssistantChanged() {
    assistantQueue.assign(_model->Assistant.begin(), _model->Assistant.end());
    OnStartStage();
}

// A game in progress starts silent: an empty prompt clears the panel, and the queue stays full
// until an event such as onChestsAppear calls NextMessage. In other states the first prompt is
// taken at once.
void MiniGameDialogueView::OnStartStage() {
    if (_model->State == MiniGameModel::MINIGAME_STATE_IN_PROGRESS)
        SetState(&emptyAssistant);
    else
        NextMessage();
}

void MiniGameDialogueView::NextMessage() {
    if (!_model)
        return;
    if (assistantQueue.empty()) {
        SetState(nullptr);
        return;
    }
    // The copy in _currentAssistant outlives the queue entry, as OnEnabled and the timer text read
    // it later. Popping before SetState matters: HandleButtons looks for an empty queue, so with
    // two prompts in the pending state the start button comes up together with the second one, not
    // after another tap.
    _currentAssistant = assistantQueue.front();
    assistantQueue.pop_front();
    SetState(&*_currentAssistant);
}

std::string MiniGameDialogueView::Sentence(const MiniGameAssistant& prompt) const {
    const auto& id = prompt.sentenceId;
    // A blank id or "-1" stands for no sentence, and so does an id for which the lookup returns
    // nothing; SetState hides the text on an empty result.
    if (id.empty() || id.find_first_not_of(" \t") == std::string::npos || id == "-1")
        return {};
    return MiniGamesController::AssistantSentence(*_model, id).value_or("");
}

bool MiniGameDialogueView::InCoolDown() const {
    return _model->CooldownEndDate() > MiniGameModel::UnixTimestamp();
}

void MiniGameDialogueView::SetState(const MiniGameAssistant* prompt) {
    if (!_model)
        return;
    if (prompt) {
        DisposeTimer();
        DisableAll();
        const auto& state = _model->State;
        // Both states end the dialogue: DisableAll has just hidden the widgets, the character
        // fades out without SetState waiting for it, and the return skips HandleButtons, so no
        // start button appears.
        if (state == MiniGameModel::MINIGAME_STATE_COMPLETED_TIER ||
            state == MiniGameModel::MINIGAME_STATE_DISQUALIFIED) {
            std::ignore = HideCharacter();
            return;
        }
        ShowCharacter();
        const auto sentence = Sentence(*prompt);
        auto container = _container.Lock();
        if (!sentence.empty() && container && container->ActiveInHierarchy())
            PlayAssistantSound();
        Show(_contentContainer, !sentence.empty());
        ShowText(_title1, !sentence.empty());
        if (auto title = _title1.Lock())
            title->SetText(sentence);
        if (state == MiniGameModel::MINIGAME_STATE_COOLDOWN && InCoolDown())
            CreateTimer();
        const bool tapOn = prompt->closeId == "1";
        if (auto background = _btnBackground.Lock())
            background->SetInteractable(tapOn);
        ShowText(_clickToContinueText, tapOn);
    }
    HandleButtons(_model->State);
}

void MiniGameDialogueView::HandleButtons(const std::string& state) {
    // Runs after SetState has shown or hidden the content container, so it can bring it back for
    // the start button even when the prompt had no sentence.
    if (state == MiniGameModel::MINIGAME_STATE_COOLDOWN ||
        (state == MiniGameModel::MINIGAME_STATE_PENDING && assistantQueue.empty())) {
        Show(_contentContainer, true);
        if (auto start = _btnStart.Lock()) {
            Show(start->GetNode()->Parent(), true);
            Show(start.get(), true);
            start->SetInteractable(true);
        }
        ShowEntryFee();
    }
    ShowButton(_btnRevive, false);
}

void MiniGameDialogueView::ShowEntryFee() {
    if (!_model)
        return;
    Show(ticketsIcon, false);
    Show(gemsStartIcon, false);
    const auto showGems = [this] {
        Show(gemsStartIcon, true);
        if (auto text = gemsStartText.Lock())
            text->SetText(std::to_string(_model->SecondaryItemCurrency.entryFeeThreshold));
    };
    const auto showTickets = [this] {
        Show(ticketsIcon, true);
        if (auto text = ticketsText.Lock())
            text->SetText(std::to_string(_model->MainCurrency.entryFeeThreshold));
    };
    const auto& tickets = _model->MainCurrency;
    switch (_model->Plan) {
    case MiniGameModel::PlanType::Ticket:
        // The first test matters when the fee is 0: a balance of 0 is not below it, yet gems are
        // still shown. With a fee of 3, a balance of 2 shows gems and 3 shows tickets.
        if (tickets.balance < 1 || tickets.balance < tickets.entryFeeThreshold)
            showGems();
        else
            showTickets();
        break;
    case MiniGameModel::PlanType::Lobby:
        if (InCoolDown())
            showGems();
        break;
    case MiniGameModel::PlanType::Collectibles:
        break;
    }
}

void MiniGameDialogueView::CreateTimer() {
    DisposeTimer();
    // The clock is read again after InCoolDown, so the end may have passed by now; zero or less
    // starts no timer.
    const auto left = _model->CooldownEndDate() - MiniGameModel::UnixTimestamp();
    if (left <= 0)
        return;
    _timer = Timer::Create(1, static_cast<int>(left), [this] { OnTimerComplete(); }, [this] { UpdateTimerText(); });
    _timer->TieTo(*this).Start();
    UpdateTimerText();
}

void MiniGameDialogueView::UpdateTimerText() {
    auto text = _timerText.Lock();
    if (!text || !_currentAssistant || !_timer)
        return;
    Show(text.get(), true);
    text->SetText(TimespanToHoursDate(std::chrono::seconds{_timer->remainingCount()}, 2));
    if (auto title = _title1.Lock(); title && title->GetNode()->ActiveSelf())
        title->SetText(Sentence(*_currentAssistant));
}

void MiniGameDialogueView::OnTimerComplete() {
    // Hides the text and the start button and disposes the finished timer, then asks for the
    // plan's progress; the panel stays blank until a model event or a new prompt draws it.
    DisableAll();
    if (auto controller = MiniGamesController::Instance())
        std::ignore = controller->SendMiniGameGetUserPlanProgressCommand(_model->Plan, false);
}

void MiniGameDialogueView::PlayAssistantSound() {
    const auto clips = SplitClips(_parrotClips);
    if (clips.empty())
        return;
    const auto now = engine::Time::Realtime();
    // At exactly 7 seconds the voice still keeps quiet. A skipped call leaves _lastSound alone, so
    // frequent prompts can't push the next sound further away.
    if (_lastSound && now - *_lastSound <= engine::Seconds{7})
        return;
    _lastSound = now;
    static std::mt19937 random{std::random_device{}()};
    // Both bounds of the distribution are inclusive, hence size minus one; the empty check above
    // keeps that from wrapping round.
    MiniGameViews::PlayClip(clips[std::uniform_int_distribution<std::size_t>(0, clips.size() - 1)(random)]);
}

void MiniGameDialogueView::ShowCharacter() {
    if (auto character = _assistantContainer.Lock()) {
        character->SetAlpha(1);
        Show(character.get(), true);
    }
}

engine::Task<> MiniGameDialogueView::HideCharacter() {
    auto character = _assistantContainer.Lock();
    if (!character)
        co_return;
    engine::Tweens::Fade(_assistantContainer, 0, engine::Seconds{fadeTime});
    co_await engine::Delay(engine::Seconds{fadeTime}, DestroyToken());
    if (auto live = _assistantContainer.Lock()) {
        Show(live.get(), false);
        // Alpha goes back to 1 only after the node is hidden; the other order could flash the
        // character at full strength.
        live->SetAlpha(1);
    }
}

} // namespace zuviva

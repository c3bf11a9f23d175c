#pragma once

#include "features/framework/views/FeatureInfoViews.h"
#include "features/minigames/views/MiniGameView.h"

namespace engine::ui {
class Button;
}

namespace zuviva {

class MiniGameGoodsContainer;

/// The row of lives: one icon per revive of the plan, lit while the revive is left, broken as it goes.
class MiniGameLives final : public MiniGameReceiver {
public:
    static constexpr std::string_view ANIM_ON = "on";
    static constexpr std::string_view ANIM_OFF = "off";
    static constexpr std::string_view ANIM_BREAK = "break";
    static void Describe(engine::ComponentDescription<MiniGameLives>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model) override;
    void UpdateView();

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    /// Draws the hearts again once their animators have started, which a view built this frame has not yet.
    engine::Task<> UpdateViewNextFrame();

    engine::Ref<engine::Node> container;
    engine::Ref<engine::Node> _iconsRoot;
    std::vector<engine::Ref<engine::Animator>> _icons;
    /// Per heart, whether the player has seen it full: only such a heart breaks when it is used.
    std::vector<bool> _seenOn;
    bool _redrawing = false;
    std::string _clipLifeLost;
};

/// The ticket count, with the "full" label and a notice that pops up once when the tickets reach the cap.
class MiniGameTickets final : public MiniGameReceiver {
public:
    static constexpr std::string_view PLAYER_PREF_TICKETS_FULL_PROMPT = "PromptTicketsFull";
    static void Describe(engine::ComponentDescription<MiniGameTickets>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model) override;
    void UpdateView();
    void TicketsFullPrompt();
    void ChangePromptViewState();
    void ShowTooltip();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::int64_t MainCurrencyBalance() const { return _model->MainCurrency.balance; }
    std::int64_t MainCurrencyMaxBalance() const { return _model->MainCurrencyMaxCapacity; }

    engine::Ref<engine::ui::Text> ticketAmount;
    engine::Ref<engine::Node> fullWord;
    engine::Ref<engine::Node> fullTicketsPrompt;
    engine::Ref<engine::Node> raycastTargetObject;
    engine::Ref<engine::ui::Button> button;
    std::int64_t balance = 0;
};

/// The jackpot's coins and goods.
class MiniGameJackpot final : public MiniGameReceiver {
public:
    static void Describe(engine::ComponentDescription<MiniGameJackpot>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model) override;
    void UpdateGoods();

private:
    engine::Ref<MiniGameGoodsContainer> _goods;
    engine::Ref<engine::ui::Text> _coins;
};

/// The gem balance, counted up over a second when it changes.
class MiniGameGemsButton final : public MiniGameReceiver {
public:
    static void Describe(engine::ComponentDescription<MiniGameGemsButton>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model) override;
    engine::Task<> UpdateGems(bool animate);
    /// Shows the count from `fromNum` to `toNum` over at least 0.2 seconds, one step per fixed physics step.
    static engine::Task<> CountNumbers(engine::Ref<engine::ui::Text> text, std::int64_t fromNum, std::int64_t toNum,
                                       float duration, std::string leftAddition, std::string rightAddition);

protected:
    void OnEnabled() override;

private:
    engine::Ref<engine::ui::Text> _text;
    std::int64_t _balance = 0;
};

/// The rules window: its pages one at a time, with back and next and the dots of `FeatureInfoIndicatorsView`.
class MiniGameInfoView final : public engine::Component, public IIndicatorable {
public:
    static void Describe(engine::ComponentDescription<MiniGameInfoView>& description);

    void OpenInfoWindow();
    void ChangePage(int change);
    void CloseInfo();
    int maxPages() const override { return static_cast<int>(pages.size()); }
    int currentPage() const override { return _currentPage; }
    std::function<void(int)>& onPageChange() override { return _onPageChange; }
    bool IsOpen() const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStart() override;

private:
    engine::Ref<engine::ui::Button> _backBtn;
    engine::Ref<engine::ui::Button> _nextBtn;
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::Node> infoWindow;
    engine::Ref<engine::Node> _pagesRoot;
    std::vector<engine::Ref<engine::Node>> pages;
    int _currentPage = 0;
    std::function<void(int)> _onPageChange;
};

/// The button that opens the rules.
class MiniGameInfoButton final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MiniGameInfoButton>& description);
    void OnInfoClick();

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Button> _infoBtn;
    engine::Ref<MiniGameInfoView> _infoPopup;
    std::string buttonClick;
};

} // namespace zuviva

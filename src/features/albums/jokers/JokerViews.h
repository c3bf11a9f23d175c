#pragma once

#include "common/events/Callback.h"
#include "economy/goods/views/IGoodsView.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/albums/models/CollectiblesModel.h"
#include "features/albums/packs/AlbumInventoryItem.h"
#include "ui/views/ViewListeners.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Node;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class CollectiblesCardItemView;
class CollectiblesController;
class PackCounters;
class CollectiblesJokerInventoryView;
class CollectiblesView;
class CounterIndicationView;
class Timer;

/// The joker button: how many jokers the album holds and when the next one expires; where won jokers land.
class CollectiblesJokerBtnView final : public engine::Component, public IPacksFlyTarget {
public:
    static void Describe(engine::ComponentDescription<CollectiblesJokerBtnView>& description);

    void Init(engine::Ref<CollectiblesView> parentView, engine::Ref<CollectiblesController> controller, AlbumPtr album,
              bool isGiftView);
    void OnClick();
    void UpdateView();
    bool CheckIfActive();
    void SetExpiration();
    void DisableButton();
    glm::vec2 Position() const override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<CounterIndicationView> _counterIndication;
    engine::Ref<engine::Node> _timerContainer;
    engine::Ref<engine::ui::Text> _timerText;

    engine::Ref<CollectiblesView> _parentView;
    engine::Ref<CollectiblesController> _controller;
    AlbumPtr _albumModel;
    bool _isGiftView = false;
    std::shared_ptr<Timer> _timer;
    std::optional<Callback<int>> _countListener;
    std::weak_ptr<PackCounters> _counters;
    ViewListeners _listeners;
    ViewListeners _packsListener;
};

/// One joker rarity of the inventory: its picture, count, rarity marks, the nearest expiry and, after a joker turned
/// into stars, a tooltip with the stars it brought.
class CollectiblesJokerPackItemView final : public AlbumInventoryItem {
public:
    static void Describe(engine::ComponentDescription<CollectiblesJokerPackItemView>& description);

    void UpdateView(int rarity, engine::Ref<CollectiblesJokerInventoryView> parentView);
    void SetExpiration();
    void OnTimerEnd();
    void Reset();
    void OnClick() override;
    engine::Task<> ShowTooltip(int deltaStars);
    int rarity() const { return _rarity; }

protected:
    void OnDisabled() override;

private:
    engine::Ref<engine::ui::Image> _packImage;
    engine::Ref<engine::Node> _indicator;
    engine::Ref<engine::ui::Text> _indicatorTxt;
    engine::Ref<engine::Node> _upToImage;
    engine::Ref<engine::Node> _timerContainer;
    engine::Ref<engine::ui::Text> _timerTitle;
    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::Node> _starsContainer;
    engine::Ref<engine::Node> _tooltipContainer;
    engine::Ref<engine::ui::Text> _tooltipText;

    int _rarity = 0;
    engine::Ref<CollectiblesJokerInventoryView> _parentView;
    std::shared_ptr<Timer> _timer;
};

/// The joker inventory: one entry per joker rarity 4 to 6. A joker that can take a card opens the selection; one
/// that can take none turns into stars at once.
class CollectiblesJokerInventoryView final : public engine::Component {
public:
    static constexpr int FIRST_RARITY = 4;
    static constexpr int RARITIES = 3;

    static void Describe(engine::ComponentDescription<CollectiblesJokerInventoryView>& description);

    void Init(engine::Ref<CollectiblesView> parentView, engine::Ref<CollectiblesController> controller);
    void UpdatePacksView();
    void ResetView();
    void OpenPack(int rarity, engine::Ref<CollectiblesJokerPackItemView> selectedPack);
    /// Spends a joker on stars; taps wait for the reply, so that one tap spends one joker.
    void ConvertJoker(const CollectiblesPackModel& joker);
    engine::Task<> JokerConversionRoutine(std::shared_ptr<const CollectiblesUsedJokerModel> usedJokerModel);
    void OnJokerConvertedToStars(std::shared_ptr<const CollectiblesUsedJokerModel> usedJokerModel);
    /// A refused joker: the entries take taps again.
    void OnJokerRefused() { _isOpening = false; }

    bool isOpening() const { return _isOpening; }
    const engine::Ref<CollectiblesView>& parentView() const { return _parentView; }
    const engine::Ref<CollectiblesJokerPackItemView>& selectedPack() const { return _selectedPack; }
    const std::vector<engine::Ref<CollectiblesJokerPackItemView>>& packViews() const { return _packViews; }
    AlbumPtr Album() const;
    std::string LocalText(std::string_view key, const std::vector<std::string>& tokens = {}) const;
    std::string PackSprite(int rarity, bool hasJokers) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Ref<engine::ui::Text> _txtDescription;
    engine::Ref<engine::Node> _packs;
    std::string _packSprites;
    std::string _clickPack;
    engine::Ref<engine::ui::Text> _starsText;

    std::vector<engine::Ref<CollectiblesJokerPackItemView>> _packViews;
    engine::Ref<CollectiblesView> _parentView;
    engine::Ref<CollectiblesController> _controller;
    engine::Ref<CollectiblesJokerPackItemView> _selectedPack;
    bool _isInitialized = false;
    bool _isOpening = false;
    ViewListeners _listeners;
};

/// The choice of a set and then a card for a joker, the menu that confirms it, the watch on the joker's expiry, and
/// the card turning over once the server took the joker.
class CollectiblesJokerSelectionView final : public engine::Component {
public:
    enum class CardPickViewState : std::int32_t { PickASet = 0, PickACard = 1 };

    static constexpr engine::Seconds SWITCH_TIME{1};
    static constexpr engine::Seconds SHOW_HELD_TIME{3.2};

    static void Describe(engine::ComponentDescription<CollectiblesJokerSelectionView>& description);

    /// Takes the screen at once, so that a refused conversion finds it before any selection opened.
    void Init(engine::Ref<CollectiblesView> parentView, engine::Ref<CollectiblesController> controller);
    void OpenSelection(std::shared_ptr<CollectiblesPackModel> jokerPack);
    void SetPickASetImage(CardPickViewState pickState);
    void OpenSwitchMenu(std::shared_ptr<CollectiblesCardModel> cardModel);
    void CloseSwitchMenu();
    void OnClickConfirm();
    void OnClickCancel();
    void OnJokerUsed(std::shared_ptr<const CollectiblesUsedJokerModel> usedJokerModel);
    void StartJokerTimer();
    void OnTimerEnded();
    void StopTimer();

    const std::shared_ptr<CollectiblesPackModel>& jokerPack() const { return _jokerPack; }
    bool switchMenuActive() const;
    CardPickViewState pickState() const { return _pickState; }

protected:
    void OnDisabled() override;

private:
    engine::Task<> JokerSwitchAsync();
    std::shared_ptr<CollectiblesSetModel> SetOfCard() const;
    void SetButtons(bool interactable);

    engine::Ref<engine::Node> _jokerContainer;
    engine::Ref<engine::ui::Image> _jokerImage;
    engine::Ref<engine::Node> _switchMenuContainer;
    engine::Ref<CollectiblesCardItemView> _switchCard;
    engine::Ref<engine::ui::Text> _cardName;
    engine::Ref<engine::ui::Button> _btnConfirm;
    engine::Ref<engine::ui::Button> _btnCancel;
    engine::Ref<engine::ui::Text> _pickACardText;
    std::string _jokerCardSprites;

    engine::Ref<CollectiblesView> _parentView;
    engine::Ref<CollectiblesController> _controller;
    std::shared_ptr<CollectiblesPackModel> _jokerPack;
    std::shared_ptr<CollectiblesCardModel> _cardModel;
    std::shared_ptr<Timer> _timer;
    CardPickViewState _pickState = CardPickViewState::PickASet;
    bool _waitingForReply = false;
    ViewListeners _listeners;
    ViewListeners _buttons;
};

} // namespace zuviva

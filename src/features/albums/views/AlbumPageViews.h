/*
 * Declares the components behind the album's pages. CollectiblesAlbumView holds one
 * CollectiblesSetItemView per set, and CollectiblesSetView holds the CollectiblesCardItemView
 * objects of the open set. Each takes its model by Init, or SetModel for the set page, and also
 * keeps a Ref to the CollectiblesView that it belongs to. Joker mode runs beside this:
 * SetState_Joker hands a shared pack to tiles, cards and the set page, SetState_Normal is its
 * counterpart, and the album page has the single SetState_Selection with a flag.
 */
#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/albums/models/CollectiblesModel.h"
#include "ui/views/ViewListeners.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
// Here these types appear only inside Ref members, so a declaration is enough. A source file that
// calls through such a Ref needs the full header, as AlbumPanels.cpp does with Node.h and Image.h.
class Node;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class CollectiblesView;

/// One card on a set page: its art once held, its name, its rarity in stars and, with a joker, whether it can be taken.
class CollectiblesCardItemView final : public engine::Component {
public:
    static constexpr const char* TEXT_RARITY_TOO_HIGH = "The joker rarity is not enough to replace this card";
    static constexpr const char* TEXT_ALREADY_HAVE_CARD = "You already got this card!";
    static constexpr int ACE_RARITY = 6;

    static void Describe(engine::ComponentDescription<CollectiblesCardItemView>& description);

    void Init(std::shared_ptr<CollectiblesCardModel> model, int setModelIndex, engine::Ref<CollectiblesView> parentView,
              bool isCardBoom);
    void UpdateView();
    void SetState_Joker(std::shared_ptr<CollectiblesPackModel> jokerPack);
    void SetState_Normal();
    void OnClick();
    // Reads the shared model on every call, so a counter changed through another holder of the
    // model shows here at once. A counter of 0 gives false, 1 or 3 gives true, and a card without
    // a model counts as not owned instead of crashing.
    bool cardIsOn() const { return _model && _model->counter > 0; }
    // Hands out a reference to the member, null before a model is set. Copy the shared_ptr to keep
    // the model beyond the view's life or past a change of model.
    const std::shared_ptr<CollectiblesCardModel>& model() const { return _model; }

private:
    void SetCardImage();
    void UpdateStars();

    engine::Ref<engine::Node> _bgOn;
    engine::Ref<engine::Node> _bgOff;
    engine::Ref<engine::Node> _aceFrame;
    engine::Ref<engine::ui::Image> _cardArt;
    engine::Ref<engine::ui::Text> _cardNameText;
    engine::Ref<engine::Node> _iconNew;
    engine::Ref<engine::Node> _cardBoomIcon;
    engine::Ref<engine::Node> _getThisCardIcon;
    engine::Ref<engine::Node> _stars;
    engine::Ref<engine::ui::Button> _btn;

    std::shared_ptr<CollectiblesCardModel> _model;
    std::shared_ptr<CollectiblesPackModel> _jokerPack;
    // Zero is also a valid index, so it can't tell an unset card from the first one; a null _model
    // can.
    int _setModelIndex = 0;
    bool _isCardBoom = false;
    engine::Ref<CollectiblesView> _parentView;
    ViewListeners _listeners;
};

/// One set's tile on the album page: its icon, how far it is filled, and in joker mode whether a joker fits it.
class CollectiblesSetItemView final : public engine::Component {
public:
    // The values are written out, so a state inserted in the middle leaves the numbers of the
    // others alone.
    enum class State : std::int32_t {
        Normal = 0,
        JokerDisabled = 1,
        JokerEnabled = 2,
        JokerComplete = 3,
        NotParticipating = 4
    };

    static void Describe(engine::ComponentDescription<CollectiblesSetItemView>& description);

    void Init(std::shared_ptr<CollectiblesSetModel> model, engine::Ref<CollectiblesView> parentView);
    void UpdateView();
    void OnClick();
    void SetState(State state);
    void SetState_Joker(std::shared_ptr<CollectiblesPackModel> jokerPack);
    void SetState_Normal();
    State state() const { return _state; }
    const std::shared_ptr<CollectiblesSetModel>& model() const { return _model; }

private:
    // A coroutine, while OnClick returns void: the opening may still be running after the click
    // has been handled.
    engine::Task<> Open();

    engine::Ref<engine::ui::Image> _setIcon;
    engine::Ref<engine::Node> _completedContainer;
    engine::Ref<engine::Node> _newIcon;
    engine::Ref<engine::Node> _progressBarContainer;
    engine::Ref<engine::ui::Image> _progressBar;
    engine::Ref<engine::ui::Text> _progressBarText;
    engine::Ref<engine::ui::Text> _completedText;
    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<engine::Node> _completeWithJokerIcon;
    engine::Ref<engine::Node> _disabledCover;

    // A tile starts as Normal, so state() has a defined answer even before the first SetState.
    State _state = State::Normal;
    std::shared_ptr<CollectiblesSetModel> _model;
    std::shared_ptr<CollectiblesPackModel> _jokerPack;
    engine::Ref<CollectiblesView> _parentView;
    ViewListeners _listeners;
};

/// The album page: one tile per set, the album's countdown, and the joker selection mode.
class CollectiblesAlbumView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CollectiblesAlbumView>& description);

    /// Makes one tile per set, so that an album never shows a tile without a set.
    void Init(AlbumPtr model, engine::Ref<CollectiblesView> parentView);
    void UpdateView();
    void SetState_Selection(bool selectionActive, std::shared_ptr<CollectiblesPackModel> jokerPack);
    // The caller sees the page's own vector, not a copy. Don't hold iterators into it across a
    // call that may make the tiles anew.
    const std::vector<engine::Ref<CollectiblesSetItemView>>& setViews() const { return _setViews; }
    /// Plays a state of the page's own animator, when it has one.
    void Play(std::string_view state);

private:
    engine::Ref<engine::ui::Image> _albumTitle;
    engine::Ref<engine::Node> _completed;
    engine::Ref<engine::Node> _tiles;
    std::string _tileTemplate;

    AlbumPtr _model;
    engine::Ref<CollectiblesView> _parentView;
    std::vector<engine::Ref<CollectiblesSetItemView>> _setViews;
    bool _selectionActive = false;
};

/// The set page: the set's cards, paging to the neighbouring sets and a tooltip over a card.
class CollectiblesSetView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CollectiblesSetView>& description);

    // Plays the part that Init has in the other views: model and parent arrive together, and
    // model() is null until then.
    void SetModel(std::shared_ptr<CollectiblesSetModel> model, engine::Ref<CollectiblesView> parentView);
    void UpdateSetView(std::shared_ptr<CollectiblesSetModel> model, bool changePage, bool shouldPlaySetSound);
    void UpdateCards();
    void UpdateLeftRightButtons();
    void OpenNextPage();
    void OpenPreviousPage();
    void SetState_Joker(std::shared_ptr<CollectiblesPackModel> jokerPack);
    void SetState_Normal();
    void ShowTooltip(const CollectiblesCardItemView& cardItem, std::string text);
    const std::vector<engine::Ref<CollectiblesCardItemView>>& cardViews() const { return _cardViews; }
    const std::shared_ptr<CollectiblesSetModel>& model() const { return _model; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Returns a task, so another tooltip can be asked for, or the page disabled, while an earlier
    // hide is still pending.
    engine::Task<> HideTooltipLater();
    void EnsureCards(std::size_t count);

    engine::Ref<engine::ui::Image> _setTitle;
    engine::Ref<engine::ui::Text> _setName;
    engine::Ref<engine::Node> _completed;
    engine::Ref<engine::Node> _cards;
    std::string _cardTemplate;
    engine::Ref<engine::ui::Button> _leftBtn;
    engine::Ref<engine::ui::Button> _rightBtn;
    engine::Ref<engine::Node> _tooltipContainer;
    engine::Ref<engine::ui::Text> _tooltipText;
    engine::Ref<engine::ui::Text> _prizeText;

    std::shared_ptr<CollectiblesSetModel> _model;
    engine::Ref<CollectiblesView> _parentView;
    // Holds views, while the cards' data stays in their models; cardViews() exposes this same
    // vector.
    std::vector<engine::Ref<CollectiblesCardItemView>> _cardViews;
    std::shared_ptr<CollectiblesPackModel> _jokerPack;
    ViewListeners _listeners;
    int _tooltipGeneration = 0;
};

} // namespace zuviva

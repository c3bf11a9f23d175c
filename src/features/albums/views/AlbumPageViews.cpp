/*
 * Fills the album screen's nested views: a page of set tiles, a page with one set's cards, and the
 * cards. Models come down through Init, SetModel and the update methods, while taps go up to the
 * CollectiblesView, which opens pages, shows tooltips and passes on the picked card. A joker pack
 * turns the views into pickers through their SetState_Joker methods, and SetState_Normal takes
 * that back. Views are copied from templates once and reused, so each refill has to overwrite or
 * hide what the last one left.
 */
#include "features/albums/views/AlbumPageViews.h"

#include "engine/anim/animator/Animator.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/albums/views/AlbumSkin.h"
#include "features/albums/views/CollectiblesView.h"

#include <fmt/format.h>

#include <algorithm>

namespace zuviva {
namespace {

constexpr engine::Seconds TILE_OPEN_DELAY{0.5};
constexpr engine::Seconds TOOLTIP_TIME{2.0};
constexpr const char* STAR_HELD = "kit/star/gold";
constexpr const char* STAR_MISSING = "kit/star/grey";

// An absent node is skipped, so callers can pass optional template parts without a check.
void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto locked = node.Lock())
        locked->SetActive(shown);
}

/// Puts a picture of the album's art on an image; false when the album has no picture of that name.
bool ShowSkinSprite(const engine::Ref<CollectiblesView>& screen, const engine::Ref<engine::ui::Image>& image,
                    const std::string& name) {
    auto locked = image.Lock();
    if (!locked)
        return false;
    const auto& skin = screen ? screen->skin() : nullptr;
    const auto sprite = skin ? skin->Find(name) : nullptr;
    // A name that is not found leaves the image with the sprite it had; the caller decides whether
    // to hide it.
    if (sprite)
        locked->SetSprite(*sprite);
    return sprite != nullptr;
}

/// Makes `count` copies of a template under `parent`, keeping the ones already made.
template <typename View>
void Grow(std::vector<engine::Ref<View>>& views, std::size_t count, const std::string& name,
          const engine::Ref<engine::Node>& parent) {
    auto* app = engine::Application::Current();
    // Only the shortfall is made: with 9 views and a count of 12, three are added. Without an
    // application or a parent the list stays short, so callers go by its size and not by the count
    // they asked for.
    while (views.size() < count && app && parent) {
        auto node = app->Library().Instantiate(name, parent);
        auto view = node ? node->GetComponent<View>() : engine::Ref<View>();
        // Going on without a view would repeat forever, since the list would not grow.
        if (!view) {
            engine::LogError("album template {} has no view", name);
            return;
        }
        views.push_back(view);
    }
}

} // namespace

// ----- Card -----

void CollectiblesCardItemView::Describe(engine::ComponentDescription<CollectiblesCardItemView>& description) {
    using V = CollectiblesCardItemView;
    // All parts are optional, as the code checks each before use.
    description.Field("bgOn", &V::_bgOn)
        .Field("bgOff", &V::_bgOff)
        .Field("aceFrame", &V::_aceFrame)
        .Field("cardArt", &V::_cardArt)
        .Field("cardNameText", &V::_cardNameText)
        .Field("iconNew", &V::_iconNew)
        .Field("cardBoomIcon", &V::_cardBoomIcon)
        .Field("getThisCardIcon", &V::_getThisCardIcon)
        .Field("_stars", &V::_stars)
        .Field("_btn", &V::_btn);
}

// A joker pack from earlier use survives Init: UpdateView puts the card back into picking until
// SetState_Normal drops the pack.
void CollectiblesCardItemView::Init(std::shared_ptr<CollectiblesCardModel> model, int setModelIndex,
                                    engine::Ref<CollectiblesView> parentView, bool isCardBoom) {
    _model = std::move(model);
    _setModelIndex = setModelIndex;
    _parentView = std::move(parentView);
    _isCardBoom = isCardBoom;
    UpdateView();
}

void CollectiblesCardItemView::UpdateView() {
    if (!_model)
        return;
    const bool on = cardIsOn();
    Show(_aceFrame, _model->rarity >= ACE_RARITY);
    Show(_bgOn, on);
    Show(_bgOff, !on);
    if (_cardNameText)
        _cardNameText->SetText(_model->cardName);
    Show(_iconNew, _model->isNew);
    Show(_cardBoomIcon, _isCardBoom);
    SetCardImage();
    UpdateStars();
    // The pointer is passed by value, so SetState_Joker can move its copy into the same member
    // without losing the pack.
    if (_jokerPack)
        SetState_Joker(_jokerPack);
    else
        SetState_Normal();
}

void CollectiblesCardItemView::SetCardImage() {
    if (!_cardArt)
        return;
    // A card not held shows no art, and its picture is not looked up.
    if (!cardIsOn()) {
        Show(_cardArt->GetNode(), false);
        return;
    }
    // The set counts from 1 and the card keeps its own index.
    const std::string name = fmt::format("card_{}_{}", _setModelIndex, _model->index);
    const bool found = ShowSkinSprite(_parentView, _cardArt, name);
    if (!found && _parentView && _parentView->skin())
        engine::LogError("SetCardImage --> card_{}_{} could not be found", _setModelIndex, _model->index);
    // With no skin at all, the art stays visible with the picture it has. With a skin that lacks
    // this name it is hidden, so a reused card does not show another card's picture.
    Show(_cardArt->GetNode(), found || !(_parentView && _parentView->skin()));
}

void CollectiblesCardItemView::UpdateStars() {
    auto stars = _stars.Lock();
    if (!stars)
        return;
    // The rarity is cut to the stars the template has: with five stars, a rarity of 7 lights five
    // and a negative one none. Callers make sure that _model is set.
    const int count = std::clamp(_model->rarity, 0, static_cast<int>(stars->ChildCount()));
    for (std::size_t i = 0; i < stars->ChildCount(); ++i) {
        auto star = stars->Child(i);
        star->SetActive(static_cast<int>(i) < count);
        if (auto image = star->GetComponent<engine::ui::Image>())
            image->SetSprite(cardIsOn() ? STAR_HELD : STAR_MISSING);
    }
}

// The button works for held and too rare cards as well, because OnClick answers those taps with a
// tooltip. The pick icon marks only missing cards within the pack's limit: with MaxRarity 4, a
// missing card of rarity 4 gets it and one of rarity 5 does not.
void CollectiblesCardItemView::SetState_Joker(std::shared_ptr<CollectiblesPackModel> jokerPack) {
    _jokerPack = std::move(jokerPack);
    if (auto btn = _btn.Lock()) {
        Show(btn->GetNode(), true);
        btn->SetInteractable(true);
        // The old listener goes first, or repeated calls would make one tap count several times.
        _listeners.Remove();
        _listeners.Add(btn->clicked, [this] { OnClick(); });
    }
    Show(_getThisCardIcon, _model && !cardIsOn() && _jokerPack && _model->rarity <= _jokerPack->MaxRarity);
}

void CollectiblesCardItemView::SetState_Normal() {
    _jokerPack.reset();
    if (auto btn = _btn.Lock()) {
        btn->SetInteractable(false);
        Show(btn->GetNode(), false);
    }
    _listeners.Remove();
    Show(_getThisCardIcon, false);
}

void CollectiblesCardItemView::OnClick() {
    if (!_jokerPack || !_model || !_parentView)
        return;
    // Holding the card is checked first, so a held card that is also too rare gets the message
    // that the player already has it.
    if (cardIsOn())
        _parentView->ShowCardTooltip(*this, TEXT_ALREADY_HAVE_CARD);
    else if (_model->rarity > _jokerPack->MaxRarity)
        _parentView->ShowCardTooltip(*this, TEXT_RARITY_TOO_HIGH);
    else
        _parentView->onJokerCardPicked.Raise(_model, _jokerPack);
}

// ----- Set tile -----

void CollectiblesSetItemView::Describe(engine::ComponentDescription<CollectiblesSetItemView>& description) {
    using V = CollectiblesSetItemView;
    // The button is the one required part, since Init and SetState use it unchecked.
    description.Field("_setIcon", &V::_setIcon)
        .Field("_completedContainer", &V::_completedContainer)
        .Field("_newIcon", &V::_newIcon)
        .Field("_progressBarContainer", &V::_progressBarContainer)
        .Field("_progressBar", &V::_progressBar)
        .Field("_progressBarText", &V::_progressBarText)
        .Field("_completedText", &V::_completedText)
        .Required("_btn", &V::_btn)
        .Field("_completeWithJokerIcon", &V::_completeWithJokerIcon)
        .Field("_disabledCover", &V::_disabledCover);
}

// Stores and connects but draws nothing; UpdateView does that. A tile can be given a new set, so
// the listener of the previous Init is removed first.
void CollectiblesSetItemView::Init(std::shared_ptr<CollectiblesSetModel> model,
                                   engine::Ref<CollectiblesView> parentView) {
    _model = std::move(model);
    _parentView = std::move(parentView);
    _listeners.Remove();
    _listeners.Add(_btn->clicked, [this] { OnClick(); });
}

void CollectiblesSetItemView::UpdateView() {
    if (!_model)
        return;
    // Set indexes count from 0 and picture names from 1: the set with index 0 uses set_icon_1.
    ShowSkinSprite(_parentView, _setIcon, fmt::format("set_icon_{}", _model->index + 1));
    Show(_newIcon, _model->hasNewCard());
    const bool completed = _model->isCompleted();
    Show(_completedContainer, completed);
    Show(_progressBarContainer, !completed);
    if (_completedText && _parentView)
        _parentView->SetLocalText("collectables completed set txt", _completedText);
    if (_model->state == CollectiblesAlbumModel::STATE_ACTIVE) {
        const int total = static_cast<int>(_model->setCards.size());
        const int held = _model->setCounter();
        // A set without cards would divide by zero, so its bar is empty. With 3 of 12 cards held,
        // the bar is filled to 0.25 and the text reads 3/12.
        if (_progressBar)
            _progressBar->SetFillAmount(total > 0 ? static_cast<float>(held) / static_cast<float>(total) : 0.0f);
        if (_progressBarText)
            _progressBarText->SetText(fmt::format("{}/{}", held, total));
    } else if (_model->state == CollectiblesAlbumModel::STATE_NOT_PARTICIPATING) {
        // Undoes the completed mark that may have been set above: a set that takes no part does
        // not wear it. A participating tile keeps its current state here, so a redraw does not end
        // joker picking.
        Show(_completedContainer, false);
        SetState(State::NotParticipating);
    }
}

void CollectiblesSetItemView::OnClick() {
    if (_state == State::Normal || _state == State::JokerEnabled || _state == State::JokerComplete)
        std::ignore = Open();
}

engine::Task<> CollectiblesSetItemView::Open() {
    auto screen = _parentView;
    // The flag belongs to the screen, so while one tile waits to open, taps on the others are
    // dropped too.
    if (!screen || screen->inTransition())
        co_return;
    screen->SetInTransition(true);
    // The tap's set, pack and state are copied, because the tile may get another state during the
    // half-second wait and SetState can clear the pack.
    const auto set = _model;
    const auto joker = _jokerPack;
    const State state = _state;
    co_await engine::Delay(TILE_OPEN_DELAY, DestroyToken());
    // The screen may have gone during the wait, so it is checked again.
    if (!screen)
        co_return;
    // JokerEnabled and JokerComplete both lead to card selection; they differ only in the tile's
    // icon.
    if (state == State::Normal)
        screen->OpenSetView(set, true);
    else
        screen->OpenCardSelectionView(set, joker);
}

// Sorts the tile by what a joker can do for it. With MaxRarity 3, a set whose single missing card
// has rarity 2 becomes JokerComplete; if that card has rarity 4, or two cards are missing, it
// becomes JokerEnabled. A set without cards has none missing and is disabled.
void CollectiblesSetItemView::SetState_Joker(std::shared_ptr<CollectiblesPackModel> jokerPack) {
    _jokerPack = std::move(jokerPack);
    if (!_model)
        return;
    const auto missing = std::ranges::count_if(_model->setCards, [](const auto& card) { return card->counter == 0; });
    const auto firstMissing =
        std::ranges::find_if(_model->setCards, [](const auto& card) { return card->counter == 0; });
    if (!_model->isParticipating())
        SetState(State::NotParticipating);
    else if (missing == 0)
        SetState(State::JokerDisabled);
    else if (missing == 1 && _jokerPack && (*firstMissing)->rarity <= _jokerPack->MaxRarity)
        SetState(State::JokerComplete);
    else
        SetState(State::JokerEnabled);
}

void CollectiblesSetItemView::SetState(State state) {
    _state = state;
    Show(_completeWithJokerIcon, state == State::JokerComplete);
    const bool disabled = state == State::JokerDisabled || state == State::NotParticipating;
    // States in which a tap does not use a joker let go of the pack.
    if (state == State::Normal || disabled)
        _jokerPack.reset();
    Show(_disabledCover, disabled);
    _btn->SetInteractable(!disabled);
}

// Leaving joker mode must not open a set that takes no part, so that case is kept apart. A tile
// without a model counts as normal.
void CollectiblesSetItemView::SetState_Normal() {
    SetState(_model && !_model->isParticipating() ? State::NotParticipating : State::Normal);
}

// ----- Album page -----

void CollectiblesAlbumView::Describe(engine::ComponentDescription<CollectiblesAlbumView>& description) {
    using V = CollectiblesAlbumView;
    description.Field("_albumTitle", &V::_albumTitle)
        .Field("_completed", &V::_completed)
        .Required("_tiles", &V::_tiles)
        .Field("_tileTemplate", &V::_tileTemplate);
}

// Needs a model. Tiles are filled here but stay hidden until UpdateView shows and draws them.
void CollectiblesAlbumView::Init(AlbumPtr model, engine::Ref<CollectiblesView> parentView) {
    _model = std::move(model);
    _parentView = std::move(parentView);
    // Tiles of an earlier Init are reused; the loop runs over the views, which may be more or
    // fewer than the sets.
    Grow(_setViews, _model->sets.size(), _tileTemplate, _tiles);
    for (std::size_t i = 0; i < _setViews.size(); ++i) {
        const bool hasSet = i < _model->sets.size();
        Show(_setViews[i]->GetNode(), false);
        if (hasSet) {
            _setViews[i]->GetNode()->SetName(fmt::format("Set{}", i + 1));
            _setViews[i]->Init(_model->sets[i], _parentView);
        }
    }
    // With fewer sets than tiles the surplus stays hidden, and the difficulty's title is still chosen.
    _setViews.resize(std::min(_setViews.size(), _model->sets.size()));
    const auto difficulty = _model->difficulty();
    const auto skin = _parentView ? _parentView->skin() : nullptr;
    // An album without a difficulty, or a skin without such titles, keeps the title picture it
    // has.
    if (difficulty == CollectiblesAlbumModel::Difficulty::None || !skin || skin->reactivationTitles.empty())
        return;
    const auto title = AlbumSkin::ByDifficulty(skin->reactivationTitles, difficulty);
    if (!title)
        engine::LogError("could not find reactivation title");
    else if (_albumTitle)
        _albumTitle->SetSprite(*title);
}

void CollectiblesAlbumView::UpdateView() {
    if (!_model)
        return;
    Show(_completed, _model->IsCompleted());
    for (const auto& tile : _setViews) {
        Show(tile->GetNode(), true);
        tile->UpdateView();
    }
}

void CollectiblesAlbumView::Play(std::string_view state) {
    auto anim = GetNode()->GetComponent<engine::Animator>().Lock();
    if (!anim)
        return;
    // The page opens in the frame it is first shown, before its animator has started.
    if (!anim->Controller())
        anim->LoadController();
    if (anim->HasState(state))
        anim->Play(state);
}

// The pack matters only when selection is active; otherwise each tile drops its own. The title is
// hidden while the player picks.
void CollectiblesAlbumView::SetState_Selection(bool selectionActive, std::shared_ptr<CollectiblesPackModel> jokerPack) {
    _selectionActive = selectionActive;
    if (_albumTitle)
        Show(_albumTitle->GetNode(), !selectionActive);
    for (const auto& tile : _setViews) {
        if (selectionActive)
            tile->SetState_Joker(jokerPack);
        else
            tile->SetState_Normal();
    }
}

// ----- Set page -----

void CollectiblesSetView::Describe(engine::ComponentDescription<CollectiblesSetView>& description) {
    using V = CollectiblesSetView;
    description.Field("_setTitle", &V::_setTitle)
        .Field("_setName", &V::_setName)
        .Field("_completed", &V::_completed)
        .Required("_cards", &V::_cards)
        .Field("_cardTemplate", &V::_cardTemplate)
        .Field("_leftBtn", &V::_leftBtn)
        .Field("_rightBtn", &V::_rightBtn)
        .Field("_tooltipContainer", &V::_tooltipContainer)
        .Field("_tooltipText", &V::_tooltipText)
        .Field("_prizeText", &V::_prizeText)
        .Action("OpenNextPage", &V::OpenNextPage)
        .Action("OpenPreviousPage", &V::OpenPreviousPage);
}

// Only stores; UpdateSetView draws. The parent view must be known before the page is enabled,
// since OnEnabled finds the album through it.
void CollectiblesSetView::SetModel(std::shared_ptr<CollectiblesSetModel> model,
                                   engine::Ref<CollectiblesView> parentView) {
    _model = std::move(model);
    _parentView = std::move(parentView);
}

// The page follows the album only while it is enabled. Removing first keeps one subscription even
// if this runs twice in a row.
void CollectiblesSetView::OnEnabled() {
    _listeners.Remove();
    if (_parentView && _parentView->albumModel())
        _listeners.Add(_parentView->albumModel()->onAlbumPageChange,
                       [this](const std::shared_ptr<CollectiblesSetModel>& set) { UpdateSetView(set, true, true); });
}

void CollectiblesSetView::OnDisabled() {
    Show(_tooltipContainer, false);
    _listeners.Remove();
}

// A null model redraws the set already stored. On a hidden page a new set is stored but not drawn,
// so the page has to be updated again once it is active.
void CollectiblesSetView::UpdateSetView(std::shared_ptr<CollectiblesSetModel> model, bool /*changePage*/,
                                        bool shouldPlaySetSound) {
    if (model)
        _model = std::move(model);
    if (!_model || !GetNode()->ActiveInHierarchy())
        return;
    Show(_completed, _model->isCompleted());
    UpdateCards();
    UpdateLeftRightButtons();
    // The L option writes the number with the locale's digit grouping. A set without prizes clears
    // the text, so the previous set's sum does not stay.
    if (_prizeText)
        _prizeText->SetText(_model->prizes ? fmt::format("{:L}", _model->prizes->CoinsValue()) : std::string());
    // Paging changes the set without the screen: the strip follows the page shown.
    if (_parentView)
        _parentView->ShowPrizeStrip(CollectiblesViewState::Set, _model->id);
    if (_setName)
        _setName->SetText(_model->setName);
    ShowSkinSprite(_parentView, _setTitle, fmt::format("headerTitle_{}", _model->index + 1));
    if (shouldPlaySetSound && _parentView)
        _parentView->PlaySetSound(_model->index);
    // A tooltip still open points at a card of the content just replaced.
    Show(_tooltipContainer, false);
}

void CollectiblesSetView::EnsureCards(std::size_t count) {
    Grow(_cardViews, count, _cardTemplate, _cards);
}

// Views are kept for the largest set seen: after a set of 12 cards, one of 9 leaves the last three
// hidden.
void CollectiblesSetView::UpdateCards() {
    EnsureCards(_model->setCards.size());
    for (std::size_t i = 0; i < _cardViews.size(); ++i) {
        Show(_cardViews[i]->GetNode(), false);
        if (i >= _model->setCards.size())
            continue;
        _cardViews[i]->Init(_model->setCards[i], _model->index + 1, _parentView, false);
        // A card made just now has no pack of its own, so the page hands it the current one.
        if (_jokerPack)
            _cardViews[i]->SetState_Joker(_jokerPack);
        Show(_cardViews[i]->GetNode(), true);
    }
}

void CollectiblesSetView::UpdateLeftRightButtons() {
    const auto album = _parentView ? _parentView->albumModel() : nullptr;
    if (!album)
        return;
    const int page = album->page();
    const int sets = static_cast<int>(album->sets.size());
    if (_leftBtn)
        _leftBtn->SetInteractable(page > 0);
    // The bounds check must come first, as it guards the read of the next set. With 10 sets, page
    // 9 is the last and turns the button off; a next set that takes no part does so as well.
    if (_rightBtn)
        _rightBtn->SetInteractable(page < sets - 1 &&
                                   album->sets[static_cast<std::size_t>(page) + 1]->isParticipating());
}

// Wraps round: with 10 sets, page 9 is followed by page 0. Nothing is redrawn here; UpdateSetView
// runs when the album reports the page change.
void CollectiblesSetView::OpenNextPage() {
    const auto album = _parentView ? _parentView->albumModel() : nullptr;
    if (!album || album->sets.empty())
        return;
    const int next = album->page() + 1;
    album->SetPage(next < static_cast<int>(album->sets.size()) ? next : 0);
}

void CollectiblesSetView::OpenPreviousPage() {
    const auto album = _parentView ? _parentView->albumModel() : nullptr;
    if (!album || album->sets.empty())
        return;
    const int previous = album->page() - 1;
    // The same wrap backwards: from page 0 to page 9 of 10.
    album->SetPage(previous >= 0 ? previous : static_cast<int>(album->sets.size()) - 1);
}

// Paging is hidden, so the player stays in the chosen set. The pack is kept for UpdateCards, which
// gives it to cards drawn later.
void CollectiblesSetView::SetState_Joker(std::shared_ptr<CollectiblesPackModel> jokerPack) {
    _jokerPack = std::move(jokerPack);
    for (const auto& btn : {_leftBtn, _rightBtn})
        if (btn)
            Show(btn->GetNode(), false);
    if (_setTitle)
        Show(_setTitle->GetNode(), false);
    for (const auto& card : _cardViews)
        card->SetState_Joker(_jokerPack);
}

void CollectiblesSetView::SetState_Normal() {
    // The page's own pack must go too, or the next UpdateCards would put the cards back into
    // picking.
    _jokerPack.reset();
    for (const auto& btn : {_leftBtn, _rightBtn})
        if (btn)
            Show(btn->GetNode(), true);
    if (_setTitle)
        Show(_setTitle->GetNode(), true);
    for (const auto& card : _cardViews)
        card->SetState_Normal();
}

// One tooltip serves all the cards: it takes the new text and moves to the card's position, and
// each call starts its own wait to hide it.
void CollectiblesSetView::ShowTooltip(const CollectiblesCardItemView& cardItem, std::string text) {
    auto tooltip = _tooltipContainer.Lock();
    if (!tooltip)
        return;
    if (_tooltipText)
        _tooltipText->SetText(std::move(text));
    tooltip->SetActive(true);
    const auto at = cardItem.GetNode()->WorldPosition();
    tooltip->SetWorldPosition(at);
    std::ignore = HideTooltipLater();
}

engine::Task<> CollectiblesSetView::HideTooltipLater() {
    // A later tooltip restarts the wait: only the newest one hides it.
    const int generation = ++_tooltipGeneration;
    co_await engine::Delay(TOOLTIP_TIME, DestroyToken());
    // With tooltips at 0 and 1.5 seconds, the first wait ends at 2.0, finds a newer generation and
    // does nothing; the second hides the tooltip at 3.5.
    if (generation == _tooltipGeneration)
        Show(_tooltipContainer, false);
}

} // namespace zuviva

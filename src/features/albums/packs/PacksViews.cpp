/*
 * Shows the player's packs by rarity, plays the opening of a pack and drives the buttons that lead
 * there. A tap on a pack item goes through the inventory view to the controller; the animation
 * starts only when the parent view raises onOpenPack, and onPackOpenFailed puts the packs back
 * instead. The opening is one cancellable coroutine that moves the pack, deals the cards, flies
 * them to their places and then refreshes the counts from the album. The opening flag, set on a
 * tap and cleared by the refresh, keeps a second pack from being tapped meanwhile.
 */
#include "features/albums/packs/PacksViews.h"

#include "common/collections/RandomExtensions.h"
#include "common/format/Currency.h"
#include "common/time/DateUtils.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "engine/anim/tween/Ease.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/views/AlbumPageViews.h"
#include "features/albums/views/CollectiblesView.h"
#include "ui/widgets/SmallTexts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace zuviva {
namespace {

// With five cards in a row the card centres run from x = 640 down to x = -640.
constexpr float CARD_SPACING_X = 320;
constexpr float CARD_SPACING_Y = 420;
constexpr int CARDS_PER_ROW = 5;
constexpr int MAX_SHOWN_COUNT = 99;
constexpr engine::Seconds FADE_TIME{0.3};
constexpr engine::Seconds PULSE_TIME{0.25};
constexpr engine::Seconds DISAPPEAR_TIME{0.2};

engine::Seconds SecondsOf(float seconds) {
    return engine::Seconds{static_cast<double>(seconds)};
}

// An empty or expired reference is passed over, so optional nodes can be handed in unchecked.
void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto locked = node.Lock())
        locked->SetActive(shown);
}

} // namespace

// Matches by set id and then card id, keeping the order of the drawings. A drawing whose set or
// card is not in the album is dropped, so the result can be shorter than the input; a null album
// gives an empty list.
std::vector<DrawnCard> FindDrawnCards(const CollectiblesAlbumModel* album,
                                      const std::vector<CollectiblesDrawingData>& drawings) {
    std::vector<DrawnCard> found;
    if (!album)
        return found;
    for (const auto& data : drawings) {
        const auto set = std::ranges::find_if(album->sets, [&](const auto& s) { return s->id == data.setId; });
        if (set == album->sets.end())
            continue;
        const auto card = std::ranges::find_if((*set)->setCards, [&](const auto& c) { return c->id == data.cardId; });
        if (card != (*set)->setCards.end())
            found.push_back({data, *card, (*set)->index});
    }
    return found;
}

bool AlbumTakesPacks(const CollectiblesAlbumModel* album) {
    return album && album->IsActive() && album->state != CollectiblesAlbumModel::STATE_REACTIVATED;
}

// Lays the cards out in centred rows of nearly equal length. Seven cards need ceil(7/5) = 2 rows
// of ceil(7/2) = 4: the first has x = 480, 160, -160, -480 at y = 210, and the remaining three go
// below at y = -210. Zero or a negative total returns early, which also avoids dividing by zero
// rows.
std::vector<glm::vec2> GetCardPositions(int total) {
    std::vector<glm::vec2> positions;
    if (total <= 0)
        return positions;
    const int rows = static_cast<int>(std::ceil(static_cast<double>(total) / CARDS_PER_ROW));
    const int perRow = static_cast<int>(std::ceil(static_cast<double>(total) / rows));
    positions.reserve(static_cast<std::size_t>(total));
    for (int row = 0; row < rows; ++row) {
        // Only the last row can be short, and it is shifted by half the missing cards to stay
        // centred. For seven cards the shift is (8 - 7) / 2 = 0.5, which gives x = 320, 0, -320.
        const float shift = row == rows - 1 ? static_cast<float>(perRow * rows - total) / 2.0f : 0.0f;
        for (int column = 0; column < perRow && static_cast<int>(positions.size()) < total; ++column)
            positions.emplace_back((static_cast<float>(perRow - 1) / 2.0f - static_cast<float>(column) - shift) *
                                       CARD_SPACING_X,
                                   (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(row)) * CARD_SPACING_Y);
    }
    return positions;
}

std::string PackCountText(int count) {
    return Currency::FormatNumber_Max(count, MAX_SHOWN_COUNT);
}

// ----- Pack item -----

void CollectiblesPackItemView::Describe(engine::ComponentDescription<CollectiblesPackItemView>& description) {
    using V = CollectiblesPackItemView;
    DescribeItem(description);
    description.Required("_packImage", &V::_packImage)
        .Field("_indicatorTxt", &V::_indicatorTxt)
        .Field("_indicator", &V::_indicator)
        .Field("_cardBoomLogo", &V::_cardBoomLogo)
        .Field("_rarityManiaLogo", &V::_rarityManiaLogo)
        .Field("_aceBoostLogo", &V::_aceBoostLogo)
        .Field("_sparks", &V::_sparks)
        .Field("_trail", &V::_trail);
}

void CollectiblesPackItemView::UpdateView(int rarity, int count, engine::Ref<CollectiblesPacksView> parentView) {
    PrepareItem();
    // A template that does not bind the trail can still have one, looked up by node name under
    // "Effects".
    if (!_trail)
        if (auto effects = GetNode()->Find("Effects"))
            _trail = effects->Find("trail");
    _rarity = rarity;
    _parentView = std::move(parentView);
    const bool has = count >= 1;
    Show(_indicator, has);
    // The sprite name comes from the parent, so without a parent the item keeps the picture it
    // has.
    if (_parentView)
        _packImage->SetSprite(_parentView->PackSprite(rarity, has));
    _btn->SetInteractable(has);
    Show(_sparks, has);
    // Every pack that holds some breathes in step after a refresh.
    SetIdle(has);
    if (has && _indicatorTxt)
        _indicatorTxt->SetText(PackCountText(count));
}

void CollectiblesPackItemView::SetInteractable(bool interactable) {
    _btn->SetInteractable(interactable);
}

// Tweens still running on the body are killed first and its position is put back to zero, so that
// nothing works against the scale-up to 1.12.
void CollectiblesPackItemView::Glow() {
    if (auto body = _body.Lock()) {
        engine::Tweens::Kill(*body);
        body->SetLocalPosition({0, 0, 0});
        engine::Tweens::Scale(body, 1.12f, engine::Seconds{0.35}).SetEase(engine::Ease::OutBack);
    }
    Show(_sparks, true);
}

// The scale jumps to 1.2 and eases back to 1, so each dealt card gives the pack a fresh kick
// wherever the last tween had got to.
void CollectiblesPackItemView::Pulse() {
    if (auto body = _body.Lock()) {
        body->SetLocalScale({1.2f, 1.2f, 1});
        engine::Tweens::Scale(body, 1.0f, PULSE_TIME).SetEase(engine::Ease::OutQuad);
    }
}

void CollectiblesPackItemView::FadeOut() {
    if (_canvasGroup)
        engine::Tweens::Fade(_canvasGroup, 0, FADE_TIME);
    Show(_sparks, false);
}

void CollectiblesPackItemView::FadeOutIndicator() {
    if (_indicatorCanvasGroup)
        engine::Tweens::Fade(_indicatorCanvasGroup, 0, FADE_TIME);
}

// Visits all three logos and shows at most the one that belongs to the state. Normal belongs to
// none of them, so it hides them all, as does isActive = false with any state.
void CollectiblesPackItemView::ActivateSpecialState(bool isActive, State state) {
    const auto logo = [&](const engine::Ref<engine::Node>& node, State own) {
        auto locked = node.Lock();
        if (!locked)
            return;
        const bool shown = isActive && state == own;
        locked->SetActive(shown);
        if (!shown)
            if (auto group = locked->GetComponent<engine::ui::CanvasGroup>())
                group->SetAlpha(0);
        if (shown)
            if (auto group = locked->GetComponent<engine::ui::CanvasGroup>()) {
                // The fade must start from transparent, even if the logo was left visible by an
                // earlier state.
                group->SetAlpha(0);
                engine::Tweens::Fade(group, 1, FADE_TIME);
            }
    };
    logo(_aceBoostLogo, State::AceBoost);
    logo(_cardBoomLogo, State::CardBoom);
    logo(_rarityManiaLogo, State::RarityMania);
}

void CollectiblesPackItemView::Reset() {
    ResetPose();
    ActivateSpecialState(false, State::Normal);
    SetTrailActive(false);
}

void CollectiblesPackItemView::SetTrailActive(bool active) {
    Show(_trail, active);
}

void CollectiblesPackItemView::OnClick() {
    if (!_parentView || _parentView->isOpening())
        return;
    // The tap sinks the pack for a moment.
    if (auto body = _body.Lock()) {
        body->SetLocalScale({0.92f, 0.92f, 1});
        engine::Tweens::Scale(body, 1.0f, PULSE_TIME).SetEase(engine::Ease::OutBack);
    }
    // The button is locked before the request goes out; a refresh through UpdateView unlocks it
    // again if packs of this rarity remain.
    _btn->SetInteractable(false);
    _parentView->OpenPack(_rarity, engine::Ref<CollectiblesPackItemView>::From(*this));
    Show(_sparks, false);
    // The trail stays on while the opening runs; it is switched off after the last card is dealt,
    // or by Reset if the opening stops early.
    SetTrailActive(true);
}

// ----- Packs inventory -----

void CollectiblesPacksView::Describe(engine::ComponentDescription<CollectiblesPacksView>& description) {
    using V = CollectiblesPacksView;
    description.Field("openingPosition", &V::_openingPosition)
        .Field("openingRotationZ", &V::_openingRotationZ)
        .Required("_packs", &V::_packs)
        .Required("_cardTemplate", &V::_cardTemplate)
        .Required("_packSprites", &V::_packSprites)
        .Required("_cardsContainer", &V::_cardsContainer)
        .Field("_cardsCounter", &V::_cardsCounter)
        .Field("_cardsCounterContainer", &V::_cardsCounterContainer)
        .Field("_closeBtn", &V::_closeBtn)
        .Field("_giftBtnView", &V::_giftBtnView)
        .Field("_giftStarsText", &V::_giftStarsText)
        .Field("_glowDuration", &V::_glowDuration)
        .Field("_packFlySpeed", &V::_packFlySpeed)
        .Field("_beforePopWaitDuration", &V::_beforePopWaitDuration)
        .Field("_cardFlyDuration", &V::_cardFlyDuration)
        .Field("_pulseDelay", &V::_pulseDelay)
        .Field("_afterPopWaitDuration", &V::_afterPopWaitDuration)
        .Field("_cardFlyToIconDuration", &V::_cardFlyToIconDuration)
        .Field("_cardFlyMaxRandom", &V::_cardFlyMaxRandom)
        .Action("OnCloseBtnClick", &V::OnCloseBtnClick);
}

// Can be called again: the old listeners are removed before new ones are added, so one reply never
// starts two openings. Without a parent view the packs are collected but nothing is listened to.
void CollectiblesPacksView::Init(engine::Ref<CollectiblesView> parentView,
                                 engine::Ref<CollectiblesController> controller) {
    _parentView = std::move(parentView);
    _controller = std::move(controller);
    CollectPackViews();
    _listeners.Remove();
    if (!_parentView)
        return;
    _listeners.Add(_parentView->onOpenPack, [this](const std::shared_ptr<const CollectiblesOpenPackModel>& openPack) {
        PlayOpenPackSequence(openPack);
    });
    // A refused opening has shown its message by now: the packs can be tapped again.
    _listeners.Add(_parentView->onPackOpenFailed, [this] {
        // ResetView restores the items but leaves the opening flag set; UpdatePacksView after it
        // clears the flag and unlocks the packs that hold some.
        ResetView();
        UpdatePacksView();
    });
}

// The order of the children sets the rarity: the first item found stands for rarity 1, the next
// for rarity 2. Too few items is logged but not fatal, since later uses check the index against
// the list.
void CollectiblesPacksView::CollectPackViews() {
    _packViews.clear();
    for (const auto& child : _packs->Children())
        if (auto item = child->GetComponent<CollectiblesPackItemView>())
            _packViews.push_back(item);
    if (_packViews.size() < RARITIES)
        engine::LogError("The packs inventory holds {} packs of the {} rarities", _packViews.size(), RARITIES);
}

// The controller's album comes first; the parent view's album serves only when the controller has
// gone.
AlbumPtr CollectiblesPacksView::Album() const {
    if (auto controller = _controller.Lock())
        return controller->albumModel();
    return _parentView ? _parentView->albumModel() : nullptr;
}

// With the base name "pack", rarity 3 gives "pack_3" when packs are held and "pack_3_off" when
// none are.
std::string CollectiblesPacksView::PackSprite(int rarity, bool hasPacks) const {
    return fmt::format("{}_{}{}", _packSprites, rarity, hasPacks ? "" : "_off");
}

void CollectiblesPacksView::OnEnabled() {
    if (_parentView)
        UpdatePacksView();
}

// The opening flag is left as it is here; OnEnabled clears it through UpdatePacksView when the
// view is shown again.
void CollectiblesPacksView::OnDisabled() {
    // Hiding stops a running opening; its tweens end on their own.
    _sequence.Cancel();
    ResetView();
}

// Counts the album's packs by rarity and hands each item its number: two regular packs of
// MaxRarity 3 make counts[2] = 2, and the third item gets UpdateView(3, 2). Without an album every
// item is shown empty. This is also what ends the opening state, so it must run after every
// opening, failed or finished.
void CollectiblesPacksView::UpdatePacksView() {
    _isOpening = false;
    std::array<int, RARITIES> counts{};
    if (const auto album = Album())
        for (const auto& pack : album->packs()) {
            // Jokers have no item in this inventory and would otherwise inflate the count of their
            // rarity.
            if (pack->IsJoker)
                continue;
            // The rarity becomes an array index below, so a value outside the range must not get
            // past this point.
            if (pack->MaxRarity < 1 || pack->MaxRarity > RARITIES) {
                engine::LogError("UpdatePacksView --> maxRarity is not in range (1-6). rarity: {}", pack->MaxRarity);
                continue;
            }
            ++counts[static_cast<std::size_t>(pack->MaxRarity - 1)];
        }
    const auto self = engine::Ref<CollectiblesPacksView>::From(*this);
    for (std::size_t i = 0; i < _packViews.size() && i < counts.size(); ++i)
        if (_packViews[i])
            _packViews[i]->UpdateView(static_cast<int>(i) + 1, counts[i], self);
    if (_giftStarsText)
        if (const auto album = Album())
            _giftStarsText->SetText(fmt::format("{}/{}", album->disposedStars, album->starsThreshold));
}

// Puts the items, the close button, the counter and the card container back to rest. It raises
// onPackOpenComplete each time, also when the view is merely hidden, so listeners must accept the
// event without a matching start.
void CollectiblesPacksView::ResetView() {
    for (const auto& item : _packViews)
        if (item)
            item->Reset();
    if (_closeBtn)
        _closeBtn->SetInteractable(true);
    Show(_cardsCounterContainer, false);
    ClearCards();
    onPackOpenComplete.Raise();
}

void CollectiblesPacksView::ClearCards() {
    for (const auto& child : _cardsContainer->Children())
        child->Destroy();
}

// Only marks the opening and passes the request to the controller; no animation starts here. The
// chosen item is remembered so that the sequence, which begins when the reply arrives, knows which
// pack to move.
void CollectiblesPacksView::OpenPack(int rarity, engine::Ref<CollectiblesPackItemView> selectedPack) {
    _isOpening = true;
    if (_closeBtn)
        _closeBtn->SetInteractable(false);
    _selectedPack = std::move(selectedPack);
    if (_parentView)
        _parentView->PlaySound("Collectibles_Click_On_Pack");
    if (auto controller = _controller.Lock())
        controller->OpenPack(rarity, controller->albumModel());
}

// A null reply, or one that arrives while the view is hidden, is dropped before any event is
// raised.
void CollectiblesPacksView::PlayOpenPackSequence(std::shared_ptr<const CollectiblesOpenPackModel> openPack) {
    if (!openPack || !GetNode()->ActiveInHierarchy())
        return;
    onPackOpenStart.Raise();
    _sequence.Cancel();
    // A cancelled source stays cancelled, so each opening needs a new one; the old is cancelled
    // first so that two sequences never move the same items.
    _sequence = engine::CancellationSource();
    auto token = _sequence.Token();
    // Whichever comes first, the view's end or its hiding, stops the opening.
    _sequenceEnd = DestroyToken().Register([source = _sequence] mutable { source.Cancel(); });
    std::ignore = OpenPackSequence(std::move(openPack), std::move(token));
}

// Runs the opening in stages: glow, flight to the opening place, dealing, flight of the cards to
// their targets, clean-up. The tweens are started without being awaited, and the delays between
// them carry the token, so cancelling takes effect at the waits. The view's fields can change
// during a wait, which is why the chosen pack is held in a local.
engine::Task<> CollectiblesPacksView::OpenPackSequence(std::shared_ptr<const CollectiblesOpenPackModel> openPack,
                                                       engine::CancellationToken token) {
    auto selected = _selectedPack;
    if (!selected) {
        // A reply that came without a tap, such as one the tutorial asked for: the pack of its rarity opens.
        const int index = openPack->MaxRarity - 1;
        // MaxRarity 3 means index 2; a rarity with no item leaves nothing selected and the
        // sequence ends before touching anything.
        if (index >= 0 && index < static_cast<int>(_packViews.size()))
            selected = _selectedPack = _packViews[static_cast<std::size_t>(index)];
    }
    if (!selected)
        co_return;
    engine::LogInfo("Opening pack {}", openPack->PackId);
    if (_closeBtn)
        _closeBtn->SetInteractable(false);
    // All items are locked, but the chosen one loses only its counter while the others fade out
    // entirely.
    for (const auto& item : _packViews) {
        if (!item)
            continue;
        if (item == selected)
            item->FadeOutIndicator();
        else
            item->FadeOut();
        item->SetInteractable(false);
    }
    selected->Glow();
    using S = CollectiblesPackItemView::State;
    // Only one logo can be shown, so the order of the tests decides: a pack with both a rarity
    // mania bonus and bonus cards shows rarity mania, and an ace boost goes before either.
    const S kind = openPack->isAceBoost               ? S::AceBoost
                   : openPack->RarityManiaBonus > 0   ? S::RarityMania
                   : openPack->NumberOfBonusCards > 0 ? S::CardBoom
                                                      : S::Normal;
    selected->ActivateSpecialState(true, kind);
    _parentView->PlaySound("Collectibles_Reveal_Pack");
    co_await engine::Delay(SecondsOf(_glowDuration), token);

    // Despite its name, _packFlySpeed is used as a duration in seconds, so a larger value makes
    // the pack slower.
    const auto flight = SecondsOf(_packFlySpeed);
    engine::Tweens::MoveAnchored(selected->rect(), _openingPosition, flight).SetEase(engine::Ease::InSine);
    engine::Tweens::Rotate(selected->GetNode(), {0, 0, _openingRotationZ}, flight).SetEase(engine::Ease::InSine);
    _parentView->PlaySound("Collectibles_Cards_Movement");
    // A drawn card that the album does not hold is left out, so that the deal still ends.
    const auto album = _controller ? _controller->GetAlbum(openPack->AlbumId) : _parentView->albumModel();
    // The counter, the layout and the loop all use the number of cards found, not the number
    // drawn, so they agree when a card is left out.
    const auto drawn = FindDrawnCards(album.get(), openPack->collectiblesDrawingsData);
    const int count = static_cast<int>(drawn.size());
    const auto positions = GetCardPositions(count);
    co_await engine::Delay(flight, token);

    Show(_cardsCounterContainer, count > 0);
    if (_cardsCounter)
        _cardsCounter->SetText(std::to_string(count));
    co_await engine::Delay(SecondsOf(_beforePopWaitDuration), token);

    std::vector<Dealt> dealt;
    auto* app = engine::Application::Current();
    const auto container = _cardsContainer->GetComponent<engine::RectTransform>();
    // The cards are placed relative to their container, so its own offset is taken off the pack's
    // position: an opening place of (0, -300) with the container at (0, 100) gives a start of (0,
    // -400).
    const glm::vec2 start = _openingPosition - (container ? container->AnchoredPosition() : glm::vec2{});
    // A card that cannot be made still takes its turn: the pack pulses, the counter drops and the
    // wait passes, so the rhythm and the final count hold.
    for (int i = 0; i < count; ++i) {
        const auto node =
            app ? app->Library().Instantiate(_cardTemplate, _cardsContainer) : engine::Ref<engine::Node>{};
        const auto view =
            node ? node->GetComponent<CollectiblesCardItemView>() : engine::Ref<CollectiblesCardItemView>{};
        if (view) {
            const auto& card = drawn[static_cast<std::size_t>(i)];
            view->Init(card.card, card.setIndex + 1, _parentView, card.data.isCardBoom);
            const auto cardRect = node->GetComponent<engine::RectTransform>();
            cardRect->SetAnchoredPosition(start);
            node->SetLocalScale({0.3f, 0.3f, 1});
            engine::Tweens::MoveAnchored(cardRect, positions[static_cast<std::size_t>(i)], SecondsOf(_cardFlyDuration))
                .SetEase(engine::Ease::OutCubic);
            engine::Tweens::Scale(node, 1.0f, SecondsOf(_cardFlyDuration)).SetEase(engine::Ease::OutBack);
            dealt.push_back({view, card.data});
        }
        selected->Pulse();
        // Counts the cards still in the pack: with five cards the first turn shows 4, and the last
        // reaches 0 and hides the counter.
        const int left = count - i - 1;
        if (_cardsCounter)
            _cardsCounter->SetText(std::to_string(left));
        Show(_cardsCounterContainer, left > 0);
        _parentView->PlaySound("Collectibles_Reveal_Card");
        co_await engine::Delay(SecondsOf(_pulseDelay), token);
    }

    selected->SetTrailActive(false);
    co_await engine::Delay(SecondsOf(_afterPopWaitDuration), token);

    std::mt19937 random(RandomExtensions::NewSeed());
    std::uniform_real_distribution<float> share(0.0f, 1.0f);
    // Each card sets off after its own random part of _cardFlyMaxRandom, so they do not leave as
    // one block. The flights are not awaited one by one.
    for (const auto& [view, card] : dealt)
        if (view)
            std::ignore = FlyCardToPlace(view->GetNode(), CardTarget(card), _cardFlyMaxRandom * share(random));
    // Waits for the latest possible arrival: with a flight of 0.6 and a spread of 0.3 seconds that
    // is 0.9. A shorter wait would let ClearCards destroy cards still in the air.
    co_await engine::Delay(SecondsOf(_cardFlyToIconDuration + _cardFlyMaxRandom), token);

    _parentView->UpdateButtons();
    ClearCards();
    co_await engine::NextFrame();

    // The reset comes first because it restores the pose and trail of each item; the refresh then
    // sets sprites, counters and buttons from the album's present packs.
    ResetView();
    UpdatePacksView();
    // Forgotten so that a later reply without a tap picks the item by its own rarity and not this
    // one.
    _selectedPack = {};
    _parentView->CheckForCompletedPopups();
    // With no regular packs left, or no album any more, there is nothing to open and the inventory
    // closes itself.
    if (const auto current = Album(); !current || current->regularPacksCount() == 0)
        _parentView->ClosePacksView();
}

// A new card flies to its set's tile, provided the album page is there, the set is participating
// and a tile for it exists. Duplicates, and new cards that miss one of these conditions, go to the
// gift button, or to this view's own position when there is no such button.
glm::vec3 CollectiblesPacksView::CardTarget(const CollectiblesDrawingData& card) const {
    const auto album = Album();
    if (album && card.isNew && _parentView && _parentView->albumPage()) {
        const auto set = std::ranges::find_if(album->sets, [&](const auto& s) { return s->id == card.setId; });
        if (set != album->sets.end() && (*set)->isParticipating())
            for (const auto& tile : _parentView->albumPage()->setViews())
                if (tile && tile->model() && tile->model()->id == card.setId)
                    return tile->GetNode()->WorldPosition();
    }
    return _giftBtnView ? _giftBtnView->WorldPosition() : GetNode()->WorldPosition();
}

// Waits out the card's own delay, flies it while shrinking it and then makes it vanish on the
// spot. The delay is tied to the card's destroy token, because the cards can be cleared while some
// are still waiting.
engine::Task<> CollectiblesPacksView::FlyCardToPlace(engine::Ref<engine::Node> card, glm::vec3 target, float delay) {
    co_await engine::Delay(SecondsOf(delay), card->DestroyToken());
    const auto flight = SecondsOf(_cardFlyToIconDuration);
    engine::Tweens::Scale(card, 0.35f, flight).SetEase(engine::Ease::InCubic);
    // The move gives up 0.2 seconds to the vanishing, so that both fit in _cardFlyToIconDuration:
    // 0.6 seconds splits into 0.4 of travel and 0.2 of shrinking. The field must therefore stay
    // above 0.2.
    co_await engine::Tweens::Move(card, target, flight - DISAPPEAR_TIME).SetEase(engine::Ease::InOutCubic).AsTask();
    // It shrinks away on its place.
    engine::Tweens::Scale(card, 0.0f, DISAPPEAR_TIME).SetEase(engine::Ease::InBack);
}

// Returns the item for the first regular pack whose rarity has an item. An empty album, or a first
// pack without a positive rarity, gives none quietly; an album that passes this test but has no
// usable pack, such as one with only jokers, is reported as an error.
engine::Ref<CollectiblesPackItemView> CollectiblesPacksView::TryGetActivePackItemForFTUE() const {
    const auto album = Album();
    if (!album || album->packs().empty() || album->packs().front()->MaxRarity <= 0)
        return {};
    for (const auto& pack : album->packs())
        if (!pack->IsJoker && pack->MaxRarity >= 1 && pack->MaxRarity <= static_cast<int>(_packViews.size()))
            return _packViews[static_cast<std::size_t>(pack->MaxRarity - 1)];
    Bg::ReportError("Trying to get pack for album FTUE but a pack can not be found.");
    return {};
}

void CollectiblesPacksView::OnBackButtonClicked() {
    if (_parentView)
        _parentView->ClosePacksView();
}

void CollectiblesPacksView::OnCloseBtnClick() {
    OnBackButtonClicked();
}

// ----- Packs button -----

void CollectiblesPacksBtnView::Describe(engine::ComponentDescription<CollectiblesPacksBtnView>& description) {
    using V = CollectiblesPacksBtnView;
    description.Field("_btn", &V::_btn)
        .Field("_counterIndicator", &V::_counterIndicator)
        .Field("_idleGlow", &V::_idleGlow)
        .Action("OpenPacksView", &V::OpenPacksView);
}

void CollectiblesPacksBtnView::Init(engine::Ref<CollectiblesView> parentView,
                                    engine::Ref<CollectiblesController> controller, AlbumPtr album, bool isGiftView) {
    GetNode()->SetActive(true);
    _parentView = std::move(parentView);
    _controller = std::move(controller);
    _albumModel = std::move(album);
    if (_counterIndicator)
        _counterIndicator->Initialize(NotificationColor::Red);
    // Removing the old listeners first keeps a repeated Init from opening the inventory twice on
    // one click.
    _listeners.Remove();
    if (_btn)
        _listeners.Add(_btn->clicked, [this] { OpenPacksView(); });
    TrySetGiftViewPackButton(isGiftView);
    UpdateView();
}

// A button that was never given an album is disabled here, since AlbumTakesPacks is false for
// null.
void CollectiblesPacksBtnView::OnStart() {
    CheckIfActive();
}

// As a gift view the button does not follow the album's pack count. The old subscription goes
// first in either case, so switching modes or albums leaves none behind.
void CollectiblesPacksBtnView::TrySetGiftViewPackButton(bool isGiftView) {
    _isGiftView = isGiftView;
    _packsListener.Remove();
    if (!isGiftView && _albumModel)
        _packsListener.Add(_albumModel->onPacksAmountChanged, [this] { UpdateView(); });
}

// More than a query: when the album does not take packs, it also disables the button before
// returning false.
bool CollectiblesPacksBtnView::CheckIfActive() {
    if (AlbumTakesPacks(_albumModel.get()))
        return true;
    DisableButton();
    return false;
}

void CollectiblesPacksBtnView::UpdateView() {
    if (!CheckIfActive())
        return;
    if (_btn)
        _btn->SetInteractable(true);
    UpdateIndicatorCount();
}

void CollectiblesPacksBtnView::UpdateIndicatorCount() {
    if (!_albumModel) {
        engine::LogError("ERROR - Got a seemingly impossible situation - need to update collectibles pack button view "
                         "but there is no album model.");
        return;
    }
    const int count = _albumModel->regularPacksCount();
    engine::LogInfo("Changing packs button indicator to {}", count);
    // A screen shown on its own has no displayed counts to follow.
    if (!Bg::HasC() && _counterIndicator)
        _counterIndicator->SetNotificationNumberText(count);
    // The button glows while packs wait to be opened.
    Show(_idleGlow, count > 0);
}

void CollectiblesPacksBtnView::DisableButton() {
    if (_counterIndicator)
        _counterIndicator->GetNode()->SetActive(false);
    if (_btn)
        _btn->SetInteractable(false);
    Show(_idleGlow, false);
}

// Goes through the controller while it lives and falls back on the parent view; with neither, the
// click does nothing.
void CollectiblesPacksBtnView::OpenPacksView() {
    if (auto controller = _controller.Lock())
        controller->OpenPacksView();
    else if (_parentView)
        _parentView->OpenPacksInventoryView();
}

// Without a parent view the result is (0, 0), which a caller cannot tell from a real position at
// the origin.
glm::vec2 CollectiblesPacksBtnView::Position() const {
    if (!_parentView)
        return {0, 0};
    const auto at = GetNode()->WorldPosition();
    return {at.x, at.y};
}

// ----- Get more cards -----

void GetMoreCardsBtn::Describe(engine::ComponentDescription<GetMoreCardsBtn>& description) {
    using V = GetMoreCardsBtn;
    description.Required("_btn", &V::_btn).Field("_btnText", &V::_btnText);
}

void GetMoreCardsBtn::Init(engine::Ref<CollectiblesController> controller, const AlbumPtr& album) {
    _controller = std::move(controller);
    // Removed before the early return below, so a button hidden by a later Init keeps no click
    // handler.
    _listeners.Remove();
    const bool shown = AlbumTakesPacks(album.get());
    GetNode()->SetActive(shown);
    if (!shown)
        return;
    _listeners.Add(_btn->clicked, [this] { OnGetMoreCardsButtonClicked(); });
    if (auto controller = _controller.Lock())
        controller->SetLocalText("GET MORE CARDS", _btnText);
}

void GetMoreCardsBtn::OnGetMoreCardsButtonClicked() {
    if (auto controller = _controller.Lock())
        controller->OpenPOCashier();
    // The press is reported even when the controller has gone and no cashier was opened.
    if (Bg::HasC())
        Bg::C().ReportEvent(EVENT_PRESSED);
}

} // namespace zuviva

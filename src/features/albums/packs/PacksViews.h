#pragma once

#include "economy/goods/views/IGoodsView.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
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
class RectTransform;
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
class CollectiblesPacksView;
class CollectiblesView;
class CounterIndicationView;

/// Whether an album still takes packs and jokers: it exists, has not ended and was not reactivated.
bool AlbumTakesPacks(const CollectiblesAlbumModel* album);

/// Where the cards of a pack of `total` land around the middle of their container: rows of at most five from the
/// top, each filled from the right, a short last row centred.
std::vector<glm::vec2> GetCardPositions(int total);

/// A card drawn from a pack, found in its album.
struct DrawnCard {
    CollectiblesDrawingData data;
    std::shared_ptr<CollectiblesCardModel> card;
    /// The set's art number, from 0.
    int setIndex = 0;
};

/// The drawn cards that the album holds, in their order; a card it does not hold is left out.
std::vector<DrawnCard> FindDrawnCards(const CollectiblesAlbumModel* album,
                                      const std::vector<CollectiblesDrawingData>& drawings);

/// The number on a pack's badge: the count, or "99+" past 99.
std::string PackCountText(int count);

/// One pack of the inventory: a rarity's picture, how many the album holds, and the motions of its opening.
class CollectiblesPackItemView final : public AlbumInventoryItem {
public:
    /// The special kinds of pack, each with the logo it shows while it opens.
    enum class State : std::int32_t { Normal = 0, CardBoom = 1, RarityMania = 2, AceBoost = 3 };

    static void Describe(engine::ComponentDescription<CollectiblesPackItemView>& description);

    void UpdateView(int rarity, int count, engine::Ref<CollectiblesPacksView> parentView);
    void SetInteractable(bool interactable);
    void Glow();
    void Pulse();
    void FadeOut();
    void FadeOutIndicator();
    void ActivateSpecialState(bool isActive, State state);
    /// Back to where and how it stood before its opening.
    void Reset();
    void SetTrailActive(bool active);
    void OnClick() override;

    int rarity() const { return _rarity; }

private:
    engine::Ref<engine::ui::Image> _packImage;
    engine::Ref<engine::ui::Text> _indicatorTxt;
    engine::Ref<engine::Node> _indicator;
    engine::Ref<engine::Node> _cardBoomLogo;
    engine::Ref<engine::Node> _rarityManiaLogo;
    engine::Ref<engine::Node> _aceBoostLogo;
    engine::Ref<engine::Node> _sparks;
    engine::Ref<engine::Node> _trail;

    int _rarity = 0;
    engine::Ref<CollectiblesPacksView> _parentView;
};

/// The packs inventory of the album screen: one pack per rarity with the album's count, and the opening of a pack:
/// it glows, flies aside, deals its cards into a grid, and the cards fly to their sets' tiles or, when they are
/// duplicates, to the gifts button.
class CollectiblesPacksView final : public engine::Component {
public:
    static constexpr int RARITIES = 6;

    static void Describe(engine::ComponentDescription<CollectiblesPacksView>& description);

    /// Runs before the screen first shows; the screen hands over the opening's results from then on.
    void Init(engine::Ref<CollectiblesView> parentView, engine::Ref<CollectiblesController> controller);
    void UpdatePacksView();
    void ResetView();
    void OpenPack(int rarity, engine::Ref<CollectiblesPackItemView> selectedPack);
    void PlayOpenPackSequence(std::shared_ptr<const CollectiblesOpenPackModel> openPack);
    /// The pack the album tutorial singles out: that of the album's first pack, or none.
    engine::Ref<CollectiblesPackItemView> TryGetActivePackItemForFTUE() const;
    void OnBackButtonClicked();
    void OnCloseBtnClick();

    bool isOpening() const { return _isOpening; }
    const engine::Ref<CollectiblesPackItemView>& selectedPack() const { return _selectedPack; }
    const engine::Ref<CollectiblesView>& parentView() const { return _parentView; }
    const engine::Ref<engine::ui::Button>& closeBtn() const { return _closeBtn; }
    const std::vector<engine::Ref<CollectiblesPackItemView>>& packViews() const { return _packViews; }
    /// The picture of a rarity's pack, with packs or without.
    std::string PackSprite(int rarity, bool hasPacks) const;

    engine::Event<> onPackOpenStart;
    engine::Event<> onPackOpenComplete;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Dealt {
        engine::Ref<CollectiblesCardItemView> view;
        CollectiblesDrawingData card;
    };

    engine::Task<> OpenPackSequence(std::shared_ptr<const CollectiblesOpenPackModel> openPack,
                                    engine::CancellationToken token);
    engine::Task<> FlyCardToPlace(engine::Ref<engine::Node> card, glm::vec3 target, float delay);
    glm::vec3 CardTarget(const CollectiblesDrawingData& card) const;
    void CollectPackViews();
    void ClearCards();
    AlbumPtr Album() const;

    glm::vec2 _openingPosition{-707, 0};
    float _openingRotationZ = 6;
    engine::Ref<engine::Node> _packs;
    std::string _cardTemplate;
    std::string _packSprites;
    engine::Ref<engine::Node> _cardsContainer;
    engine::Ref<engine::ui::Text> _cardsCounter;
    engine::Ref<engine::Node> _cardsCounterContainer;
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::Node> _giftBtnView;
    engine::Ref<engine::ui::Text> _giftStarsText;
    float _glowDuration = 1;
    float _packFlySpeed = 0.4f;
    float _beforePopWaitDuration = 0.5f;
    float _cardFlyDuration = 0.7f;
    float _pulseDelay = 0.5f;
    float _afterPopWaitDuration = 0.5f;
    float _cardFlyToIconDuration = 0.8f;
    float _cardFlyMaxRandom = 0.25f;

    std::vector<engine::Ref<CollectiblesPackItemView>> _packViews;
    engine::Ref<CollectiblesPackItemView> _selectedPack;
    engine::Ref<CollectiblesView> _parentView;
    engine::Ref<CollectiblesController> _controller;
    engine::CancellationSource _sequence;
    engine::CancellationRegistration _sequenceEnd;
    bool _isOpening = false;
    ViewListeners _listeners;
};

/// A packs button: the album page's, which opens the inventory and where won packs land while the album shows.
class CollectiblesPacksBtnView final : public engine::Component, public IPacksFlyTarget {
public:
    static void Describe(engine::ComponentDescription<CollectiblesPacksBtnView>& description);

    void Init(engine::Ref<CollectiblesView> parentView, engine::Ref<CollectiblesController> controller, AlbumPtr album,
              bool isGiftView);
    void TrySetGiftViewPackButton(bool isGiftView);
    void UpdateView();
    bool CheckIfActive();
    void UpdateIndicatorCount();
    void DisableButton();
    void OpenPacksView();
    glm::vec2 Position() const override;
    bool isGiftView() const { return _isGiftView; }

protected:
    void OnStart() override;

private:
    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<CounterIndicationView> _counterIndicator;
    engine::Ref<engine::Node> _idleGlow;

    engine::Ref<CollectiblesView> _parentView;
    engine::Ref<CollectiblesController> _controller;
    AlbumPtr _albumModel;
    bool _isGiftView = false;
    ViewListeners _listeners;
    ViewListeners _packsListener;
};

/// The button that opens the store for more packs while the album runs.
class GetMoreCardsBtn final : public engine::Component {
public:
    static constexpr const char* EVENT_PRESSED = "Pressed on get more cards";

    static void Describe(engine::ComponentDescription<GetMoreCardsBtn>& description);

    void Init(engine::Ref<CollectiblesController> controller, const AlbumPtr& album);
    void OnGetMoreCardsButtonClicked();

private:
    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<engine::ui::Text> _btnText;
    engine::Ref<CollectiblesController> _controller;
    ViewListeners _listeners;
};

} // namespace zuviva

#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/PackModel.h"
#include "engine/async/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zuviva {

/// One card of an album set.
struct CollectiblesCardModel {
    int id = 0;
    /// Its place in its set, from 0.
    int index = 0;
    std::string cardName;
    int rarity = 0;
    /// Copies held: 0 missing, above 1 duplicates.
    int counter = 0;
    /// Obtained for the first time just now.
    bool isNew = false;
};

/// One set of an album: cards of several rarities and a prize for completing them.
struct CollectiblesSetModel {
    int id = 0;
    /// The number of the set's art, from 0.
    int index = 0;
    std::string setName;
    std::string state;
    std::shared_ptr<IMSGoodsList> prizes = std::make_shared<IMSGoodsList>();
    std::vector<std::shared_ptr<CollectiblesCardModel>> setCards;

    bool isCompleted() const;
    bool isParticipating() const;
    int setCounter() const;
    bool hasNewCard() const;
};

/// A time-limited album season: its sets, stars and gifts, and the player's unopened packs.
class CollectiblesAlbumModel {
public:
    static constexpr std::string_view STATE_ACTIVE = "I";
    static constexpr std::string_view STATE_COMPLETED = "C";
    static constexpr std::string_view STATE_AWARDED = "A";
    static constexpr std::string_view STATE_REACTIVATED = "R";
    static constexpr std::string_view STATE_NOT_PARTICIPATING = "N";

    enum class Difficulty { None = 0, Easy = 1, Medium = 2, Hard = 3 };

    using PackPtr = std::shared_ptr<CollectiblesPackModel>;

    int id = 0;
    std::int64_t startDate = 0;
    std::int64_t endDate = 0;
    std::int64_t previewDate = 0;
    std::int64_t postViewDate = 0;
    std::string albumName;
    /// The lowest is the current album.
    int clientDisplayOrder = 0;
    int clientAsset = 0;
    std::string state;
    std::shared_ptr<IMSGoodsList> goods = std::make_shared<IMSGoodsList>();
    std::vector<std::shared_ptr<CollectiblesSetModel>> sets;
    /// Written directly by every update but the album data, which goes through `SetDisposedStars`.
    int disposedStars = 0;
    int starsThreshold = 0;
    std::int64_t CooldownEndDate = 0;
    int giftLevel = 0;
    int currentGiftPoints = 0;
    int targetGiftPoints = 0;
    std::int64_t maxPrize = 0;
    std::shared_ptr<IMSGoodsList> maxPrizeGoods;
    bool isReactivatable = false;
    int currentCardsNum = 0;
    int totalCardsNum = 0;
    std::string assetBundlePath;
    std::string iconPath;
    std::string albumUnlockDynamicImagePath;
    std::vector<int> CompletedSetsList;
    int numberOfPacks = 0;

    const std::vector<PackPtr>& packs() const { return _packs; }
    std::vector<PackPtr>& MutablePacks() { return _packs; }
    /// Also sets `numberOfPacks` to the count.
    void SetPacks(std::vector<PackPtr> packs);

    void SetDisposedStars(int stars) {
        disposedStars = stars;
        onStarsAmountChanged.Raise();
    }

    int page() const { return _page; }
    /// Ignores the current page and pages outside the sets.
    void SetPage(int page);

    int regularPacksCount() const;
    int jokerPacksCount() const { return static_cast<int>(GetEligibleJokerPacks(-1).size()); }
    /// Unexpired jokers of exactly that rarity, or of any with -1.
    std::vector<PackPtr> GetEligibleJokerPacks(int rarity) const;
    int participatingSets() const;
    /// Seconds; negative after the end.
    std::int64_t timeLeft() const;
    Difficulty difficulty() const;
    /// The name without the difficulty at its end, and the spaces or dashes before it: "Summer Easy" is "Summer".
    /// A name that is nothing but a difficulty stays whole.
    std::string nameWithoutDifficulty() const;
    /// No set is both participating and still open; an album without sets counts as completed.
    bool IsCompleted() const;
    std::pair<int, int> giftsCount() const { return {disposedStars, starsThreshold}; }
    std::int64_t collectedPrizesAmount() const;
    std::int64_t totalPrizesAmount() const;
    PackPtr GetRegularPack(int rarity) const;
    /// The dated joker that expires first, or the first one when none is dated.
    PackPtr GetNearestEndingJoker(int rarity) const;
    PackPtr GetNearestEndingJokerById(int packId) const;
    bool IsActive() const;
    bool inPostView() const;
    /// Some open, participating set misses a card of at most that rarity.
    bool CanUseJoker(int rarity) const;
    void CallOnPacksAmountChanged() { onPacksAmountChanged.Raise(); }

    // What the mini-game button shows of an album.
    int currencyAmount() const { return disposedStars; }
    int indicatorCount() const { return disposedStars >= starsThreshold ? 1 : 0; }
    bool CheckIfActive() const;
    bool IsInCoolDown() const;

    engine::Event<std::shared_ptr<CollectiblesSetModel>> onAlbumPageChange;
    engine::Event<> onPacksAmountChanged;
    engine::Event<> onStarsAmountChanged;

private:
    std::vector<PackPtr> _packs;
    int _page = 0;
};

using AlbumPtr = std::shared_ptr<CollectiblesAlbumModel>;

/// The album that the last album data named, as the model root keeps it (`Bg::M().Get<HeldAlbum>()`): none until that
/// data arrives.
struct HeldAlbum {
    AlbumPtr album;
};

/// The state of one set after a pack was opened.
struct CollectiblesSetState {
    int setId = 0;
    std::string setState;
};

/// One card drawn from a pack.
struct CollectiblesDrawingData {
    int cardId = 0;
    int setId = 0;
    bool isNew = false;
    /// One of the pack's bonus cards.
    bool isCardBoom = false;
};

/// The result of opening one pack.
struct CollectiblesOpenPackModel : CollectiblesPackModel {
    enum class Status { Ok = 0, AlbumNA = 1, PackNA = 2, AlbumUserDateNA = 3, PackUserDataNA = 4, UnpackConfigNA = 5 };
    Status status = Status::Ok;
    int disposedStars = 0;
    std::vector<CollectiblesDrawingData> collectiblesDrawingsData;
    /// By set id, ascending.
    std::vector<CollectiblesSetState> setStates;
    std::string albumState;
};

/// The result of spending a joker on a card or on stars.
struct CollectiblesUsedJokerModel : CollectiblesPackModel {
    int status = 0;
    /// -1 when the joker became stars.
    int cardId = -1;
    int currentCardCount = 0;
    int totalCardCount = 0;
    /// -1 when a card was taken.
    int totalStarsCount = -1;
    int deltaStarsCount = -1;

    std::string_view statusMessage() const;
};

/// One pack-drop rule of the lobby: which tables award which packs.
struct CollectiblesConfigModel {
    enum class SpecialPackType { None = 0, Guarantee = 1, RarityMania = 2, CardBoom = 3, JokerRush = 4, AceBoost = 5 };

    std::int64_t minBet = 0;
    std::int64_t maxBet = 0;
    /// A first id of -1 means every table.
    std::vector<int> tableList;
    std::vector<int> maxRarity;
    /// In percent; 100 or more guarantees a pack.
    float chanceToWin = 0;
    bool isCardBoom = false;
    bool isRarityMania = false;
    bool isAceBoost = false;
    std::vector<int> jokersMaxRarity;

    bool isJokerRush() const { return !jokersMaxRarity.empty(); }
    bool guarantee() const { return chanceToWin >= 100; }
    bool hasPacks(bool hasCurrentAlbum) const {
        return hasCurrentAlbum && (!maxRarity.empty() || !jokersMaxRarity.empty());
    }
    SpecialPackType GetSpecialPackType() const;
};

/// The result of opening a gift; none stands for a failed opening.
struct GiftModel {
    int albumId = 0;
    std::shared_ptr<IMSGoodsList> receivedGoods;
    std::vector<std::shared_ptr<IMSGoodsList>> remainingGoods;
    int disposedStars = 0;
    int starsThreshold = 0;
    std::int64_t cooldownEndDate = 0;
    int giftLevel = 0;
    int currentGiftPoints = 0;
    int targetGiftPoints = 0;
    std::int64_t maxPrize = 0;
    std::int64_t coinBalanceAfter = 0;
};

/// Every album the app knows, the lobby's pack-drop rules and the albums offered for reactivation.
class CollectiblesModel {
public:
    std::vector<AlbumPtr> albums;

    AlbumPtr GetAlbum(int albumId) const;
    /// The album of the lowest display order, remembered once found.
    AlbumPtr GetCurrentAlbum();

    const std::vector<CollectiblesConfigModel>& lobbyConfigs() const { return _lobbyConfigs; }
    void SetLobbyConfigs(std::vector<CollectiblesConfigModel> configs) {
        _lobbyConfigs = std::move(configs);
        onLobbyConfigsUpdate.Raise();
    }
    const std::vector<AlbumPtr>& reactivatedAlbums() const { return _reactivatedAlbums; }
    void SetReactivatedAlbums(std::vector<AlbumPtr> albums) {
        _reactivatedAlbums = std::move(albums);
        onReactivatedAlbumsUpdate.Raise();
    }

    std::int64_t reactivatedAlbumsMinEndDate = 0;
    int reactivatedAlbumsMinDaysDelta = 0;
    bool showReactivationFtue = false;

    engine::Event<> onLobbyConfigsUpdate;
    engine::Event<> onReactivatedAlbumsUpdate;

private:
    AlbumPtr _currentAlbum;
    std::vector<CollectiblesConfigModel> _lobbyConfigs;
    std::vector<AlbumPtr> _reactivatedAlbums;
};

} // namespace zuviva

/*
 * Decodes the album messages into models, reading each field by its position in the message or in
 * a nested block. ApplyAlbumData merges into the album list it is handed, reusing albums, sets and
 * cards with a known id, while the other readers build new objects and leave it to the caller to
 * store them. A refusal by the server comes back as a null pointer or as a result carrying its
 * status, whereas an item of the wrong kind in a checked list throws. Items that may be missing
 * are tested for presence or length before they are read.
 */
#include "features/albums/comms/AlbumMessages.h"

#include "comms/codec/MessageReadExtensions.h"
#include "comms/models/parsing/BgModelParser.h"
#include "engine/log/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zuviva::album_messages {
namespace Read = MessageReadExtensions;

namespace {

// Compared with item 0 of an album-data reply; any other value there lets the reading go on.
constexpr int STATUS_NOT_APPLICABLE = 1;
// The product, 86,400, is computed as an int and fits before it is widened.
constexpr std::int64_t SECONDS_PER_DAY = 24 * 60 * 60;
/// The album's page lays out its sets' tiles three by two, and a set's page its cards in one row of five; the views
/// are made one for each set and card, so an album of more is refused before any of it is read.
constexpr int MAX_SETS = 6;
constexpr int MAX_CARDS_PER_SET = 5;

int Size(const ParamList& list) {
    return static_cast<int>(list.size());
}

/// The blocks of a list block; an empty plain item (a list written as "{}") is no entry, any other plain item fails.
std::vector<const CompositeParam*> Blocks(const CompositeParam& list, std::string_view what) {
    // The pointers are borrowed from the list, so they are valid only as long as the message that
    // owns it.
    std::vector<const CompositeParam*> blocks;
    for (const auto& child : list.Params()) {
        if (const auto* block = dynamic_cast<const CompositeParam*>(child.get()))
            blocks.push_back(block);
        else if (!Read::IsEmpty(child))
            throw ParamKindError(std::string(what) + " is not a block");
    }
    return blocks;
}

/// An optional item: absent or empty reads as the fallback.
int OptionalInt(const CompositeParam& block, int index, int fallback = 0) {
    return Read::TryGetInt(block, index, fallback);
}
// Any number other than 0 counts as set, negative ones included.
bool OptionalFlag(const CompositeParam& block, int index) {
    return Read::TryGetInt(block, index, 0) != 0;
}
std::int64_t OptionalLong(const CompositeParam& block, int index) {
    // Presence is tested first, so that the emptiness test is not made on an index outside the
    // list.
    if (!Read::ContainsIndex(block.Params(), index) || Read::IsEmpty(block, index))
        return 0;
    return Read::GetLong(block, index);
}

/// The goods of a block item, or an empty list for a plain one.
std::shared_ptr<IMSGoodsList> GoodsOrEmpty(const ParamList& list, int index) {
    // An absent or plain item gives a new empty list instead of null, so that callers can ask for
    // its coin value without a test.
    if (Read::ContainsIndex(list, index) && Read::IsComp(list, index))
        return BgModelParser::ParseGoodsListJavaServer(Read::GetComp(list, index));
    return std::make_shared<IMSGoodsList>();
}

/// The three paths: the bundle first in child 0, the icon and the unlock picture in child 1.
void ReadPaths(const CompositeParam& paths, CollectiblesAlbumModel& album) {
    // The two children are independent: one that is no block leaves its paths as they were, while
    // a block without a usable first item sets that path to an empty string.
    if (Read::IsComp(paths, 0))
        album.assetBundlePath = Read::TryGetString(Read::GetComp(paths, 0), 0, std::string{});
    if (Read::IsComp(paths, 1)) {
        const auto& icons = Read::GetComp(paths, 1);
        album.iconPath = Read::TryGetString(icons, 0, std::string{});
        // The unlock picture is optional; an icon block with one item clears it.
        album.albumUnlockDynamicImagePath = Size(icons.Params()) >= 2 ? Read::GetString(icons, 1) : std::string{};
    }
}

/// Refuses a sets block of more sets, or a set of more cards, than the album's pages show.
void CheckSetCounts(const CompositeParam& sets) {
    // Counts blocks only, so empty plain entries do not add to the total: 6 sets pass and 7 throw.
    // A non-empty plain entry throws here as well, through Blocks.
    const auto each = Blocks(sets, "A set of an album");
    if (static_cast<int>(each.size()) > MAX_SETS)
        throw MessageReadError(fmt::format("An album of {} sets; at most {} are shown", each.size(), MAX_SETS));
    // A set whose item 4 is absent or plain is passed over, as there are no cards to count.
    for (const auto* set : each)
        if (Read::ContainsIndex(set->Params(), 4) && Read::IsComp(*set, 4))
            if (const auto cards = Blocks(Read::GetComp(*set, 4), "A card of an album set").size();
                static_cast<int>(cards) > MAX_CARDS_PER_SET)
                throw MessageReadError(
                    fmt::format("An album set of {} cards; at most {} are shown", cards, MAX_CARDS_PER_SET));
}

// Cards are matched by id and updated in place, so code that already holds a card sees its new
// values. Cards the message does not name stay in the set.
void ReadCards(const CompositeParam& cards, CollectiblesSetModel& set) {
    for (const auto* card : Blocks(cards, "A card of an album set")) {
        const int id = Read::GetInt(*card, 0);
        auto found = std::ranges::find_if(set.setCards, [id](const auto& existing) { return existing->id == id; });
        std::shared_ptr<CollectiblesCardModel> model;
        if (found != set.setCards.end()) {
            model = *found;
        } else {
            model = std::make_shared<CollectiblesCardModel>();
            // Taken before the card is appended, so the first card gets 0 and the third gets 2. A
            // known card keeps the index it got when it was added.
            model->index = static_cast<int>(set.setCards.size());
            set.setCards.push_back(model);
        }
        model->id = id;
        model->cardName = Read::GetString(*card, 1);
        model->rarity = Read::GetInt(*card, 2);
        // The server's count replaces the old one and is not added to it.
        model->counter = Read::GetInt(*card, 3);
    }
}

// Merges by id as ReadCards does: a known set keeps its object and its place in the album, a new
// one goes to the end, and sets the message leaves out remain. The order of album.sets is thus the
// order of arrival, whatever the index field says.
void ReadSets(const CompositeParam& sets, CollectiblesAlbumModel& album) {
    for (const auto* set : Blocks(sets, "A set of an album")) {
        const auto& block = *set;
        const int id = Read::GetInt(block, 0);
        auto found = std::ranges::find_if(album.sets, [id](const auto& existing) { return existing->id == id; });
        std::shared_ptr<CollectiblesSetModel> model;
        if (found != album.sets.end()) {
            model = *found;
        } else {
            model = std::make_shared<CollectiblesSetModel>();
            album.sets.push_back(model);
        }
        model->id = id;
        model->setName = Read::GetString(block, 1);
        model->state = Read::GetString(block, 2);
        // The message counts from 1 and the model from 0, so 1 is stored as 0 and 6 as 5.
        model->index = Read::GetInt(block, 6) - 1;
        model->prizes = GoodsOrEmpty(block.Params(), 3);
        ReadCards(Read::GetComp(block, 4), *model);
        // Must follow the reading of the state, which it corrects. With the flag at 1,
        // STATE_AWARDED becomes STATE_NOT_PARTICIPATING; a set in any other state keeps it.
        if (OptionalFlag(block, 5) && model->state == CollectiblesAlbumModel::STATE_AWARDED)
            model->state = CollectiblesAlbumModel::STATE_NOT_PARTICIPATING;
    }
}

// The items read through the optional helpers fall back to 0 or false, so a short block still
// gives a pack.
std::shared_ptr<CollectiblesPackModel> ReadPack(const CompositeParam& block) {
    auto pack = std::make_shared<CollectiblesPackModel>();
    pack->PackId = OptionalInt(block, 0);
    pack->MaxRarity = OptionalInt(block, 1);
    pack->NumberOfBonusCards = OptionalInt(block, 3);
    pack->RarityManiaBonus = OptionalInt(block, 4);
    pack->IsJoker = OptionalFlag(block, 5);
    pack->endDate = OptionalLong(block, 6);
    // Item 7 exists only in blocks of at least eight items; a shorter one means no boost.
    pack->isAceBoost = Size(block.Params()) >= 8 && OptionalFlag(block, 7);
    return pack;
}

std::vector<CollectiblesAlbumModel::PackPtr> ReadPacks(const CompositeParam& packs) {
    std::vector<CollectiblesAlbumModel::PackPtr> list;
    // A list holding nothing but empty entries means no packs, and the result is then empty.
    const bool anyFull =
        std::ranges::any_of(packs.Params(), [](const ParamPtr& child) { return !Read::IsEmpty(child); });
    if (!anyFull)
        return list;
    // Plain entries are skipped without an error, unlike in Blocks, and the packs keep the order
    // of the message.
    for (const auto& child : packs.Params())
        if (const auto* block = dynamic_cast<const CompositeParam*>(child.get()))
            list.push_back(ReadPack(*block));
    return list;
}

// An absent or plain item reads as no numbers at all.
std::vector<int> IntsOf(const ParamList& list, int index) {
    if (Read::ContainsIndex(list, index) && Read::IsComp(list, index))
        return Read::ToIntList(Read::GetComp(list, index));
    return {};
}

} // namespace

// Makes new albums on every call and compares them with none that exist. A message without a block
// at item 0 gives an empty list, and entries that are not blocks are skipped.
std::vector<AlbumPtr> ReadAlbumList(const MMessage& message) {
    std::vector<AlbumPtr> albums;
    if (!Read::ContainsIndex(message.Params(), 0) || !Read::IsComp(message, 0))
        return albums;
    for (const auto& child : Read::GetComp(message, 0).Params()) {
        const auto* block = dynamic_cast<const CompositeParam*>(child.get());
        if (!block)
            continue;
        auto album = std::make_shared<CollectiblesAlbumModel>();
        album->id = Read::GetInt(*block, 0);
        album->startDate = Read::GetLong(*block, 1);
        album->endDate = Read::GetLong(*block, 2);
        album->previewDate = Read::GetLong(*block, 3);
        album->postViewDate = Read::GetLong(*block, 4);
        album->albumName = Read::GetString(*block, 5);
        album->state = Read::GetString(*block, 6);
        album->clientDisplayOrder = Read::GetInt(*block, 7);
        album->clientAsset = Read::GetInt(*block, 8);
        album->numberOfPacks = Read::GetInt(*block, 9);
        album->currentCardsNum = Read::GetInt(*block, 10);
        album->totalCardsNum = Read::GetInt(*block, 11);
        if (Read::IsComp(*block, 12))
            ReadPaths(Read::GetComp(*block, 12), *album);
        albums.push_back(std::move(album));
    }
    return albums;
}

// Returns the album it updated, which is also in the list, or null when the server calls the album
// not applicable; in that case the list is unchanged.
AlbumPtr ApplyAlbumData(const MMessage& message, std::vector<AlbumPtr>& albums) {
    const ParamList& items = message.Params();
    if (Read::GetInt(message, 0) == STATUS_NOT_APPLICABLE) {
        engine::LogError("Album is not applicable. id: {}", Read::TryGetString(message, 1));
        return nullptr;
    }
    const int id = Read::GetInt(message, 1);
    // Checked before the album is touched, so that a refused message leaves the album as it was.
    if (Read::ContainsIndex(items, 11) && Read::IsComp(message, 11))
        CheckSetCounts(Read::GetComp(message, 11));
    // The list may hold null entries, so each pointer is tested before its id is read.
    auto found = std::ranges::find_if(albums, [id](const AlbumPtr& album) { return album && album->id == id; });
    AlbumPtr album;
    if (found != albums.end()) {
        // The same object is updated, so everyone who shares this album sees the new values.
        album = *found;
    } else {
        album = std::make_shared<CollectiblesAlbumModel>();
        albums.push_back(album);
    }
    album->id = id;
    album->startDate = Read::GetLong(message, 2);
    album->endDate = Read::GetLong(message, 3);
    album->previewDate = Read::GetLong(message, 4);
    album->postViewDate = Read::GetLong(message, 5);
    album->albumName = Read::GetString(message, 6);
    album->state = Read::GetString(message, 7);
    album->clientDisplayOrder = Read::GetInt(message, 8);
    album->clientAsset = Read::GetInt(message, 9);
    album->SetDisposedStars(Read::GetInt(message, 13));
    album->starsThreshold = Read::GetInt(message, 14);
    album->CooldownEndDate = Read::GetLong(message, 15);
    album->giftLevel = Read::GetInt(message, 16);
    album->currentGiftPoints = Read::GetInt(message, 17);
    album->targetGiftPoints = Read::GetInt(message, 18);
    album->maxPrize = Read::GetLong(message, 19);
    if (Read::ContainsIndex(items, 23) && !Read::IsEmpty(items, 23) && Read::IsComp(message, 23))
        ReadPaths(Read::GetComp(message, 23), *album);
    if (Read::IsComp(message, 20))
        album->maxPrizeGoods = BgModelParser::ParseGoodsListJavaServer(Read::GetComp(message, 20));
    // Item 21 is read only from messages of at least 22 items; with a shorter one the album keeps
    // the flag it had.
    if (Size(items) > 21)
        album->isReactivatable = Read::GetBool(message, 21);
    if (Read::IsComp(message, 10))
        album->goods = BgModelParser::ParseGoodsListJavaServer(Read::GetComp(message, 10));
    // The sets are merged into those present, whereas the packs below are handed over as a whole
    // new list. In both cases a plain item leaves the album's former content alone.
    if (Read::IsComp(message, 11))
        ReadSets(Read::GetComp(message, 11), *album);
    if (Read::IsComp(message, 12))
        album->SetPacks(ReadPacks(Read::GetComp(message, 12)));
    return album;
}

std::vector<CollectiblesConfigModel> ReadLobbyConfigs(const MMessage& message) {
    std::vector<CollectiblesConfigModel> configs;
    for (const auto& child : Read::GetComp(message, 0).Params()) {
        const auto* block = dynamic_cast<const CompositeParam*>(child.get());
        // Plain and empty entries are skipped, so the result can hold fewer rules than the message
        // has entries.
        if (!block || Read::IsEmpty(child))
            continue;
        const ParamList& items = block->Params();
        CollectiblesConfigModel config;
        config.minBet = Read::GetLong(*block, 0);
        config.maxBet = Read::GetLong(*block, 1);
        // The tables come as a block of ids or as the plain text "-1", which is kept as a list
        // holding just -1. Any other plain text leaves the default list.
        if (Read::IsComp(*block, 2))
            config.tableList = Read::ToIntList(Read::GetComp(*block, 2));
        else if (Read::TryGetString(*block, 2, std::string{}) == "-1")
            config.tableList = {-1};
        config.maxRarity = IntsOf(items, 3);
        config.chanceToWin = static_cast<float>(Read::GetInt(*block, 4));
        config.isCardBoom = Read::GetBool(*block, 5);
        config.isRarityMania = Read::GetBool(*block, 6);
        config.jokersMaxRarity = IntsOf(items, 7);
        // The length is tested first, because item 8 is missing from blocks of eight items or
        // fewer.
        config.isAceBoost = Size(items) > 8 && Read::GetBool(*block, 8);
        configs.push_back(std::move(config));
    }
    return configs;
}

// The ids, album state and stars are read only when the status is Ok; otherwise they keep their
// defaults. Cards and set states are read whatever the status, if their items are blocks.
CollectiblesOpenPackModel ReadOpenPack(const MMessage& message) {
    CollectiblesOpenPackModel pack;
    const ParamList& items = message.Params();
    pack.status = static_cast<CollectiblesOpenPackModel::Status>(Read::GetInt(message, 0));
    if (pack.status == CollectiblesOpenPackModel::Status::Ok) {
        pack.AlbumId = Read::GetInt(message, 1);
        pack.PackId = Read::GetInt(message, 2);
        pack.albumState = Read::GetString(message, 5);
        pack.disposedStars = Read::GetInt(message, 6);
    }
    if (Read::ContainsIndex(items, 3) && Read::IsComp(message, 3))
        for (const auto& child : Read::GetComp(message, 3).Params())
            if (const auto* card = dynamic_cast<const CompositeParam*>(child.get()))
                pack.collectiblesDrawingsData.push_back({.cardId = Read::GetInt(*card, 0),
                                                         .setId = Read::GetInt(*card, 1),
                                                         .isNew = Read::GetBool(*card, 2)});
    if (Read::ContainsIndex(items, 4) && Read::IsComp(message, 4)) {
        for (const auto* set : Blocks(Read::GetComp(message, 4), "A set state"))
            pack.setStates.push_back({.setId = Read::GetInt(*set, 0), .setState = Read::GetString(*set, 1)});
        // Ascending set ids; equal ids keep the server's order.
        auto& states = pack.setStates;
        // An insertion sort by neighbour swaps: ids 3, 1, 2 become 1, 3, 2 and then 1, 2, 3. The
        // comparison has to stay strict, since swapping equal ids would change their order.
        for (std::size_t i = 1; i < states.size(); ++i)
            for (std::size_t j = i; j > 0 && states[j - 1].setId > states[j].setId; --j)
                std::swap(states[j - 1], states[j]);
    }
    return pack;
}

// Item 0 names the winner. A pack won by another player gives null, which the caller takes as
// nothing to show.
std::shared_ptr<CollectiblesPackModel> ReadAwardedPack(const MMessage& message, std::int64_t userId) {
    if (Read::GetLong(message, 0) != userId)
        return nullptr;
    const ParamList& items = message.Params();
    // Absent and empty items both read as 0, and the presence test has to come first.
    const auto optional = [&](int index) {
        return Read::ContainsIndex(items, index) && !Read::IsEmpty(items, index) ? Read::GetInt(message, index) : 0;
    };
    auto pack = std::make_shared<CollectiblesPackModel>();
    pack->AlbumId = Read::GetInt(message, 2);
    pack->PackId = Read::GetInt(message, 3);
    pack->MaxRarity = optional(4);
    pack->NumCardInPack = Read::GetInt(message, 5);
    pack->NumberOfBonusCards = optional(6);
    pack->RarityManiaBonus = optional(7);
    pack->IsJoker = optional(8) != 0;
    // Item 9 needs a message of at least ten items; a shorter one means no boost.
    pack->isAceBoost = Size(items) >= 10 && Read::GetBool(message, 9);
    return pack;
}

// Expects a status other than 0, since the default text also covers 0 and every unlisted number.
std::string_view GiftErrorText(int status) {
    switch (status) {
    case 1:
        return "Collectible album does not exist";
    case 2:
        return "Collectible album user data does not exist";
    case 3:
        return "Stars threshold not met";
    case 4:
        return "Collectible duplication configuration not found";
    case 5:
        return "Cooldown interval has not elapsed";
    default:
        return "Infra s2s failure";
    }
}

// Any status but 0 is logged and gives null. On success receivedGoods is filled only if item 2 is
// a block, so callers test the goods as well as the gift.
std::shared_ptr<GiftModel> ReadGift(const MMessage& message) {
    const int status = Read::GetInt(message, 0);
    if (status != 0) {
        engine::LogError("{}", GiftErrorText(status));
        return nullptr;
    }
    auto gift = std::make_shared<GiftModel>();
    gift->albumId = Read::GetInt(message, 1);
    if (Read::IsComp(message, 2))
        gift->receivedGoods = BgModelParser::ParseGoodsListJavaServer(Read::GetComp(message, 2));
    if (Read::IsComp(message, 3))
        gift->remainingGoods = BgModelParser::ParseListOfGoodsListJavaServer(Read::GetComp(message, 3));
    gift->disposedStars = Read::GetInt(message, 4);
    gift->starsThreshold = Read::GetInt(message, 5);
    gift->cooldownEndDate = Read::GetLong(message, 6);
    gift->giftLevel = Read::GetInt(message, 7);
    gift->currentGiftPoints = Read::GetInt(message, 8);
    gift->targetGiftPoints = Read::GetInt(message, 9);
    gift->maxPrize = Read::GetLong(message, 10);
    gift->coinBalanceAfter = Read::GetLong(message, 11);
    return gift;
}

CollectiblesUsedJokerModel ReadUsedJoker(const MMessage& message) {
    CollectiblesUsedJokerModel joker;
    joker.status = Read::GetInt(message, 0);
    if (joker.status != 0) {
        // A refusal names no card; the selection view reads 0 as "no card" and -1 as stars.
        joker.cardId = 0;
        return joker;
    }
    joker.AlbumId = Read::GetInt(message, 1);
    joker.PackId = Read::GetInt(message, 2);
    joker.cardId = Read::GetInt(message, 3);
    joker.currentCardCount = Read::GetInt(message, 6);
    joker.totalCardCount = Read::GetInt(message, 7);
    // A cardId of -1 means the joker was turned into stars, and only then are items 8 and 9 read.
    // For a real card both star fields become -1, which keeps "no stars involved" apart from a
    // count of 0.
    if (joker.cardId == -1) {
        joker.totalStarsCount = Read::GetInt(message, 8);
        joker.deltaStarsCount = Read::GetInt(message, 9);
    } else {
        joker.totalStarsCount = -1;
        joker.deltaStarsCount = -1;
    }
    return joker;
}

// Rounds to the nearest day; under the default rounding mode a half goes to the even number.
// 129,600 seconds are 1.5 days and give 2, and 216,000 seconds are 2.5 days and also give 2. The
// result is negative when the second time is the earlier one.
int RoundedDaysBetween(std::int64_t fromSeconds, std::int64_t toSeconds) {
    const double days = static_cast<double>(toSeconds - fromSeconds) / static_cast<double>(SECONDS_PER_DAY);
    return static_cast<int>(std::nearbyint(days));
}

ReactivationOffer ReadReactivationOffer(const MMessage& message, const CollectiblesAlbumModel* reactivating) {
    ReactivationOffer offer;
    offer.status = Read::GetInt(message, 0);
    if (offer.status != 0) {
        engine::LogError("REACTIVATION ALBUMS DATA ERROR - {}", offer.status);
        return offer;
    }
    offer.albumId = Read::GetInt(message, 1);
    // Both minimums start at the largest value, so the first candidate replaces them. They keep it
    // when there are no candidates, so check the candidates before using them.
    offer.minDaysDelta = std::numeric_limits<int>::max();
    offer.minEndDate = std::numeric_limits<std::int64_t>::max();
    if (!Read::IsFullComp(message, 2))
        return offer;
    for (const auto* candidateBlock : Blocks(Read::GetComp(message, 2), "A reactivation candidate")) {
        const auto& block = *candidateBlock;
        auto candidate = std::make_shared<CollectiblesAlbumModel>();
        candidate->id = Read::GetInt(block, 0);
        const std::int64_t endDate = Read::GetLong(block, 2);
        offer.minEndDate = std::min(offer.minEndDate, endDate);
        // Measured from the end of the reactivating album: candidates ending 3 and 5 days after it
        // give 3. Without that album the minimum stays at the largest int.
        if (reactivating)
            offer.minDaysDelta = std::min(offer.minDaysDelta, RoundedDaysBetween(reactivating->endDate, endDate));
        candidate->albumName = Read::GetString(block, 3);
        candidate->goods = GoodsOrEmpty(block.Params(), 4);
        if (Read::IsComp(block, 5)) {
            for (const auto* setPtr : Blocks(Read::GetComp(block, 5), "A candidate's set")) {
                const auto& setBlock = *setPtr;
                auto set = std::make_shared<CollectiblesSetModel>();
                set->id = Read::GetInt(setBlock, 0);
                set->prizes = GoodsOrEmpty(setBlock.Params(), 1);
                // A set without coins among its prizes is marked as not participating; one with
                // coins keeps the model's default state.
                if (set->prizes->CoinsValue() == 0)
                    set->state = CollectiblesAlbumModel::STATE_NOT_PARTICIPATING;
                candidate->sets.push_back(std::move(set));
            }
        }
        offer.candidates.push_back(std::move(candidate));
    }
    return offer;
}

// The ids are read leniently and whatever the status, so a refusal that carries only its status
// can still be returned. Callers must look at the status before they use the ids.
ReactivationResult ReadReactivation(const MMessage& message) {
    ReactivationResult result;
    result.status = Read::GetInt(message, 0);
    result.reactivatingAlbumId = Read::TryGetInt(message, 1);
    result.reactivatedAlbumId = Read::TryGetInt(message, 2);
    return result;
}

// Used for the log line of a refused reactivation; an unlisted status gets a general text, so a
// new one cannot break the log.
std::string_view ReactivationStatusText(int status) {
    switch (status) {
    case 0:
        return "Ok";
    case 1:
        return "Reactivated collectible album does not exist";
    case 2:
        return "Reactivated collectible album user data does not exist";
    case 3:
        return "Reactivated collectible album user data is not awarded";
    case 4:
        return "Reactivating collectible album does not exist";
    case 5:
        return "Reactivating collectible album no longer passes filters";
    default:
        return "unknown error";
    }
}

} // namespace zuviva::album_messages

/*
 * Answers questions about albums, sets, packs and pack-drop rules from plain stored data: whether
 * an album runs, what is completed, what prizes add up to and which pack to use next. Time answers
 * compare stored dates with the current UTC second, so they can change between two calls without
 * any data changing. Set states are one-letter strings, and the album's completion is worked out
 * from its sets rather than from its own state. Joker lookups first filter the album's packs and
 * then choose by end date. The current album is searched for once and then kept.
 */
#include "features/albums/models/CollectiblesModel.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <string_view>

namespace zuviva {

namespace {

std::int64_t Now() {
    return engine::Time::UtcSeconds();
}

// An awarded set still counts as completed, so "C" and "A" both pass.
bool IsDone(std::string_view state) {
    return state == CollectiblesAlbumModel::STATE_COMPLETED || state == CollectiblesAlbumModel::STATE_AWARDED;
}

// An end date of 0 means the pack does not expire. A dated pack is already expired in the second
// of its end date.
bool IsUnexpired(const CollectiblesPackModel& pack) {
    return pack.endDate == 0 || Now() < pack.endDate;
}

using PackPtr = CollectiblesAlbumModel::PackPtr;

// Picks the earliest dated pack, with undated ones as a fallback. End dates 0, 500, 300 give the
// pack of 300; 0, 0 give the first. Equal dates keep the earlier candidate, and an empty list
// gives null.
template <typename Candidates>
PackPtr NearestEnding(const Candidates& candidates) {
    PackPtr choice;
    for (const auto& pack : candidates) {
        if (!choice)
            choice = pack;
        else if (pack->endDate >= 1 && (choice->endDate == 0 || pack->endDate < choice->endDate))
            choice = pack;
    }
    return choice;
}

} // namespace

bool CollectiblesSetModel::isCompleted() const {
    return IsDone(state);
}

// Any state other than "N" takes part, an empty one included.
bool CollectiblesSetModel::isParticipating() const {
    return state != CollectiblesAlbumModel::STATE_NOT_PARTICIPATING;
}

// Counts different cards held, not copies: counters 0, 1 and 3 give 2.
int CollectiblesSetModel::setCounter() const {
    return static_cast<int>(std::ranges::count_if(setCards, [](const auto& card) { return card->counter > 0; }));
}

bool CollectiblesSetModel::hasNewCard() const {
    return std::ranges::any_of(setCards, [](const auto& card) { return card->isNew; });
}

// Raises no event; listeners hear of the change through `CallOnPacksAmountChanged`. Edits through
// `MutablePacks` leave `numberOfPacks` as it was.
void CollectiblesAlbumModel::SetPacks(std::vector<PackPtr> packs) {
    _packs = std::move(packs);
    numberOfPacks = static_cast<int>(_packs.size());
}

void CollectiblesAlbumModel::SetPage(int page) {
    if (page == _page || page < 0 || page >= static_cast<int>(sets.size()))
        return;
    // Stored before the event, so that a listener reading `page()` sees the new page.
    _page = page;
    onAlbumPageChange.Raise(sets[static_cast<std::size_t>(page)]);
}

int CollectiblesAlbumModel::regularPacksCount() const {
    return static_cast<int>(std::ranges::count_if(_packs, [](const auto& pack) { return !pack->IsJoker; }));
}

// The returned list is a new one, but its packs are shared with the album. Expired jokers are left
// out although they stay in `_packs`, so this count can fall with time alone.
std::vector<PackPtr> CollectiblesAlbumModel::GetEligibleJokerPacks(int rarity) const {
    std::vector<PackPtr> jokers;
    for (const auto& pack : _packs)
        if (pack->IsJoker && IsUnexpired(*pack) && (rarity == -1 || pack->MaxRarity == rarity))
            jokers.push_back(pack);
    return jokers;
}

int CollectiblesAlbumModel::participatingSets() const {
    return static_cast<int>(std::ranges::count_if(sets, [](const auto& set) { return set->isParticipating(); }));
}

std::int64_t CollectiblesAlbumModel::timeLeft() const {
    return endDate - Now();
}

namespace {

struct DifficultyEnding {
    std::string_view word;
    CollectiblesAlbumModel::Difficulty difficulty;
};

// The words are in lower case because the name is lowered before the comparison. None of them ends
// with another, so their order does not matter.
constexpr std::array DifficultyEndings{DifficultyEnding{"easy", CollectiblesAlbumModel::Difficulty::Easy},
                                       DifficultyEnding{"medium", CollectiblesAlbumModel::Difficulty::Medium},
                                       DifficultyEnding{"hard", CollectiblesAlbumModel::Difficulty::Hard}};

/// The ending of the name that gives its difficulty, matched without regard to case; none for an album without one.
const DifficultyEnding* EndingOf(std::string_view albumName) {
    std::string name(albumName);
    // The lambda takes an unsigned char because `std::tolower` is undefined for negative values,
    // which bytes outside ASCII can be.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& ending : DifficultyEndings)
        if (name.ends_with(ending.word))
            return &ending;
    return nullptr;
}

} // namespace

CollectiblesAlbumModel::Difficulty CollectiblesAlbumModel::difficulty() const {
    const auto* ending = EndingOf(albumName);
    return ending ? ending->difficulty : Difficulty::None;
}

// Cuts the ending from the original name, keeping its case. "Summer - Hard" loses 4 characters,
// then the space, dash and space, and gives "Summer".
std::string CollectiblesAlbumModel::nameWithoutDifficulty() const {
    const auto* ending = EndingOf(albumName);
    if (!ending)
        return albumName;
    std::string_view name(albumName);
    // The lowered copy has the same length as the name, so the size of the matched word fits the
    // original too.
    name.remove_suffix(ending->word.size());
    while (!name.empty() && (name.back() == ' ' || name.back() == '-' || name.back() == '_'))
        name.remove_suffix(1);
    return name.empty() ? albumName : std::string(name);
}

// Sets that do not take part cannot hold the album back.
bool CollectiblesAlbumModel::IsCompleted() const {
    return std::ranges::none_of(sets, [](const auto& set) { return set->isParticipating() && !set->isCompleted(); });
}

// Leaves out the album's own prize, so with all sets completed this is still below
// `totalPrizesAmount` by the value of `goods`.
std::int64_t CollectiblesAlbumModel::collectedPrizesAmount() const {
    std::int64_t sum = 0;
    for (const auto& set : sets)
        if (set->isCompleted() && set->prizes)
            sum += set->prizes->CoinsValue();
    return sum;
}

// Counts the prizes of all sets, whether they take part or not.
std::int64_t CollectiblesAlbumModel::totalPrizesAmount() const {
    std::int64_t sum = goods ? goods->CoinsValue() : 0;
    for (const auto& set : sets)
        if (set->prizes)
            sum += set->prizes->CoinsValue();
    return sum;
}

// The first regular pack of exactly that rarity in stored order, or null. Unlike the joker
// lookups, it does not look at the end date.
PackPtr CollectiblesAlbumModel::GetRegularPack(int rarity) const {
    auto found =
        std::ranges::find_if(_packs, [&](const auto& pack) { return !pack->IsJoker && pack->MaxRarity == rarity; });
    return found == _packs.end() ? nullptr : *found;
}

PackPtr CollectiblesAlbumModel::GetNearestEndingJoker(int rarity) const {
    return NearestEnding(GetEligibleJokerPacks(rarity));
}

// Several jokers can share a pack id and differ in end date, so the choice still goes through
// `NearestEnding`.
PackPtr CollectiblesAlbumModel::GetNearestEndingJokerById(int packId) const {
    std::vector<PackPtr> candidates;
    for (const auto& pack : _packs)
        if (pack->IsJoker && IsUnexpired(*pack) && pack->PackId == packId)
            candidates.push_back(pack);
    return NearestEnding(candidates);
}

bool CollectiblesAlbumModel::IsActive() const {
    return Now() < endDate;
}

// The clock is read once, so both comparisons judge the same second. The range starts at
// `endDate`, exactly where `IsActive` stops, so the two never hold together.
bool CollectiblesAlbumModel::inPostView() const {
    const auto now = Now();
    return now >= endDate && now < postViewDate;
}

// A joker of rarity 3 is usable if a card of rarity 2 is missing, but not if only cards of 4 and 5
// are. Completed sets are skipped whatever their counters say.
bool CollectiblesAlbumModel::CanUseJoker(int rarity) const {
    for (const auto& set : sets) {
        if (!set->isParticipating() || set->isCompleted())
            continue;
        for (const auto& card : set->setCards)
            if (card->counter == 0 && card->rarity <= rarity)
                return true;
    }
    return false;
}

// A reactivated album is left out even while its dates would let it through.
bool CollectiblesAlbumModel::CheckIfActive() const {
    return (IsActive() || inPostView()) && state != STATE_REACTIVATED;
}

bool CollectiblesAlbumModel::IsInCoolDown() const {
    return CooldownEndDate - Now() > 0;
}

// The position in the table is the status number, so the order must follow the status values: 5
// gives "Joker has expired", while -1 and 10 give "unknown error". The view points at literals and
// stays valid.
std::string_view CollectiblesUsedJokerModel::statusMessage() const {
    static constexpr std::string_view messages[] = {"OK",
                                                    "Album does not exist",
                                                    "User does not exist",
                                                    "User data was not found",
                                                    "Joker does not exist",
                                                    "Joker has expired",
                                                    "Card not found",
                                                    "Card already exist",
                                                    "Card rarity is too high",
                                                    "Server failure"};
    if (status < 0 || status >= static_cast<int>(std::size(messages)))
        return "unknown error";
    return messages[status];
}

// A rule can have several traits at once, and the first match wins. With a chance of 100 and
// `isCardBoom` set, the result is Guarantee, not CardBoom.
CollectiblesConfigModel::SpecialPackType CollectiblesConfigModel::GetSpecialPackType() const {
    if (isJokerRush())
        return SpecialPackType::JokerRush;
    if (isAceBoost)
        return SpecialPackType::AceBoost;
    if (guarantee())
        return SpecialPackType::Guarantee;
    if (isRarityMania)
        return SpecialPackType::RarityMania;
    if (isCardBoom)
        return SpecialPackType::CardBoom;
    return SpecialPackType::None;
}

// Tolerates null entries in `albums`; gives null for an unknown id.
AlbumPtr CollectiblesModel::GetAlbum(int albumId) const {
    auto found = std::ranges::find_if(albums, [&](const auto& album) { return album && album->id == albumId; });
    return found == albums.end() ? nullptr : *found;
}

// Once found, the album stays the answer even if `albums` or the display orders change later.
// Finding nothing is not remembered, so a call made before the albums arrive does not spoil later
// ones. On equal display orders the earlier album wins.
AlbumPtr CollectiblesModel::GetCurrentAlbum() {
    if (_currentAlbum)
        return _currentAlbum;
    int lowest = std::numeric_limits<int>::max();
    for (const auto& album : albums)
        if (album && album->clientDisplayOrder < lowest) {
            lowest = album->clientDisplayOrder;
            _currentAlbum = album;
        }
    return _currentAlbum;
}

} // namespace zuviva

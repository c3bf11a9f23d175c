#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/match/MatchHost.h"

namespace sandbox {

/// The sandbox's collectible album: one running album of a few sets, the packs and jokers a player holds, and the
/// album messages: the list, data, packs, gifts, jokers and the tables' pack rules. "A1" and "A6" go out after the
/// login reply, since nothing asks for them. From the album's level on, every match at a table brings a pack, and a
/// win at the higher tables sometimes a joker too: they come in the results and then as "A4", followed by the
/// album's data. Once the album is complete and its prize paid it is awarded and offers three older albums, easy,
/// medium and hard, to bring back: the one chosen joins the list as the current album, with empty sets and the stars
/// and packs carried over. What a player collects lives as long as the sandbox runs.
class AlbumService {
public:
    static constexpr int AlbumId = 1;
    /// The level from which albums open, as the configuration's album level says.
    static constexpr int AlbumMinLevel = 8;
    /// A won joker expires this long after it was won.
    static constexpr std::int64_t JokerLifetimeSeconds = 2 * 24 * 60 * 60;

    explicit AlbumService(MatchHost& host);

    bool Handles(const std::string& code) const;
    void OnMessage(Account& account, const Message& message);
    void OnLoggedIn(Account& account);

    /// The prize of a completed set (or of the album for set 0) of the running album that is due and not yet paid,
    /// which it marks as paid; none when the claim is not due or names another album.
    std::vector<std::pair<std::string, std::int64_t>> TakePrize(const Account& account, std::int64_t albumId,
                                                                int setId);
    /// Every card of the running album held once and, with `paid`, every prize paid, so that the album is awarded.
    void CompleteAlbum(const Account& account, bool paid);

    /// The packs a match at a table wins the player, as the results' packs block; kept to be announced once the
    /// results have gone out.
    Item MatchPacks(const Account& account, std::int64_t bet, bool won);
    /// Announces the packs of the last results, one "A4" each, then sends the album's data.
    void SendWonPacks(const Account& account);
    /// Gives a player a joker of that rarity ending `secondsLeft` after the server's now; a joker given with a
    /// negative count has ended already, as the server sees it.
    void GiveJoker(const Account& account, int rarity, std::int64_t secondsLeft);
    /// Takes back every card of the player's album and keeps the packs, as for a player who has opened none yet.
    void ClearCards(const Account& account);
    /// Takes one card of the running album back; its set and the album are due their prizes again once full. False
    /// for a card the album does not have.
    bool TakeCard(const Account& account, int cardId);
    /// Moves the running album's end to `secondsLeft` from now; a negative count has it ended, in its post-view days.
    void SetTimeLeft(const Account& account, std::int64_t secondsLeft);
    /// Adds an unopened pack of that rarity to a player's album; the album's next data shows it.
    void GivePack(const Account& account, int rarity);
    /// A tester's album cheat of "X2" on the running album: 0 and 16 fill it, 2 empties it, 3 and 5 {album, set}
    /// fill or empty a set, 8 {album, stars} adds stars. False for another album or set, or a cheat the sandbox does
    /// not play.
    bool Cheat(const Account& account, int number, const std::vector<std::int64_t>& arguments);
    /// What the account holds of its running album: cards of each id, and packs and jokers by id.
    struct Holdings {
        std::map<int, int> cards;
        std::vector<int> packs;
        std::vector<int> jokers;
    };
    Holdings HoldingsOf(const Account& account);
    /// Adds stars to a player's album, for tests that open a gift.
    void GiveStars(const Account& account, int stars);

    // The same for tests and tools, by the account's id: false, or none, for an unknown account.
    bool CompleteAlbum(std::int64_t accountId, bool paid);
    bool GiveStars(std::int64_t accountId, int stars);
    bool GiveJoker(std::int64_t accountId, int rarity, std::int64_t secondsLeft);
    std::optional<Holdings> HoldingsOf(std::int64_t accountId);
    bool ClearCards(std::int64_t accountId);
    bool TakeCard(std::int64_t accountId, int cardId);
    bool SetTimeLeft(std::int64_t accountId, std::int64_t secondsLeft);

private:
    struct Card {
        int id = 0;
        std::string name;
        int rarity = 1;
        int count = 0;
    };
    struct Set {
        int id = 0;
        std::string name;
        std::int64_t prize = 0;
        std::vector<Card> cards;
        bool paid = false;
        /// Which of the bundle's set pictures, from 1.
        int art = 1;
    };
    struct Progress {
        std::vector<Set> sets;
        struct Pack {
            int id = 0;
            int rarity = 1;
            bool joker = false;
            /// Unix seconds; 0 never expires.
            std::int64_t endDate = 0;

            int cards() const { return rarity >= 3 ? 5 : 3; }
        };
        std::vector<Pack> packs;
        std::vector<Pack> won;
        std::int64_t giftCooldownEnd = 0;
        int giftLevel = 1;
        int nextPackId = 100;
        int stars = 0;
        /// How long the running album has left from any moment, and its post-view days after that.
        std::int64_t endsIn = 20 * 24 * 60 * 60;
        bool albumPaid = false;
        /// The older album brought back, 0 before any. From then on it is the running album: packs, gifts,
        /// jokers and prizes go to it.
        int reactivated = 0;
        std::vector<Set> reactivatedSets;
        bool reactivatedPaid = false;
    };
    struct OlderAlbum {
        int id = 0;
        std::string name;
        std::int64_t prize = 0;
    };
    static const std::vector<OlderAlbum>& OlderAlbums();

    Progress& ProgressOf(const Account& account);
    Message AlbumList(const Account& account);
    Message AlbumData(const Account& account);
    Message LobbyConfig() const;
    Message ReactivatedAlbumData(const Account& account);
    void OfferReactivation(Account& account, const Message& message);
    void Reactivate(Account& account, const Message& message);
    bool Reactivatable(const Progress& progress) const;
    void OpenPack(Account& account, const Message& message);
    void OpenGift(Account& account, const Message& message);
    void UseJoker(Account& account, const Message& message);
    static std::string SetState(const Set& set);
    /// The sets with their cards, and the unopened packs, as the album data carries them.
    static Item SetsItem(const std::vector<Set>& sets);
    static Item PacksItem(const Progress& progress);
    /// The album's art bundle, its icon and its unlock picture.
    static Item PathsItem();
    static bool Completed(const std::vector<Set>& sets);
    static std::string AlbumState(const std::vector<Set>& sets, bool paid);
    /// The album that packs, gifts, jokers and prizes go to: the first one until an older one is brought back.
    static int RunningId(const Progress& progress);
    static std::vector<Set>& RunningSets(Progress& progress);
    static bool& RunningPaid(Progress& progress);
    static std::int64_t RunningPrize(const Progress& progress);
    std::int64_t Seconds() const { return _host.Now() / 1000; }

    MatchHost& _host;
    std::map<std::int64_t, Progress> _progress;
};

} // namespace sandbox

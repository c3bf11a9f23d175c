// The albums' place in the sandbox: their messages, their login step, their cheats, the claims of their prizes,
// their celebration events, the packs a match wins and their announcement once its results are out.

#include <vector>

#include "engine/log/Log.h"
#include "sandbox/ServiceHooks.h"
#include "sandbox/albums/AlbumEvents.h"
#include "sandbox/albums/AlbumService.h"
#include "sandbox/economy/Cashier.h"
#include "sandbox/ims/Zones.h"

namespace sandbox {
namespace {

using engine::Json;

enum Claim { AlbumPrize = 2, SetPrize = 3 };
enum Event { SetsCompletion = 29, AlbumCompletion = 30 };
/// The "X2" cheats of the running album: fill it, empty it, fill or empty a set, add stars, fill it to be awarded.
const std::vector<int> Cheats = {0, 2, 3, 5, 8, 16};

/// The celebration of an album's completed sets (29) or of the whole album (30); none for a request that names no
/// album.
Json CompletionEvents(const Account& account, int eventId, const Json& body) {
    const std::int64_t albumId = body["cAId"].AsLong(-1);
    if (albumId < 0) {
        engine::LogWarning("Sandbox: an album message request for account {} names no album", account.id);
        return Json::Object();
    }
    if (eventId == AlbumCompletion) {
        engine::LogInfo("Sandbox: album {} is complete for account {}", albumId, account.id);
        return ims::AlbumCompletionEvents(albumId);
    }
    std::vector<std::int64_t> sets;
    // The ids come as texts.
    for (const Json& set : body["aSIds"].Items())
        if (const std::int64_t id = set.AsLong(-1); id >= 0)
            sets.push_back(id);
    engine::LogInfo("Sandbox: {} sets of album {} are complete for account {}", sets.size(), albumId, account.id);
    return ims::SetsCompletionEvents(albumId, sets);
}

/// Announces the packs of a match once its results are out.
class PacksAnnouncer final : public MatchWatcher {
public:
    PacksAnnouncer(MatchHost& host, AlbumService& albums) : _host(host), _albums(albums) {}
    void ResultsSent(std::int64_t userId) override {
        if (const Account* account = _host.FindAccount(userId))
            _albums.SendWonPacks(*account);
    }

private:
    MatchHost& _host;
    AlbumService& _albums;
};

} // namespace

std::vector<Switch> AlbumsSwitches() {
    return {};
}

void InstallAlbums(ServiceHooks& hooks) {
    MatchHost& host = hooks.Host();
    AlbumService& albums = hooks.Make<AlbumService>(host);
    hooks.Answer([&albums](const std::string& code) { return albums.Handles(code); },
                 [&albums](Account& account, const Message& message) { albums.OnMessage(account, message); });
    hooks.AfterLogin([&albums](Account& account) { albums.OnLoggedIn(account); });
    hooks.AddCheat(Cheats, [&albums](Account& account, int number, const std::vector<std::int64_t>& arguments) {
        return albums.Cheat(account, number, arguments);
    });
    // An album's or a set's own prize, once, and only when it is due.
    for (const int kind : {AlbumPrize, SetPrize})
        hooks.PayClaims(kind, [&albums, &host, kind](Account& account, const Item& ids) -> std::optional<Item> {
            const int setId = kind == SetPrize ? static_cast<int>(ids[1].Number(-1)) : 0;
            Json prize = Json::Array();
            std::vector<Item> goods;
            for (const auto& [type, quantity] : albums.TakePrize(account, ids[0].Number(-1), setId)) {
                prize.Add(Json::Object({{"gTe", type}, {"quy", quantity}}));
                goods.push_back(Item::Block({type, quantity}));
            }
            if (goods.empty())
                return std::nullopt;
            GrantGoods(account, prize);
            host.SaveAccounts();
            return Item::Block(std::move(goods));
        });
    hooks.AnswerEvents({SetsCompletion, AlbumCompletion}, CompletionEvents);
    // The albums' button in the lobby, which opens the album.
    hooks.AddZones([](LoginZones& login) {
        login.zones.Set(
            "albums",
            ims::Zone("albums",
                      {.location = "L8", .banner = true, .source = "albums/album_zone.png", .action = ims::OpenAlbum}));
        login.banners.Add("albums");
    });
    hooks.WriteBlock(BlockPlace::ResultItem11, [&albums, &host](const BlockFor& whose) {
        const Account* account = host.FindAccount(whose.userId);
        const Table* table = host.FindTable(whose.tableId);
        return account && table ? albums.MatchPacks(*account, table->bet, whose.won) : Item::Block();
    });
    hooks.Watch(hooks.Make<PacksAnnouncer>(host, albums));
    // A pack that another service pays goes into the album unopened.
    hooks.KeepGoods("pack", "", [&albums, &host](std::int64_t accountId, std::int64_t rarity) {
        if (const Account* account = host.FindAccount(accountId)) {
            albums.GivePack(*account, static_cast<int>(rarity));
            host.NoteGoods(accountId, "packs", 1);
        }
    });
}

} // namespace sandbox

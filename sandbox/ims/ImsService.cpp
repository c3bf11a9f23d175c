#include "sandbox/ims/ImsService.h"

#include <charconv>
#include <ranges>

#include <openssl/evp.h>
#include <zlib.h>

#include "engine/log/Log.h"
#include "sandbox/Sandbox.h"
#include "sandbox/economy/Cashier.h"
#include "sandbox/ims/AlbumEvents.h"
#include "sandbox/ims/DefaultEvents.h"

namespace sandbox {
namespace {

enum RequestId {
    Login = 1,
    EndGame = 2,
    InsufficientGems = 25,
    QuestCompletion = 28,
    AlbumSetsCompletion = 29,
    AlbumCompletion = 30,
    BoardGameRolls = 33,
    BoardGameGems = 34
};
// Nothing that a tracking post carries comes near this once unpacked.
constexpr std::size_t MaxTrackingSize = 1 << 20;

std::string FromBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        throw std::runtime_error("the data is not Base64");
    std::string bytes(text.size() / 4 * 3, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0)
        throw std::runtime_error("the data is not Base64");
    // The decoder counts the padding as zero bytes.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

std::string Gunzip(const std::string& packed) {
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw std::runtime_error("cannot start unpacking");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string text;
    char buffer[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        text.append(buffer, sizeof buffer - stream.avail_out);
        if (text.size() > MaxTrackingSize)
            result = Z_MEM_ERROR;
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("the data is not gzip");
    return text;
}

/// The goods that a zone's claim value names, in the "gLt" form; empty when it names none.
engine::Json ClaimedGoods(const std::string& value) {
    engine::Json goods = engine::Json::Array();
    if (value.empty())
        return goods;
    for (const auto piece : std::views::split(std::string_view(value), ',')) {
        const std::string_view part(piece.begin(), piece.end());
        const auto colon = part.find(':');
        if (colon == std::string_view::npos)
            return engine::Json::Array();
        const std::string_view kind = part.substr(0, colon);
        const std::string_view number = part.substr(colon + 1);
        std::int64_t quantity = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), quantity);
        if (error != std::errc{} || end != number.data() + number.size() || quantity <= 0 ||
            (kind != "coins" && kind != "gems" && kind != "prisonbreak"))
            return engine::Json::Array();
        const char* type = kind == "coins" ? "C" : kind == "gems" ? "G" : "PB";
        goods.Add(engine::Json::Object({{"gTe", type}, {"quy", quantity}}));
    }
    return goods;
}

/// Events "33" and "34", which the board game asks for ahead of need and raises when the player is out of rolls or
/// short of the gems that open its prison: a message that says where more come from. Rolls are won at the tables
/// that carry the board game's badge, so that message takes the player to the rooms; gems come with the store's
/// packages, so that one opens the store.
engine::Json BoardGameShortageEvents(int eventId) {
    enum Action { OpenCashier = 1, GoToRoom = 5 };
    const bool rolls = eventId == BoardGameRolls;
    const std::string zoneId = rolls ? "board-rolls" : "board-gems";
    engine::Json values = engine::Json::Array();
    if (rolls)
        values.Add(engine::Json::Object({{"vae", "1"}, {"ePId", ""}, {"eDa", ""}}));
    engine::Json zone = engine::Json::Object({
        {"mTe", "P"},
        {"lon", "P1"},
        {"tId", ""},
        {"src", rolls ? "ims/board_rolls.png" : "ims/board_gems.png"},
        {"cBn", "X"},
        {"acn",
         engine::Json::Object({{"id", static_cast<int>(rolls ? GoToRoom : OpenCashier)}, {"vas", std::move(values)}})},
        {"dCt", engine::Json::Object({{"pls", engine::Json::Object()}, {"cot", engine::Json::Array()}})},
        {"trg", engine::Json::Object({{"cEe", 1}, {"iEe", 1}})},
        {"tDa", engine::Json::Object({{"zone", zoneId}})},
        {"mDa", "sandbox-" + zoneId},
        {"lSs", engine::Json::Array({"en"})},
    });
    engine::Json zones = engine::Json::Object();
    zones.Set(zoneId, std::move(zone));
    const engine::Json decision = engine::Json::Object(
        {{"id", 1}, {"wet", 1}, {"vas", engine::Json::Array()}, {"iZs", engine::Json::Array({zoneId})}});
    return engine::Json::Object(
        {{std::to_string(eventId),
          engine::Json::Object({{"des", engine::Json::Array({decision})}, {"iZMp", std::move(zones)}})}});
}

} // namespace

ImsService::ImsService(MatchHost& host, const Settings& settings) : _host(host), _settings(settings) {}

engine::Json ImsService::Events(const RestCall& call) {
    const Account* account = _host.FindAccount(call.accountId);
    if (account == nullptr)
        return engine::Json::Object({{"sts", "f"}});
    const int eventId = call.body["eId"].AsInt();
    engine::Json events = engine::Json::Object();
    if (eventId == Login) {
        Offers& offers = OffersOf(account->id);
        // The promotion opens once per login: the messages asked for again on each return from a match leave the
        // player in peace.
        const bool showPromotion = _settings.promotionAtLogin && !offers.promotionShown;
        offers.promotionShown = offers.promotionShown || showPromotion;
        events = ims::LoginEvents(offers.sinceSeconds, showPromotion, account->claimedBonuses, _settings.sagaQuest);
    } else if (eventId == EndGame) {
        const std::int64_t bet = call.body["aVe"]["gLt"][0]["quy"].AsLong();
        const bool won = call.body["wIRs"].AsInt() > 0;
        events = ims::EndGameEvents(*account, bet, won, _host.Now() / 1000);
    } else if (eventId == InsufficientGems) {
        engine::LogInfo("Sandbox: the mini-game misses {} gems", call.body["mSRv"].AsString());
        events = ims::InsufficientGemsEvents(_host.Now() / 1000);
    } else if (eventId == BoardGameRolls || eventId == BoardGameGems) {
        if (eventId == BoardGameGems)
            engine::LogInfo("Sandbox: the board game misses {} gems", call.body["mSRv"].AsLong());
        events = BoardGameShortageEvents(eventId);
    } else if (eventId == QuestCompletion) {
        const std::int64_t questId = call.body["qPId"].AsLong();
        engine::LogInfo("Sandbox: quest {} is complete for account {}", questId, account->id);
        events = ims::QuestCompletionEvents(questId);
    } else if (eventId == AlbumSetsCompletion || eventId == AlbumCompletion) {
        events = AlbumEvents(*account, eventId, call.body);
    }
    return engine::Json::Object({{"ims", Reply(*account, std::move(events))}});
}

ImsService::Offers& ImsService::OffersOf(std::int64_t accountId) {
    const auto [at, added] = _offers.try_emplace(accountId);
    if (added)
        at->second.sinceSeconds = _host.Now() / 1000;
    return at->second;
}

engine::Json ImsService::PurchaseReply(const Account& account) {
    return Reply(account, ims::PurchaseEvents());
}

engine::Json ImsService::Reply(const Account& account, engine::Json events) {
    TakeQueued(account.id, events);
    return engine::Json::Object({{"bPe", cashier::Json(account)}, {"evs", std::move(events)}});
}

void ImsService::TakeQueued(std::int64_t accountId, engine::Json& events) {
    const auto found = _queued.find(accountId);
    if (found == _queued.end())
        return;
    for (auto& [id, event] : found->second)
        events.Set(id, std::move(event));
    _queued.erase(found);
}

engine::Json ImsService::ClaimDynamicBonus(const RestCall& call) {
    Account* account = _host.FindAccount(call.accountId);
    const std::string value = call.body["aVe"]["vae"].AsString();
    const engine::Json goods = ClaimedGoods(value);
    if (account == nullptr || goods.Count() == 0) {
        engine::LogWarning("Sandbox: a zone's bonus claim names nothing to pay: '{}'", value);
        return engine::Json::Object({{"sts", "f"}, {"eNr", 2}});
    }
    const std::string extra = call.body["aVe"]["eDa"].AsString();
    if (ims::IsOneOffBonus(extra) && !account->claimedBonuses.insert(extra).second) {
        engine::LogInfo("Sandbox: account {} has already claimed the bonus '{}'", account->id, extra);
        return engine::Json::Object({{"sts", "f"}, {"eNr", 3}});
    }
    // A prison break is no good to keep: it opens the board game's prison.
    engine::Json kept = engine::Json::Array();
    for (const engine::Json& good : goods.Items())
        if (good["gTe"].AsString() == "PB")
            _host.BoardGamePrisonBreak(account->id);
        else
            kept.Add(good);
    GrantGoods(*account, kept);
    _host.SaveAccounts();
    return engine::Json::Object({{"rGs", goods}, {"cBe", account->balance}});
}

engine::Json ImsService::UpdateExternalTracking(const RestCall& call) {
    _externalTracking[call.accountId] = call.body;
    return engine::Json::Object();
}

engine::Json ImsService::ExternalTracking(std::int64_t accountId) const {
    const auto found = _externalTracking.find(accountId);
    return found == _externalTracking.end() ? engine::Json() : found->second;
}

engine::Json ImsService::RevokeUser(const RestCall& call) {
    // The identity token and the code are secrets: they are checked for presence and never logged.
    const bool complete = !call.body["iTn"].AsString().empty() && !call.body["aCe"].AsString().empty();
    if (!complete)
        engine::LogWarning("Sandbox: a revocation for account {} without its Apple sign-in data", call.accountId);
    return engine::Json::Object({{"status", complete ? "s" : "f"}});
}

void ImsService::Track(const std::string& kind, const std::string& body) {
    const auto envelope = engine::Json::TryParse(body);
    if (!envelope || !(*envelope)["d"].IsString())
        throw std::runtime_error("the post is not {\"d\": ...}");
    const auto data = engine::Json::TryParse(Gunzip(FromBase64((*envelope)["d"].AsString())));
    if (!data || !data->IsObject())
        throw std::runtime_error("the tracking data is not a JSON object");
    _tracking.push_back(TrackingPost{kind, *data});
}

void ImsService::QueueEvent(std::int64_t accountId, const std::string& eventId, engine::Json event) {
    _queued[accountId].emplace_back(eventId, std::move(event));
}

engine::Json ImsService::AlbumEvents(const Account& account, int eventId, const engine::Json& body) const {
    const std::int64_t albumId = body["cAId"].AsLong(-1);
    if (albumId < 0) {
        engine::LogWarning("Sandbox: an album message request for account {} names no album", account.id);
        return engine::Json::Object();
    }
    if (eventId == AlbumCompletion) {
        engine::LogInfo("Sandbox: album {} is complete for account {}", albumId, account.id);
        return ims::AlbumCompletionEvents(albumId);
    }
    std::vector<std::int64_t> sets;
    // The ids come as texts.
    for (const engine::Json& set : body["aSIds"].Items())
        if (const std::int64_t id = set.AsLong(-1); id >= 0)
            sets.push_back(id);
    engine::LogInfo("Sandbox: {} sets of album {} are complete for account {}", sets.size(), albumId, account.id);
    return ims::SetsCompletionEvents(albumId, sets);
}

} // namespace sandbox

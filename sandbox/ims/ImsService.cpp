/*
 * Answers the app's in-app message requests and keeps, by account id, the events that wait for an
 * account and what it has been offered. Events picks the event set by "eId" and, like
 * PurchaseReply, ends in Reply, which adds the cashier and hands over what QueueEvent has stored.
 * ClaimDynamicBonus parses a zone's value string, marks a one-off bonus as taken, pays and saves.
 * Track unpacks a post through FromBase64 and Gunzip and records it in memory.
 */
#include "sandbox/ims/ImsService.h"

#include <charconv>
#include <ranges>

#include <openssl/evp.h>
#include <zlib.h>

#include "engine/log/Log.h"
#include "sandbox/Sandbox.h"
#include "sandbox/ServiceHooks.h"
#include "sandbox/economy/Cashier.h"
#include "sandbox/ims/DefaultEvents.h"

namespace sandbox {
namespace {

// Events tests these ids before it asks the hooks, so a service's writer is not reached for 1 or
// 2.
enum RequestId { Login = 1, EndGame = 2 };
// Nothing that a tracking post carries comes near this once unpacked.
constexpr std::size_t MaxTrackingSize = 1 << 20;

std::string FromBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        throw std::runtime_error("the data is not Base64");
    // Four characters decode to three bytes, so the buffer holds the whole output with its
    // padding: "QQ==" yields 3 bytes, of which 2 are padding and 1 remains.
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
    // Adding 16 to MAX_WBITS makes zlib expect a gzip header and refuse a bare zlib stream.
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
        // The error code only serves to leave the loop and reach the throw below. The limit is
        // tested after each block, so the text can pass it by one buffer at most.
        if (text.size() > MaxTrackingSize)
            result = Z_MEM_ERROR;
    }
    inflateEnd(&stream);
    // Only a stream read to its end counts: truncated input stops with Z_BUF_ERROR and is refused
    // too. inflateEnd comes first so that the throw leaves no zlib state behind.
    if (result != Z_STREAM_END)
        throw std::runtime_error("the data is not gzip");
    return text;
}

/// One of the goods that a zone's claim value names, and the service that keeps goods of its kind, if one does.
struct ClaimedGood {
    engine::Json good;
    const ServiceHooks::Keeper* keeper = nullptr;
};

/// The goods that a zone's claim value names, coins, gems or a kind that a service keeps; empty when it names none.
std::vector<ClaimedGood> ClaimedGoods(const std::string& value, const ServiceHooks& hooks) {
    // All or nothing: one bad part empties the result, so a value is never paid in half.
    // "coins:500,gems:5" gives two goods; "coins:500," gives none, because the empty part after
    // the comma has no colon.
    std::vector<ClaimedGood> goods;
    if (value.empty())
        return goods;
    for (const auto piece : std::views::split(std::string_view(value), ',')) {
        const std::string_view part(piece.begin(), piece.end());
        const auto colon = part.find(':');
        if (colon == std::string_view::npos)
            return {};
        const std::string kind(part.substr(0, colon));
        const std::string_view number = part.substr(colon + 1);
        std::int64_t quantity = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), quantity);
        const auto* keeper = hooks.KeeperOf(kind);
        // A keeper without a type code has nothing to put into "gTe", so its kind counts as
        // unknown.
        if (keeper && keeper->typeCode.empty())
            keeper = nullptr;
        // The number must be used up whole: "5x" stops at the x and is refused, as are an
        // overflowing number, zero and negative amounts.
        if (error != std::errc{} || end != number.data() + number.size() || quantity <= 0 ||
            (kind != "coins" && kind != "gems" && !keeper))
            return {};
        const std::string type = kind == "coins" ? "C" : kind == "gems" ? "G" : keeper->typeCode;
        goods.push_back({engine::Json::Object({{"gTe", type}, {"quy", quantity}}), keeper});
    }
    return goods;
}

} // namespace

ImsService::ImsService(MatchHost& host, const Settings& settings, const ServiceHooks& hooks)
    : _host(host), _settings(settings), _hooks(hooks) {}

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
        // With the setting off the flag stays as it was; otherwise it is set here and holds until
        // OnLoggedIn clears it.
        offers.promotionShown = offers.promotionShown || showPromotion;
        events = ims::LoginEvents(offers.sinceSeconds, showPromotion, account->claimedBonuses,
                                  [&](engine::Json& zones, engine::Json& banners) {
                                      LoginZones login{*account, zones, banners};
                                      _hooks.WriteZones(login);
                                  });
    } else if (eventId == EndGame) {
        const std::int64_t bet = call.body["aVe"]["gLt"][0]["quy"].AsLong();
        const bool won = call.body["wIRs"].AsInt() > 0;
        events = ims::EndGameEvents(*account, bet, won, _host.Now() / 1000);
    } else if (const auto* writer = _hooks.EventsOf(eventId)) {
        events = (*writer)(*account, eventId, call.body);
    }
    // An id that nothing answers still gets the cashier and the queued events.
    return engine::Json::Object({{"ims", Reply(*account, std::move(events))}});
}

ImsService::Offers& ImsService::OffersOf(std::int64_t accountId) {
    const auto [at, added] = _offers.try_emplace(accountId);
    // Only the first call for an account starts its clock, turning the host's milliseconds into
    // seconds. OnLoggedIn comes through OffersOf too, so it can be that first call.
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
    // Events are set in the order they were queued, so of two with the same id the later one
    // remains.
    for (auto& [id, event] : found->second)
        events.Set(id, std::move(event));
    // Erasing the list sends each queued event once, with whichever reply comes first, that of
    // Events or of PurchaseReply.
    _queued.erase(found);
}

engine::Json ImsService::ClaimDynamicBonus(const RestCall& call) {
    Account* account = _host.FindAccount(call.accountId);
    const std::string value = call.body["aVe"]["vae"].AsString();
    const std::vector<ClaimedGood> goods = ClaimedGoods(value, _hooks);
    if (account == nullptr || goods.empty()) {
        engine::LogWarning("Sandbox: a zone's bonus claim names nothing to pay: '{}'", value);
        return engine::Json::Object({{"sts", "f"}, {"eNr", 2}});
    }
    const std::string extra = call.body["aVe"]["eDa"].AsString();
    // The insertion both tests and marks: its second member is false when the name was already
    // there. It follows the check of the goods, so a malformed claim does not use up the bonus.
    if (ims::IsOneOffBonus(extra) && !account->claimedBonuses.insert(extra).second) {
        engine::LogInfo("Sandbox: account {} has already claimed the bonus '{}'", account->id, extra);
        return engine::Json::Object({{"sts", "f"}, {"eNr", 3}});
    }
    // What a service keeps goes to it; coins and gems go to the account's purses.
    engine::Json paid = engine::Json::Array();
    engine::Json purses = engine::Json::Array();
    for (const ClaimedGood& claimed : goods) {
        if (claimed.keeper)
            claimed.keeper->keep(account->id, claimed.good["quy"].AsLong());
        else
            purses.Add(claimed.good);
        paid.Add(claimed.good);
    }
    GrantGoods(*account, purses);
    // One save follows both the claim mark and the payment into the purses, and the reply then
    // reads the balance after the grant.
    _host.SaveAccounts();
    return engine::Json::Object({{"rGs", std::move(paid)}, {"cBe", account->balance}});
}

engine::Json ImsService::UpdateExternalTracking(const RestCall& call) {
    // A new report replaces the earlier one whole; nothing is merged.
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
    // Each layer throws on bad data before anything is recorded, so a failed post leaves _tracking
    // as it was.
    const auto data = engine::Json::TryParse(Gunzip(FromBase64((*envelope)["d"].AsString())));
    if (!data || !data->IsObject())
        throw std::runtime_error("the tracking data is not a JSON object");
    _tracking.push_back(TrackingPost{kind, *data});
}

void ImsService::QueueEvent(std::int64_t accountId, const std::string& eventId, engine::Json event) {
    // Events pile up here until the account's next reply, and the first one creates the account's
    // list.
    _queued[accountId].emplace_back(eventId, std::move(event));
}

} // namespace sandbox

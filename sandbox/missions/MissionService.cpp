/*
 * Keeps one mission per account, turns finished matches into challenge progress and pays prizes on
 * request. A challenge goes from "L" (locked) to "I" (counting), "C" (prize waiting) and "A"
 * (paid), and paying one opens the next. Current supplies the mission to the counting, listing and
 * claiming methods and swaps an expired one for its successor, so any of these calls may start a
 * new mission. ResultBlock counts a match and reports it, GetFeatures lists what can be claimed,
 * and the claim methods pay through Credit.
 */
#include "sandbox/missions/MissionService.h"

#include <algorithm>

#include <openssl/evp.h>
#include <zlib.h>

#include "engine/log/Log.h"
#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

using engine::Json;

// Refusals carry numbers that the app's REST client hands to the caller.
constexpr int UnknownMission = 2;
// Covers a prize already paid, a challenge still locked or counting, and an order the mission does
// not have.
constexpr int NothingToClaim = 3;
/// Below this level the app shows no missions, and the service counts nothing.
constexpr int MinLevel = 3;

// These numbers also go to the app as a challenge's "tId".
enum ChallengeType { PlayGames = 1, WinGames = 2, WinGamesInARow = 3 };

std::string Gzip(std::string_view text) {
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("cannot start packing");
    // deflateBound gives the largest size the packed text can take, so a single deflate call with
    // Z_FINISH is enough. It needs the stream already set up.
    std::string packed(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    // Cuts the buffer from that upper bound to the bytes really written.
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    // Checked only after deflateEnd, so the stream's memory is released on failure as well.
    if (result != Z_STREAM_END)
        throw std::runtime_error("cannot pack");
    return packed;
}

std::string ToBase64(std::string_view bytes) {
    // Every three bytes, or part of three, become four characters: 10 bytes give 16.
    // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator, and
    // does not count it in the length it returns.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

Json Refusal(int number) {
    return Json::Object({{"sts", "f"}, {"eNr", number}});
}

} // namespace

MissionService::MissionService(MatchHost& host, const Lobby& lobby) : _host(host), _lobby(lobby) {}

// An amount of zero gets no entry, so a prize of neither coins nor gems is an empty array.
Json MissionService::Goods(std::int64_t coins, std::int64_t gems) {
    Json goods = Json::Array();
    if (coins > 0)
        goods.Add(Json::Object({{"gTe", "C"}, {"quy", coins}}));
    if (gems > 0)
        goods.Add(Json::Object({{"gTe", "G"}, {"quy", gems}}));
    return goods;
}

MissionService::Mission MissionService::NewMission(int id, std::int64_t seconds) const {
    Mission mission;
    mission.id = id;
    // The clock runs in milliseconds, the duration comes in seconds.
    mission.endsAt = _host.Now() + seconds * 1000;
    const auto challenge = [](int order, int type, int threshold, std::int64_t coins, std::int64_t gems) {
        Challenge made;
        made.order = order;
        made.type = type;
        made.thresholds = {threshold};
        // Together with the operator "N" this lets tables with a bet of 500 or more count, see
        // Counts.
        made.bet = 500;
        made.betOperator = "N";
        made.coins = coins;
        made.gems = gems;
        return made;
    };
    mission.challenges = {challenge(1, WinGames, 3, 1'000, 0), challenge(2, PlayGames, 5, 2'000, 5),
                          challenge(3, WinGamesInARow, 2, 3'000, 10)};
    // Only the first challenge opens here; OpenNext opens the others one at a time as prizes are
    // claimed.
    mission.challenges.front().status = "I";
    return mission;
}

// Creates the account's first mission on demand and replaces an expired one in place under the
// next id; prizes not claimed by then go with it. With 999 milliseconds left SecondsLeft gives 0,
// so the mission is already replaced. The reference is to the stored mission, so changes made
// through it last.
MissionService::Mission& MissionService::Current(std::int64_t accountId) {
    auto found = _missions.find(accountId);
    if (found == _missions.end())
        found = _missions.emplace(accountId, NewMission(FirstMissionId, DefaultSeconds)).first;
    // A running mission is never shown with no time left: the app would ask again at once.
    if (SecondsLeft(found->second) < 1)
        found->second = NewMission(found->second.id + 1, DefaultSeconds);
    return found->second;
}

// Replaces the mission whatever its state, under the next id. With fewer than 1 second given, the
// next call to Current would replace it again.
void MissionService::StartMission(std::int64_t accountId, std::int64_t seconds) {
    const auto found = _missions.find(accountId);
    const int id = found == _missions.end() ? FirstMissionId : found->second.id + 1;
    _missions.insert_or_assign(accountId, NewMission(id, seconds));
}

// Gives the first counting challenge, as SetProgress can leave more than one in "I". It is null
// while a completed challenge waits for its claim and once all are paid.
MissionService::Challenge* MissionService::Active(Mission& mission) {
    for (auto& challenge : mission.challenges)
        if (challenge.status == "I")
            return &challenge;
    return nullptr;
}

// Whole seconds, rounded toward zero: 1999 milliseconds give 1. Well past the end the result is
// negative.
std::int64_t MissionService::SecondsLeft(const Mission& mission) const {
    return (mission.endsAt - _host.Now()) / 1000;
}

// An empty list of tables admits every table. The bet then has to be at most the challenge's for
// "M", at least for "N" and equal for anything else: with "N" and 500, a table of 1000 counts and
// one of 200 does not.
bool MissionService::Counts(const Challenge& challenge, const Table& table) const {
    if (!challenge.tableIds.empty() && std::ranges::find(challenge.tableIds, table.id) == challenge.tableIds.end())
        return false;
    if (challenge.betOperator == "M")
        return table.bet <= challenge.bet;
    if (challenge.betOperator == "N")
        return table.bet >= challenge.bet;
    return table.bet == challenge.bet;
}

void MissionService::Count(Mission& mission, Challenge& challenge, bool won) {
    switch (challenge.type) {
    case PlayGames:
        ++challenge.progress;
        break;
    case WinGames:
        challenge.progress += won ? 1 : 0;
        break;
    case WinGamesInARow:
        challenge.streak = won ? challenge.streak + 1 : 0;
        // Progress keeps the best streak, so a loss resets the streak but takes nothing back. Win,
        // loss, win leaves the progress at 1; one more win makes the streak 2 and meets a
        // threshold of 2.
        challenge.progress = std::max(challenge.progress, challenge.streak);
        break;
    default:
        break;
    }
    CompleteIfDone(mission, challenge);
}

void MissionService::CompleteIfDone(Mission& mission, Challenge& challenge) {
    // Only the first threshold decides.
    if (challenge.progress < challenge.thresholds.front())
        return;
    // Progress set past the threshold is cut back to it, so 7 of 5 is stored as 5.
    challenge.progress = challenge.thresholds.front();
    challenge.status = "C";
    // The next challenge waits for this one's prize to be claimed; the mission is done with its last one.
    if (std::ranges::find(mission.challenges, "L", &Challenge::status) == mission.challenges.end())
        mission.status = "C";
}

void MissionService::OpenNext(Mission& mission) {
    // The first challenge still to be paid is the one on hand; a locked one opens once those before it are paid.
    const auto next = std::ranges::find_if(mission.challenges, [](const Challenge& c) { return c.status != "A"; });
    // If the first unpaid challenge is already counting or waits for its claim, nothing opens:
    // with "A", "C", "L" the third stays locked.
    if (next != mission.challenges.end() && next->status == "L")
        next->status = "I";
}

// Opens a locked challenge out of turn, while completed and paid ones stay as they are. A count of
// 0 opens it without completing it.
void MissionService::SetProgress(std::int64_t accountId, int order, int progress) {
    Mission& mission = Current(accountId);
    for (auto& challenge : mission.challenges)
        if (challenge.order == order && (challenge.status == "L" || challenge.status == "I")) {
            challenge.status = "I";
            challenge.progress = progress;
            CompleteIfDone(mission, challenge);
        }
}

Item MissionService::ResultBlock(std::int64_t accountId, int tableId, bool matchEnded, bool won) {
    const Account* account = _host.FindAccount(accountId);
    const Table* table = _lobby.Find(tableId);
    // The level is checked before Current is called, so a player below it gets no mission from a
    // result.
    if (!account || !table || account->level < MinLevel)
        return Item::Block();
    Mission& mission = Current(accountId);
    Challenge* challenge = Active(mission);
    if (challenge && Counts(*challenge, *table)) {
        // A round's result only shows the progress. Counting there too would count one match
        // several times.
        if (matchEnded)
            Count(mission, *challenge, won);
    } else if (!challenge && mission.status == "C") {
        // A completed mission whose prize waits still shows under the results, to lead the player to it.
        challenge = &mission.challenges.back();
    } else {
        // Also the answer while a completed challenge waits for its claim with others still
        // locked, and once the mission's prize is paid.
        return Item::Block();
    }
    // The last entry names the challenge on hand: the one this game counted for.
    const Json entry = Json::Object({{"sts", challenge->status},
                                     {"uCPs", challenge->progress},
                                     {"mId", mission.id},
                                     {"oId", challenge->order},
                                     {"mSs", mission.status},
                                     {"mTe", PlayType},
                                     {"rGs", Goods(challenge->coins, challenge->gems)}});
    const std::string json = Json::Object({{"chs", Json::Array({entry})}}).Dump();
    // The codec cannot carry the JSON's own braces and commas, so it travels packed.
    return Item::Block({ToBase64(Gzip(json))});
}

Json MissionService::ToJson(const Mission& mission) const {
    Json challenges = Json::Array();
    int activeOrder = 0;
    for (const auto& challenge : mission.challenges) {
        // The first unpaid challenge is the one on hand, the same choice OpenNext makes.
        if (activeOrder == 0 && challenge.status != "A")
            activeOrder = challenge.order;
        challenges.Add(Json::Object({{"cSs", challenge.status},
                                     {"thd", Json::ArrayOf(challenge.thresholds)},
                                     {"gTIs", Json::ArrayOf(challenge.tableIds)},
                                     {"bet", challenge.bet},
                                     {"bOr", challenge.betOperator},
                                     {"oId", challenge.order},
                                     {"pre", challenge.coins},
                                     {"nSLt", 0},
                                     {"uCPs", challenge.progress},
                                     {"gLt", Goods(challenge.coins, challenge.gems)},
                                     {"tId", challenge.type},
                                     {"cBr", ""}}));
    }
    // With every challenge paid, the last one stays on hand.
    if (activeOrder == 0)
        activeOrder = static_cast<int>(mission.challenges.size());
    // Current has just renewed a mission with less than a second left; the floor of 1 covers the
    // clock moving on between the two readings.
    return Json::Object({{"eDIl", std::max<std::int64_t>(1, SecondsLeft(mission))},
                         {"mSs", mission.status},
                         {"gLt", Goods(mission.coins, mission.gems)},
                         {"mId", mission.id},
                         {"mTe", PlayType},
                         {"cCId", activeOrder},
                         {"chs", std::move(challenges)}});
}

Json MissionService::MissionJson(std::int64_t accountId) {
    return ToJson(Current(accountId));
}

// Lists the waiting prizes without paying them: only "C" is listed, so a prize leaves the list
// once it is claimed. Reading can itself start a new mission through Current.
Json MissionService::GetFeatures(const RestCall& call) {
    const Mission& mission = Current(call.accountId);
    Json missionPrizes = Json::Array();
    if (mission.status == "C")
        missionPrizes.Add(
            Json::Object({{"mId", mission.id}, {"mTe", PlayType}, {"gLt", Goods(mission.coins, mission.gems)}}));
    Json challengePrizes = Json::Array();
    for (const auto& challenge : mission.challenges)
        if (challenge.status == "C")
            challengePrizes.Add(Json::Object(
                {{"mId", mission.id}, {"oId", challenge.order}, {"gLt", Goods(challenge.coins, challenge.gems)}}));
    return Json::Object({{"msns", Json::Array({ToJson(mission)})},
                         {"mAGs", std::move(missionPrizes)},
                         {"cAGs", std::move(challengePrizes)}});
}

// Does nothing for an unknown account. Callers mark the prize paid before they call, so a repeated
// claim is refused before it gets here.
void MissionService::Credit(std::int64_t accountId, std::int64_t coins, std::int64_t gems) {
    Account* account = _host.FindAccount(accountId);
    if (!account)
        return;
    account->balance += coins;
    // The test keeps a prize without gems from adding a "G" entry to the account.
    if (gems > 0)
        account->goods["G"] += gems;
    _host.SaveAccounts();
}

Json MissionService::ClaimChallengePrize(const RestCall& call) {
    Mission& mission = Current(call.accountId);
    // Current may just have replaced the mission the app still shows: a claim for mission 1 after
    // mission 2 has begun is refused here and does not touch mission 2.
    if (call.body["mId"].AsInt() != mission.id)
        return Refusal(UnknownMission);
    const int order = call.body["oId"].AsInt();
    const auto challenge = std::ranges::find(mission.challenges, order, &Challenge::order);
    if (challenge == mission.challenges.end() || challenge->status != "C")
        return Refusal(NothingToClaim);
    // Has to come before OpenNext, which looks for the first challenge not yet "A" and would
    // otherwise stop at this one and open nothing.
    challenge->status = "A";
    OpenNext(mission);
    Credit(call.accountId, challenge->coins, challenge->gems);
    // Looked up after Credit, so the reply carries the new balance, or 0 for an unknown account.
    const Account* account = _host.FindAccount(call.accountId);
    return Json::Object({{"cBe", account ? account->balance : 0}, {"rGs", Goods(challenge->coins, challenge->gems)}});
}

Json MissionService::ClaimChallengesPrizes(const RestCall& call) {
    Mission& mission = Current(call.accountId);
    if (call.body["mId"].AsInt() != mission.id)
        return Refusal(UnknownMission);
    Json prizes = Json::Array();
    // Pays every waiting challenge in one call, where ClaimChallengePrize pays the one named by
    // "oId".
    for (auto& challenge : mission.challenges)
        if (challenge.status == "C") {
            challenge.status = "A";
            Credit(call.accountId, challenge.coins, challenge.gems);
            prizes.Add(Json::Object({{"oId", challenge.order}, {"rGs", Goods(challenge.coins, challenge.gems)}}));
        }
    // With no prize gathered nothing was changed, so the refusal has nothing to undo.
    if (prizes.Count() == 0)
        return Refusal(NothingToClaim);
    // Called once after the loop, when every status is final, so at most one challenge opens
    // however many were paid.
    OpenNext(mission);
    const Account* account = _host.FindAccount(call.accountId);
    return Json::Object({{"cBe", account ? account->balance : 0}, {"cPs", std::move(prizes)}});
}

Json MissionService::ClaimMissionPrize(const RestCall& call) {
    Mission& mission = Current(call.accountId);
    if (call.body["mId"].AsInt() != mission.id)
        return Refusal(UnknownMission);
    // The mission's own prize is apart from those of its challenges and can be claimed while the
    // last challenge's still waits. Once it is "A" a second claim ends here, and the mission stays
    // until its time runs out or StartMission replaces it.
    if (mission.status != "C")
        return Refusal(NothingToClaim);
    mission.status = "A";
    Credit(call.accountId, mission.coins, mission.gems);
    const Account* account = _host.FindAccount(call.accountId);
    return Json::Object({{"cBe", account ? account->balance : 0}, {"rGs", Goods(mission.coins, mission.gems)}});
}

} // namespace sandbox

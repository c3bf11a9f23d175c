/*
 * Reads the mission service's JSON into missions, challenges and prize lists. The list methods
 * write straight into the shared `_model`, while `ParseMission`, `ParseChallenge` and
 * `ParseGoodsList` build new objects and leave storing them to the caller. An end-game update is
 * unpacked by `GetMissionUpdateData` and returned as plain records, which the caller has to apply;
 * the one store change on that path is marking the play mission `Unknown`. Number and letter codes
 * go through the small helpers first, so an unlisted code becomes none or a default instead of an
 * invalid enum value.
 */
#include "features/missions/models/MissionModelParser.h"

#include "common/data/GZipCompressor.h"
#include "comms/codec/MessageReadExtensions.h"
#include "core/log/AppLog.h"
#include "engine/time/Time.h"
#include "ims/model/IMSModelParser.h"

#include <algorithm>
#include <cmath>

namespace zuviva::missions {

namespace R = MessageReadExtensions;
using engine::Json;

namespace {

/// The text of a member, none when it is missing or not a text.
std::optional<std::string> Text(const Json& node) {
    if (!node.IsString())
        return std::nullopt;
    return node.AsString();
}

// The two bounds work because the enum runs without gaps from 1 to 5: 0 and 6 both give none. A
// type added outside `Daily` to `Play` has to move a bound too.
std::optional<MissionType> ToMissionType(int value) {
    if (value < static_cast<int>(MissionType::Daily) || value > static_cast<int>(MissionType::Play))
        return std::nullopt;
    return static_cast<MissionType>(value);
}

// The ranges mirror the values of `ChallengeType`, which has gaps: 6, 8 to 17 and 20 to 22 give
// none. A new enumerator must be added here as well, or its challenges arrive without a type.
std::optional<ChallengeType> ToChallengeType(int value) {
    const bool known =
        (value >= 1 && value <= 5) || value == 7 || value == 18 || value == 19 || (value >= 23 && value <= 39);
    if (!known)
        return std::nullopt;
    return static_cast<ChallengeType>(value);
}

// An optional without a value equals no letter, so a missing letter ends at `Exact`, just as an
// unlisted one does.
BetOperator ToBetOperator(const std::optional<std::string>& letter) {
    if (letter == "M")
        return BetOperator::Max;
    if (letter == "N")
        return BetOperator::Min;
    return BetOperator::Exact;
}

// Keeps the array's order, which carries meaning: the first threshold is the count to reach.
std::vector<int> IntArray(const Json& node) {
    std::vector<int> values;
    for (const auto& item : node.Items())
        values.push_back(item.AsInt());
    return values;
}

ChallengeStatus ChallengeStatusOf(const Json& node) {
    // The view passed on points into this string, so it has to stay a named local until the call
    // returns.
    const auto letter = Text(node);
    return ChallengeModel::GetChallengeStatus(letter ? std::optional<std::string_view>(*letter) : std::nullopt);
}

// Unlike a challenge, which falls back to `Uninitialized`, a mission with no status letter counts
// as `Active`.
MissionStatus MissionStatusOf(const Json& node) {
    const auto letter = Text(node);
    return MissionModelParser::GetMissionStatus(letter ? std::optional<std::string_view>(*letter) : std::nullopt);
}

bool IsMissingOrEmptyArray(const Json& node) {
    return node.IsNull() || (node.IsArray() && node.Count() == 0);
}

} // namespace

MissionModelParser::MissionModelParser(std::shared_ptr<MissionModelManager> model) : _model(std::move(model)) {}

bool MissionModelParser::ParseMissions(const Json& node) {
    // The helper lets through a node that is neither null nor an array, such as an object; the
    // second test turns that away too.
    if (IsMissingOrEmptyArray(node) || !node.IsArray()) {
        AppLog::ReportError("[MissionModelParser.ParseMissions] <b>[Missions are not configured]</b>");
        return false;
    }
    // An element without members parses to none, which `SetMission` ignores, so it is skipped and
    // the result is still true. Stored missions whose type is not in the array stay as they are.
    for (const auto& element : node.Items())
        _model->SetMission(ParseMission(element));
    return true;
}

void MissionModelParser::ParseMissionGoodsCollection(const Json& node) {
    // Cleared before the check, so a reply without prizes empties the list and nothing already
    // claimed lingers from the last one.
    _model->MissionGoodsCollection.clear();
    if (IsMissingOrEmptyArray(node)) {
        AppLog::Report("[MissionModelParser.ParseMissionGoodsCollection] [Did not find any missions to claim]");
        return;
    }
    for (const auto& element : node.Items())
        _model->MissionGoodsCollection.emplace_back(element["mId"].AsInt(), ToMissionType(element["mTe"].AsInt()),
                                                    ParseGoodsList(element["gLt"], "ParseMissionGoodsCollection"));
}

void MissionModelParser::ParseChallengeGoodsCollection(const Json& node) {
    _model->ChallengesGoodsCollection.clear();
    if (IsMissingOrEmptyArray(node)) {
        AppLog::Report("[MissionModelParser.ParseChallengeGoodsCollection] [Did not find any challenges to claim]");
        return;
    }
    for (const auto& element : node.Items())
        _model->ChallengesGoodsCollection.emplace_back(element["mId"].AsInt(), element["oId"].AsInt(),
                                                       ParseGoodsList(element["gLt"], "ParseChallengeGoodsCollection"));
}

// The result is a new list on each call and never null; an array without items gives an empty
// list.
std::shared_ptr<IMSGoodsList> MissionModelParser::ParseGoodsList(const Json& array, std::string_view /*whoInvokeMe*/) {
    auto goods = std::make_shared<IMSGoodsList>();
    for (const auto& item : array.Items())
        ParseGoods(item, *goods, UnlistedGoods::Skip);
    return goods;
}

MissionPtr MissionModelParser::ParseMission(const Json& node) {
    if (node.Members().empty())
        return nullptr;
    // "eDIl" counts seconds from now and is no date, so the end is fixed at the moment of parsing.
    // With 3600 the mission ends one hour after this line runs.
    auto mission = CreateMission(GetEndDateAsDateTime(node["eDIl"].AsDouble()));
    mission->Status = MissionStatusOf(node["mSs"]);
    mission->GoodsList = ParseGoodsList(node["gLt"], "ParseMission");
    mission->ID = node["mId"].AsInt();
    mission->Type = ToMissionType(node["mTe"].AsInt());
    mission->ActiveChallengeIndex = node["cCId"].AsInt();
    // Challenges are appended in array order, and `GetActiveChallenge` finds the active one by
    // position, not by its `Order`. A "cCId" of 2 therefore means the second entry of "chs".
    for (const auto& challenge : node["chs"].Items())
        mission->AddChallenge(ParseChallenge(challenge));
    return mission;
}

ChallengePtr MissionModelParser::ParseChallenge(const Json& node) {
    const ChallengeStatus status = ChallengeStatusOf(node["cSs"]);
    auto thresholds = IntArray(node["thd"]);
    auto tables = IntArray(node["gTIs"]);
    const int bet = node["bet"].AsInt();
    const BetOperator betOperator = ToBetOperator(Text(node["bOr"]));
    const int order = node["oId"].AsInt();
    const int prize = node["pre"].AsInt();
    const int swapLeft = node["nSLt"].AsInt();
    // A locked challenge has not begun to count.
    const int progress = status == ChallengeStatus::Locked ? 0 : node["uCPs"].AsInt();
    auto goods = ParseGoodsList(node["gLt"], "ParseChallenge");
    const auto type = ToChallengeType(node["tId"].AsInt());
    const bool super = Text(node["cBr"]) == "S";
    return std::make_shared<ChallengeModel>(type, status, std::move(tables), std::move(thresholds), order, prize,
                                            swapLeft, bet, betOperator, std::move(goods), progress, super);
}

// `Expired` and `Unknown` have no letter and cannot come from here.
MissionStatus MissionModelParser::GetMissionStatus(std::optional<std::string_view> letter) {
    if (letter == "C")
        return MissionStatus::Completed;
    if (letter == "A")
        return MissionStatus::Awarded;
    return MissionStatus::Active;
}

MissionClock MissionModelParser::GetEndDateAsDateTime(double seconds) {
    // Whole seconds only; a number beyond any date the clock can hold stops at a century.
    constexpr double century = 100.0 * 365 * 24 * 3600;
    // The finite test comes first because `std::clamp` passes NaN through, and converting NaN to
    // an integer is undefined. NaN and infinity count as 0, so the mission ends now; 90.7 becomes
    // 90 and -5.5 becomes -5.
    const double whole = std::trunc(std::isfinite(seconds) ? std::clamp(seconds, -century, century) : 0.0);
    return engine::Time::Utc() + std::chrono::seconds(static_cast<std::int64_t>(whole));
}

std::optional<EndGameMissionUpdateData> MissionModelParser::GetMissionUpdateData(const CompositeParam& playerData,
                                                                                 int index) {
    const auto& items = playerData.Params();
    if (!R::ContainsIndex(items, index))
        return std::nullopt;
    // `IsEmptyComp` is asked only once the item is known to be a composite, so the order of the
    // tests matters.
    if (R::IsEmpty(items, index) || (R::IsComp(items, index) && R::IsEmptyComp(items, index))) {
        // An empty block is how the server says the match counted for no mission.
        if (const auto play = _model->GetMission(MissionType::Play))
            play->Status = MissionStatus::Unknown;
        // The caller gets the same none as for a missing item; only the play mission's status
        // tells the two apart.
        return std::nullopt;
    }
    // A composite item carries the text as its first parameter; a plain item is the text itself.
    const std::string& packed =
        R::IsComp(items, index) ? R::GetString(R::GetComp(items, index).Params(), 0) : R::GetString(items, index);
    // When decompression yields nothing, the text is parsed as it came, which is how unpacked JSON
    // gets through.
    const auto text = GZipCompressor::DecompressString(packed);
    return ParseMissionUpdateData(Json::Parse(text.value_or(packed)));
}

// An empty "chs" still gives an update, with an empty list; none is kept for a node without the
// member.
std::optional<EndGameMissionUpdateData> MissionModelParser::ParseMissionUpdateData(const Json& node) {
    if (!node.Has("chs"))
        return std::nullopt;
    EndGameMissionUpdateData update;
    for (const auto& entry : node["chs"].Items()) {
        MissionEndGameData data;
        // The update has its own member names: status is "sts" here but "cSs" in a full challenge,
        // and prizes are "rGs" instead of "gLt". Progress is taken as sent, even for a locked
        // challenge, where `ParseChallenge` would put 0.
        data.challengeStatus = ChallengeStatusOf(entry["sts"]);
        data.challengeProgress = entry["uCPs"].AsInt();
        data.missionId = entry["mId"].AsInt();
        data.challengeOrder = entry["oId"].AsInt();
        data.missionStatus = MissionStatusOf(entry["mSs"]);
        data.missionType = ToMissionType(entry["mTe"].AsInt());
        data.goodslist = ParseGoodsList(entry["rGs"], "ParseMissionUpdateData");
        update.missionEndGameDataList.push_back(std::move(data));
    }
    return update;
}

CashierPtr MissionModelParser::ParseCashier(const Json* node) {
    // The base reads the common part. The dereference below relies on it returning none for a null
    // node.
    auto cashier = ModelParser::ParseCashier(node);
    if (!cashier)
        return nullptr;
    const Json& json = *node;
    if (json.Has("vLt") && !json["vLt"].Members().empty())
        cashier->TimerData = IMSModelParser().ParseViewLimit(json["vLt"]);
    // -1 stands for an absent interval, so that a sent 0 remains distinct from it.
    cashier->IntervalTimer = json.Has("iTv") ? json["iTv"].AsFloat() : -1.0F;
    return cashier;
}

std::int64_t MissionModelParser::ParseNextMissionDate(const Json& node) {
    if (!node.Has("nMDe"))
        return -1;
    // 100-nanosecond ticks since the device clock's epoch.
    const auto at = engine::Time::Utc() + std::chrono::seconds(node["nMDIl"].AsLong());
    // One millisecond is 10,000 ticks, so 1,500 ms after the epoch gives 15,000,000. Anything
    // finer than a millisecond is dropped before the multiplication.
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() * 10'000;
}

// Only the exact letters "C" and "L" select `Draw` and `Locked`; other text falls to `Block` and
// `Unlocked`. Members not read here, such as `PromoText`, keep their defaults.
MissionModelParser::Match MissionModelParser::ParseDynamicContent(const Json& node) {
    Match match;
    match.ID = node["tId"].AsString();
    match.RoomID = node["rId"].AsString();
    match.Game_Type = node["gId"].AsString() == "C" ? Match::GameType::Draw : Match::GameType::Block;
    match.Level = node["mLl"].AsInt();
    match.Bet = node["bICns"].AsInt();
    match.Lock_Mode = node["wTe"].AsString() == "L" ? Match::LockMode::Locked : Match::LockMode::Unlocked;
    match.TargetPoints = node["tPts"].AsInt();
    return match;
}

} // namespace zuviva::missions

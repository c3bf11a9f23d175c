#pragma once

#include "engine/json/Json.h"
#include "ims/model/IMSInteractionZoneMESWrapper.h"

#include <map>
#include <random>
#include <string>
#include <vector>

namespace zuviva::mes {

class MESBase;

/// One rule of a set: a player counter (an operand of `BgIMSConsts`) against the values the server sent.
struct MESCondition {
    static constexpr const char* CONDITION_TYPE_RANGE = "R";
    static constexpr const char* CONDITION_TYPE_NUMBER = "N";
    static constexpr const char* CONDITION_TYPE_CYCLE = "C";

    const MESBase* mBase = nullptr;
    std::string mType;
    int mOperandId = 0;
    engine::Json mValues = engine::Json::Array();

    /// Whether the player's current value of the operand meets the rule. An unknown type or operator never does.
    bool validate() const;
};

/// What to run when a set holds, with the materials it shows.
struct MESDecision {
    int id = 0;
    std::string order;
    std::vector<MESMaterial> marketingMaterials;
    bool oneTimeSession = false;
    /// The host marks a decision it has run; the engine never does.
    bool fulfilled = false;
    int weight = 0;
};

/// An action of a material, for a host to give a body; the engine only names its ids (`MESBase::ACTION_…`).
class MESAction {};

/// The conditions of one case of a trigger and the decisions to run when they all hold.
struct MESSet {
    std::vector<MESCondition> mConditions;
    std::vector<MESDecision> mDecisions;
    /// How many decisions a host draws; -1 for all of them.
    int mInvokeDecision = 0;

    /// True when every condition holds (a set without conditions holds).
    bool validate() const;
    /// Up to `mInvokeDecision` different decisions in drawing order, or all in order for -1.
    std::vector<MESDecision> getRandomDecisions(std::mt19937& random) const;
};

/// The older, rule-based message engine. A host derives from it and supplies the player's counters and what running
/// decisions means; the first engine made is `Instance` until it goes.
class MESBase {
public:
    static constexpr int TRIGGER_LOGIN = 1;
    static constexpr int TRIGGER_END_GAME = 2;
    static constexpr int TRIGGER_INSUFFICIENT_BALANCE = 4;
    static constexpr int TRIGGER_SUCCESS_DEPOSIT = 5;
    static constexpr int TRIGGER_CLOSE_CASHIER = 6;

    static constexpr int DECISION_SHOW_POPUPS = 1;
    static constexpr int DECISION_SHOW_BANNERS = 2;
    static constexpr int DECISION_OPEN_INVITE = 3;
    static constexpr int DECISION_OPEN_SEND_GIFT = 6;
    static constexpr int DECISION_OPEN_CASHIER = 7;
    static constexpr int DECISION_OPEN_INBOX = 8;
    static constexpr int DECISION_OPEN_DAILY_BONUS = 9;
    static constexpr int DECISION_OPEN_LIKE = 11;
    static constexpr int DECISION_SHOW_PROFILE = 12;
    static constexpr int DECISION_SHOW_AVATAR = 13;
    static constexpr int DECISION_SHOW_ACHIEVEMENT = 14;
    static constexpr int DECISION_SHOW_SETTING = 15;
    static constexpr int DECISION_SHOW_TROPHY = 16;
    static constexpr int DECISION_SHOW_CHAT_BOT = 17;
    static constexpr int DECISION_SHOW_RATE_US = 19;
    static constexpr int DECISION_SHOW_REDEEM_BONUS = 21;
    static constexpr int DECISION_PIGGY = 23;

    // This engine's own action ids; some numbers mean other actions in the in-app messages of today.
    static constexpr int ACTION_OPEN_CASHIER = 1;
    static constexpr int ACTION_DIRECT_BUY = 2;
    static constexpr int ACTION_OPEN_FB_INVITE_FRIENDS = 3;
    static constexpr int ACTION_OPEN_POPUP = 4;
    static constexpr int ACTION_GOTO_ROOM = 5;
    static constexpr int ACTION_OPEN_EXTERNAL_URL = 6;
    static constexpr int ACTION_OPEN_SEND_GIFT = 7;
    static constexpr int ACTION_OPEN_GIFTSHOP = 8;
    static constexpr int ACTION_OPEN_FB_SHARE = 10;
    static constexpr int ACTION_OPEN_LEADERBOARD = 11;
    static constexpr int ACTION_CLOSE_CONTINUE = 12;
    static constexpr int ACTION_OPEN_INBOX = 13;
    static constexpr int ACTION_OPEN_DAILYBONUS = 14;
    static constexpr int ACTION_FB_CONNECT = 15;
    static constexpr int ACTION_OPEN_INVITE = 16;
    static constexpr int ACTION_OPEN_TABLE = 17;
    static constexpr int ACTION_CLAIM_BONUS = 18;
    static constexpr int ACTION_SHOW_PROFILE = 19;
    static constexpr int ACTION_SHOW_AVATAR = 20;
    static constexpr int ACTION_SHOW_ACHIEVEMENT = 21;
    static constexpr int ACTION_SHOW_SETTING = 22;
    static constexpr int ACTION_SHOW_TROPHY = 23;
    static constexpr int ACTION_OPEN_CONTEST = 24;
    static constexpr int ACTION_OPEN_RATEUS = 25;
    static constexpr int ACTION_SHOW_REWARDED_VIDEO = 26;
    static constexpr int ACTION_SHOW_MISSION_POPUP = 27;
    static constexpr int ACTION_OPEN_ARENA = 29;
    static constexpr int ACTION_OPEN_REDEEM_BONUS = 33;
    static constexpr int ACTION_CLAIM_AND_OPEN_TABLE = 34;
    static constexpr int ACTION_CLAIM_DYNAMIC_BONUS = 36;
    static constexpr int ACTION_PIGGY = 37;
    static constexpr int ACTION_PIGGY_INFO = 38;
    static constexpr int ACTION_OPEN_SUPPORT_FORM = 41;
    static constexpr int ACTION_OPEN_APP_STORE = 42;
    static constexpr int ACTION_OPEN_SIDE_GAMES = 43;
    static constexpr int ACTION_OPEN_CONTEST_INFO = 44;
    static constexpr int ACTION_GOTO_PROMO_ROOM = 47;
    static constexpr int ACTION_SHOW_DAILY_REWARDED_VIDEO = 48;
    static constexpr int ACTION_SHOW_HOURLY_REWARDED_VIDEO = 49;
    static constexpr int ACTION_SHOW_LEVELUP_REWARDED_VIDEO = 50;
    static constexpr int ACTION_OPEN_NATIVE_INVITE_FRIENDS = 55;

    static constexpr const char* MATERIAL_LOCATION_LOBBY = "lobby";
    static constexpr const char* MATERIAL_LOCATION_LOBBY_OLD = "invitebanner";
    static constexpr const char* MATERIAL_LOCATION_DEAL_BUTTON = "salebanner";
    static constexpr const char* MATERIAL_LOCATION_SMALL_BUY_BUTTON = "smBuyBtnbanner";
    static constexpr const char* MATERIAL_LOCATION_BUY_BUTTON = "buyBtnbanner";
    static constexpr const char* MATERIAL_LOCATION_PROMO_ROOM = "promoroombanner";
    static constexpr const char* MATERIAL_LOCATION_SPECIAL_OFFER = "specialOffer";
    static constexpr const char* MATERIAL_LOCATION_REWARDED_VIDEO_BUTTON = "videoBtnbanner";
    static constexpr const char* DATA_FILES_DIR = "dataFiles";

    MESBase();
    virtual ~MESBase();
    MESBase(const MESBase&) = delete;
    MESBase& operator=(const MESBase&) = delete;

    /// The first engine made, while it lives; none in the app, which derives none.
    static MESBase* Instance();

    /// Replaces the sets of every trigger that `json` names; with `clearAllEvents` the others go as well.
    void ParseMESJson(const engine::Json& json, bool clearAllEvents);
    /// Runs the decisions of the trigger's first set whose conditions hold. False when the trigger has no sets, none
    /// holds, or the one that holds has no decisions.
    virtual bool Execute(int eventId, bool banners);
    bool DoDecision(const MESSet& set, int eventId, bool banners);

    /// The player's current value of a condition operand.
    virtual int GetOperandValue(int operandId) const = 0;
    virtual void ExecuteDecision(const std::vector<MESDecision>& decisions, int eventId) = 0;
    virtual void ExecuteBannerDecision(const std::vector<MESDecision>& decisions) = 0;
    virtual void HandleInsufficientFunds(long long delta, bool addMode) = 0;

    const std::map<std::string, std::vector<MESSet>>& EventMap() const { return mEventMap; }
    std::map<std::string, std::vector<MESSet>>& EventMap() { return mEventMap; }
    /// Internal package id to store product id, from the materials parsed so far.
    const std::map<std::string, std::string>& MESPackageIds() const { return mMESPackageIds; }
    std::map<std::string, std::string>& MESPackageIds() { return mMESPackageIds; }
    /// The material that last named a package: the current offer.
    const std::optional<MESMaterial>& PO_material() const { return m_PO_material; }
    void SetPO_material(std::optional<MESMaterial> material) { m_PO_material = std::move(material); }

private:
    std::map<std::string, std::vector<MESSet>> mEventMap;
    std::map<std::string, std::string> mMESPackageIds;
    std::optional<MESMaterial> m_PO_material;
};

/// The narrow face of an engine.
class IMESBase {
public:
    virtual ~IMESBase() = default;
    virtual void ParseMESJson(const engine::Json& json) = 0;
    virtual bool Execute(int eventId) = 0;
    virtual int GetOperandValue(int operandId) = 0;
};

/// Reads the engine's JSON: per trigger number, an array of sets with conditions "cos", decisions "des" and the
/// number of decisions to invoke "iDs". Absent members read as 0, false or empty.
class MESJsonParser {
public:
    static void Parse(MESBase& engine, const engine::Json& json, bool clearAllEvents);
    static std::vector<MESDecision> ParseDecisions(MESBase& engine, const engine::Json& json);
    static std::vector<MESMaterial> ParseMaterials(MESBase& engine, const engine::Json& json);
};

} // namespace zuviva::mes

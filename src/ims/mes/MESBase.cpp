/*
 * Turns a JSON table of triggers into sets of conditions and decisions, and runs the set that fits
 * when an event fires. The parser fills the engine's event map, keyed by the trigger's text, and
 * on the way records package ids and one purchase material on the engine. Executing an event looks
 * up its number as text, takes the first set whose conditions all hold and passes its decisions
 * on, either as banners or as ordinary decisions. Conditions hold a pointer to the engine and ask
 * it for operand values at that moment, so results follow its current state.
 */
#include "ims/mes/MESBase.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace zuviva::mes {

namespace {

// The first engine constructed while this is null; later ones do not replace it, and their
// destruction leaves it alone. Once it is destroyed, an engine that already exists does not step
// in; the next one constructed does.
MESBase* g_instance = nullptr;

} // namespace

bool MESCondition::validate() const {
    if (mBase == nullptr || mType.empty())
        return false;
    const int value = mBase->GetOperandValue(mOperandId);
    if (mType == CONDITION_TYPE_NUMBER)
        return value == mValues[0].AsInt();
    if (mType == CONDITION_TYPE_CYCLE) {
        const int cycle = mValues[0].AsInt();
        // Zero is settled here because the remainder below would divide by it. A cycle of 3
        // accepts 0, 3 and 6, 0 accepts only 0, and -1 accepts everything.
        if (cycle == 0)
            return value == 0;
        if (cycle == -1)
            return true;
        return value % cycle == 0;
    }
    // The operator sits between the bounds: 5, "-", 10 accepts 5 through 10 inclusive. The other
    // operators compare with the third value alone and ignore the first. An unknown operator or
    // type fails the condition.
    if (mType == CONDITION_TYPE_RANGE) {
        const std::string op = mValues[1].AsString();
        const int upper = mValues[2].AsInt();
        if (op == "-")
            return mValues[0].AsInt() <= value && value <= upper;
        if (op == ">")
            return value > upper;
        if (op == "<")
            return value < upper;
        if (op == ">=")
            return value >= upper;
        if (op == "<=")
            return value <= upper;
    }
    return false;
}

// A set without conditions always holds.
bool MESSet::validate() const {
    return std::ranges::all_of(mConditions, [](const MESCondition& condition) { return condition.validate(); });
}

std::vector<MESDecision> MESSet::getRandomDecisions(std::mt19937& random) const {
    // With three decisions, -1 stays -1 and returns all in their order, 5 is cut to 3 and returns
    // them shuffled, and 0 or -2 returns none.
    const int count = std::min<int>(mInvokeDecision, static_cast<int>(mDecisions.size()));
    if (count == -1)
        return mDecisions;
    std::vector<MESDecision> drawn;
    if (count <= 0)
        return drawn;
    // Drawing from a copy leaves the set intact, and erasing each pick prevents repeats. The count
    // never exceeds the pool's size, so the pool still has an entry at every draw.
    std::vector<MESDecision> pool = mDecisions;
    for (int i = 0; i < count; ++i) {
        std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
        const auto index = static_cast<std::ptrdiff_t>(pick(random));
        drawn.push_back(std::move(pool[static_cast<std::size_t>(index)]));
        pool.erase(pool.begin() + index);
    }
    return drawn;
}

MESBase::MESBase() {
    if (g_instance == nullptr)
        g_instance = this;
}

MESBase::~MESBase() {
    if (g_instance == this)
        g_instance = nullptr;
}

MESBase* MESBase::Instance() {
    return g_instance;
}

void MESBase::ParseMESJson(const engine::Json& json, bool clearAllEvents) {
    MESJsonParser::Parse(*this, json, clearAllEvents);
}

bool MESBase::Execute(int eventId, bool banners) {
    engine::LogInfo("Executing event: {}", eventId);
    const auto sets = mEventMap.find(std::to_string(eventId));
    if (sets == mEventMap.end())
        return false;
    for (const MESSet& set : sets->second) {
        // The first set that holds ends the search, even if it has no decisions and the result is
        // false; put narrower sets before broader ones.
        if (set.validate())
            return DoDecision(set, eventId, banners);
    }
    return false;
}

bool MESBase::DoDecision(const MESSet& set, int eventId, bool banners) {
    if (set.mDecisions.empty())
        return false;
    if (banners)
        ExecuteBannerDecision(set.mDecisions);
    else
        ExecuteDecision(set.mDecisions, eventId);
    return true;
}

void MESJsonParser::Parse(MESBase& engine, const engine::Json& json, bool clearAllEvents) {
    // Empty or non-object input leaves the existing events in place, even when clearing was asked
    // for. Otherwise, without clearing, only the triggers named in the input are replaced.
    if (json.Count() == 0 || !json.IsObject())
        return;
    if (clearAllEvents)
        engine.EventMap().clear();
    for (const auto& [trigger, sets] : json.Members()) {
        // Dropped before this trigger's sets are parsed, since parsing their materials may set a
        // new one.
        if (trigger == "1")
            engine.SetPO_material(std::nullopt);
        std::vector<MESSet>& parsed = engine.EventMap()[trigger];
        parsed.clear();
        for (const engine::Json& item : sets.Items()) {
            MESSet set;
            for (const auto& member : item["cos"].Members()) {
                const engine::Json& rule = member.second;
                set.mConditions.push_back({.mBase = &engine,
                                           .mType = rule["tye"].AsString(),
                                           .mOperandId = rule["id"].AsInt(),
                                           .mValues = rule["vae"].IsArray() ? rule["vae"] : engine::Json::Array()});
            }
            // A set without "des" is a set without decisions: it holds, and its trigger runs nothing.
            set.mDecisions = ParseDecisions(engine, item["des"]);
            set.mInvokeDecision = item["iDs"].AsInt();
            parsed.push_back(std::move(set));
        }
    }
}

std::vector<MESDecision> MESJsonParser::ParseDecisions(MESBase& engine, const engine::Json& json) {
    std::vector<MESDecision> decisions;
    for (const engine::Json& item : json.Items()) {
        MESDecision decision;
        decision.marketingMaterials = ParseMaterials(engine, item["vae"]);
        decision.id = item["id"].AsInt();
        decision.order = item["orr"].AsString();
        decision.oneTimeSession = item["oTS"].AsBool();
        decision.weight = item["wet"].AsInt();
        decisions.push_back(std::move(decision));
    }
    return decisions;
}

std::vector<MESMaterial> MESJsonParser::ParseMaterials(MESBase& engine, const engine::Json& json) {
    std::vector<MESMaterial> materials;
    for (const engine::Json& item : json.Items()) {
        MESMaterial material;
        material.mId = item["id"].AsInt();
        material.mMime_type = item["mTe"].AsString();
        material.mActionId = item["aId"].AsInt();
        material.mLocation = item["loc"].AsString();
        material.mWidth = item["ste"]["wih"].AsInt();
        material.mHeight = item["ste"]["het"].AsInt();
        material.mActionParam = item["aPm"];
        material.mSource = item["src"].AsString();
        material.mExpired = item["eDe"].AsDouble();
        material.mInterval = item["eIl"].AsDouble();
        material.mTimerPos = item["tPn"].AsString();
        material.mTimerVisibility = item["tVy"].AsInt();
        material.mDynamicContent = item["dCt"].IsArray() ? item["dCt"] : engine::Json::Array();
        material.mCloseButtonMode = item["cBBr"].AsString();
        material.mtemplateId = item["tId"].AsString();
        // The parameter of an open-popup action is itself a list of materials, so it is parsed
        // recursively. This comes before the registration below, so the material handed to the
        // engine already carries its children.
        if (material.mActionId == MESBase::ACTION_OPEN_POPUP)
            material.childMaterials = ParseMaterials(engine, material.mActionParam);
        materials.push_back(material);

        const engine::Json& param = material.mActionParam;
        // A repeated "pId" overwrites the earlier mapping, and the last material registered
        // remains the engine's purchase material; a parent that registers therefore replaces its
        // children's.
        auto registerPackage = [&](const engine::Json& named) {
            engine.MESPackageIds()[named["pId"].AsString()] = named["ePId"].AsString();
            engine.SetPO_material(material);
        };
        if (param.IsArray()) {
            for (const engine::Json& element : param.Items()) {
                if (element.Has("pId"))
                    registerPackage(element);
            }
        } else if (param.Has("pId")) {
            registerPackage(param);
        }
    }
    return materials;
}

} // namespace zuviva::mes

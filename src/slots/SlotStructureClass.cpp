/*
 * Turns the slot service's JSON into records and back. A reply goes through Parse, which finds the
 * machine's object by its key and has FromJson read it; whichever key was asked for, the result
 * lands in the three-reel member. The ToJson methods write the same keys that FromJson reads, so a
 * key changed on one side must change on the other.
 */
#include "slots/SlotStructureClass.h"

#include <cmath>

namespace zuviva::slots {
namespace {

// Keeps the order and the count of the items: an item that cannot be read becomes whatever `read`
// makes of it, and those after it keep their index.
template <typename T, typename Read>
std::vector<T> ReadList(const engine::Json& json, Read read) {
    std::vector<T> values;
    for (const engine::Json& item : json.Items())
        values.push_back(read(item));
    return values;
}

std::vector<int> Ints(const engine::Json& json) {
    return ReadList<int>(json, [](const engine::Json& item) { return item.AsInt(); });
}

// `field` points to the member to fill, which lets one function serve both reply types. For the
// key "initFiveReelsSlot", the text {"initFiveReelsSlot":{"cBe":50}} gives an `initThreeReelsSlot`
// with cBe 50 and leaves `initFiveReelsSlot` at its defaults.
template <typename Reply, typename Machine>
std::optional<Reply> ParseReply(std::string_view text, std::string_view key, Machine Reply::* field) {
    const auto json = engine::Json::TryParse(text);
    if (!json || !json->IsObject())
        return std::nullopt;
    const engine::Json* machine = json->Find(key);
    if (!machine || !machine->IsObject())
        return std::nullopt;
    Reply reply;
    reply.*field = Machine::FromJson(*machine);
    return reply;
}

} // namespace

int MachineId(GameEnum game) {
    return game == GameEnum::Slots_3 ? 1 : 7;
}

engine::Json SmidClass::ToJson() const {
    return engine::Json::Object({{"sMId", sMId}});
}

engine::Json tBtClass::ToJson() const {
    return engine::Json::Object({{"tBt", tBt}});
}

// The designated initialisers must stand in the order of the struct's fields, so a field moved in
// the header has to move here too.
InitThreeReelsSlot InitThreeReelsSlot::FromJson(const engine::Json& json) {
    return {
        .sts = json["sts"].AsString(),
        .cBe = json["cBe"].AsLong(),
        .iTIx = json["iTIx"].AsInt(),
        .bLt = Ints(json["bLt"]),
        .pTMr = ReadList<float>(json["pTMr"],
                                [](const engine::Json& item) {
                                    // A number beyond a float's range is no multiplier.
                                    const float value = item.AsFloat();
                                    // Zero stands in for the item instead of dropping it, so later
                                    // multipliers keep their positions.
                                    return std::isfinite(value) ? value : 0.0F;
                                }),
        .fSAe = json["fSAe"].AsInt(),
        .eNr = json["eNr"].AsInt(),
        .msg = json["msg"].AsString(),
    };
}

engine::Json InitThreeReelsSlot::ToJson() const {
    return engine::Json::Object({{"sts", sts},
                                 {"cBe", cBe},
                                 {"iTIx", iTIx},
                                 {"bLt", engine::Json::ArrayOf(bLt)},
                                 {"pTMr", engine::Json::ArrayOf(pTMr)},
                                 {"fSAe", fSAe},
                                 {"eNr", eNr},
                                 {"msg", msg}});
}

std::optional<InitThreeReelsSlotClass> InitThreeReelsSlotClass::Parse(std::string_view text, std::string_view key) {
    return ParseReply(text, key, &InitThreeReelsSlotClass::initThreeReelsSlot);
}

// Writes both members, so a reply that came from Parse shows its unread five-reel object with zero
// and empty values.
engine::Json InitThreeReelsSlotClass::ToJson() const {
    return engine::Json::Object(
        {{"initThreeReelsSlot", initThreeReelsSlot.ToJson()}, {"initFiveReelsSlot", initFiveReelsSlot.ToJson()}});
}

// `cBe` goes through AsLong because its field is 64 bits wide; the other numbers here are plain
// ints.
SpinThreeReelsSlot SpinThreeReelsSlot::FromJson(const engine::Json& json) {
    return {
        .sts = json["sts"].AsString(),
        .cBe = json["cBe"].AsLong(),
        .tPt = json["tPt"].AsInt(),
        .sRt = ReadList<std::string>(json["sRt"], [](const engine::Json& item) { return item.AsString(); }),
        .lPts = Ints(json["lPts"]),
        .fSLt = json["fSLt"].AsInt(),
        .fSWn = json["fSWn"].AsInt(),
        .eNr = json["eNr"].AsInt(),
        .msg = json["msg"].AsString(),
    };
}

engine::Json SpinThreeReelsSlot::ToJson() const {
    return engine::Json::Object({{"sts", sts},
                                 {"cBe", cBe},
                                 {"tPt", tPt},
                                 {"sRt", engine::Json::ArrayOf(sRt)},
                                 {"lPts", engine::Json::ArrayOf(lPts)},
                                 {"fSLt", fSLt},
                                 {"fSWn", fSWn},
                                 {"eNr", eNr},
                                 {"msg", msg}});
}

std::optional<SpinThreeReelsSlotClass> SpinThreeReelsSlotClass::Parse(std::string_view text, std::string_view key) {
    return ParseReply(text, key, &SpinThreeReelsSlotClass::spinThreeReelsSlot);
}

engine::Json SpinThreeReelsSlotClass::ToJson() const {
    return engine::Json::Object(
        {{"spinThreeReelsSlot", spinThreeReelsSlot.ToJson()}, {"spinFiveReelsSlot", spinFiveReelsSlot.ToJson()}});
}

} // namespace zuviva::slots

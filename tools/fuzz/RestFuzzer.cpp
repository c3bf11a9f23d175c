// Replies of the REST services, plain or gzip, through the envelope and into the readers of goods, packs, vouchers,
// cashiers and bonuses.
#include "comms/models/parsing/BgModelParser.h"
#include "comms/rest/RestCore.h"
#include "engine/json/Json.h"
#include "engine/net/Http.h"
#include "engine/object/Object.h"
#include "tools/fuzz/FuzzSupport.h"

#include <array>

namespace {

using namespace zuviva;

/// Every reader that a reply's node may reach, each on its own, as each caller catches its own failure.
void ReadNode(const engine::Json& node) {
    BgModelParser parser;
    fuzz::AsTheAppDoes("Reading a cashier", [&] { (void)parser.ParseCashier(&node); });
    fuzz::AsTheAppDoes("Reading goods", [&] { (void)parser.ParseNewGoodsList(node["goods"]); });
    fuzz::AsTheAppDoes("Reading goods", [&] { (void)parser.ParseGoodList(node["goods"]); });
    fuzz::AsTheAppDoes("Reading a pack", [&] { (void)parser.ParsePacks(node["pack"]); });
    fuzz::AsTheAppDoes("Reading vouchers", [&] { (void)parser.ParseVouchersList(node["vouchers"]); });
    fuzz::AsTheAppDoes("Reading a bonus", [&] { (void)BonusModelParser::ParseBonusAwarded(node); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the command, the face of the client and the encoding; the rest is the reply's body.
    static constexpr std::array<const char*, 4> commands{"getFeatures", "purchase", "claimBonus", "getCashier"};
    const std::uint8_t choice = data[0];
    auto core = engine::Object::Create<RestCore>(RestCore::Policy{.actOnErrorsWithoutCallback = (choice & 4) != 0,
                                                                  .callbackOnUnreadableReply = (choice & 8) != 0,
                                                                  .callbackAfterSpecialError = true,
                                                                  .callbackAfterFailedRetryOnlyWhenListed = false,
                                                                  .readFailedClaimBonus = (choice & 16) != 0});
    RestCall call{.command = commands[choice & 3]};
    call.callback = [](bool, const engine::Json& node) { ReadNode(node); };
    engine::HttpResponse response;
    response.status = 200;
    if (choice & 32)
        response.headers.emplace_back("Content-Encoding", "gzip");
    response.body.assign(fuzz::Text(data + 1, size - 1));
    fuzz::AsTheAppDoes("Reading a reply", [&] { (void)core->HandleResponse(call, response); });
    core->DestroyImmediately();
    return 0;
}

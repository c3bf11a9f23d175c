// Replies of the mini-game's REST service, plain or gzip, through the envelope and into the readers of its active
// plan, a plan's progress and a play.
#include "comms/rest/RestCore.h"
#include "engine/json/Json.h"
#include "engine/net/Http.h"
#include "engine/object/Object.h"
#include "features/minigames/comms/MiniGameRestImpl.h"
#include "features/minigames/models/MiniGameModel.h"
#include "tools/fuzz/FuzzSupport.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuviva;
    if (size == 0)
        return 0;
    // The first byte picks the command and the encoding; the rest is the reply's body.
    static constexpr std::array<std::string_view, 3> commands{MiniGameRestImpl::COMMAND_GET_ACTIVE_PLANS,
                                                              MiniGameRestImpl::COMMAND_GET_USER_PLAN_PROGRESS,
                                                              MiniGameRestImpl::COMMAND_PLAY};
    const std::uint8_t choice = data[0];
    const std::size_t which = choice % commands.size();
    // The framework client's face, which the mini-game's transport talks through.
    auto core = engine::Object::Create<RestCore>(RestCore::Policy{.actOnErrorsWithoutCallback = true,
                                                                  .callbackOnUnreadableReply = false,
                                                                  .callbackAfterSpecialError = false,
                                                                  .callbackAfterFailedRetryOnlyWhenListed = true,
                                                                  .readFailedClaimBonus = true});
    RestCall call{.command = std::string(commands[which])};
    engine::HttpResponse response;
    response.status = 200;
    if (choice & 32)
        response.headers.emplace_back("Content-Encoding", "gzip");
    response.body.assign(fuzz::Text(data + 1, size - 1));
    fuzz::AsTheAppDoes("Reading a mini-game reply", [&] {
        const auto reply = core->HandleResponse(call, response);
        if (!reply)
            return;
        if (!reply->Success()) {
            MiniGameRestImpl::OutputErrorMessage(reply);
            return;
        }
        MiniGameModel model;
        if (which == 0)
            (void)MiniGameRestImpl::ApplyActivePlan(reply->node, model);
        else if (which == 1)
            MiniGameRestImpl::ApplyProgress(reply->node, model);
        else
            (void)MiniGameRestImpl::ReadAction(reply->node);
    });
    core->DestroyImmediately();
    return 0;
}

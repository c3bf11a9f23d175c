// Launch links, as the command line or a tapped notification hands them to the app, into the models they set.
#include "core/launch/BgExternalParamsController.h"
#include "engine/object/Object.h"
#include "tools/fuzz/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuviva;
    const std::string link(fuzz::Text(data, size));
    std::string fields[13];
    int webPlatform = 0;
    const auto targets = [&] {
        return LaunchTargets{&fields[0], &fields[1], &fields[2], &fields[3],  &fields[4],   &fields[5],  &fields[6],
                             &fields[7], &fields[8], &fields[9], &fields[10], &webPlatform, &fields[11], &fields[12]};
    };
    // The start-up's link: every failure is logged inside.
    auto launch = std::make_shared<BgExternalParamsController>(
        [&] { return std::optional(link); }, BgExternalParamsController::Hooks{targets, [] { return true; }, [] {}});
    launch->Init();
    (void)launch->IsGameRoom();
    (void)launch->GetParam(ExternalParamsManager::BONUS_CODE_PARAM, true);
    // A notification's link: its caller logs what it throws.
    fuzz::AsTheAppDoes("A notification's link", [&] { launch->InitParamsWithPushUrl(link); });
    return 0;
}

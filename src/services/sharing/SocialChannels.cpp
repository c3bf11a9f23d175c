/*
 * Gives a channel flag its name from a fixed table, and asks the phone's app service whether a
 * package can be launched.
 */
#include "services/sharing/SocialChannels.h"

#include "engine/log/Log.h"
#include "platform/PlatformServices.h"
#include "platform/share/PhoneShare.h"

#include <array>
#include <utility>

namespace zuviva {

std::string ChannelFlagName(int flag) {
    static constexpr std::array<std::pair<int, const char*>, 12> Names{{
        {-1, "TestCropping"},
        {0, "None"},
        {1, "Facebook"},
        {2, "Whatsapp"},
        {4, "Messenger"},
        {8, "Mail"},
        {16, "Twitter"},
        {32, "Sms"},
        {64, "Native"},
        {128, "GMail"},
        {256, "Instagram"},
        {512, "Snapchat"},
    }};
    // The whole value must match, so a combination such as 3 (Facebook and Whatsapp) finds no
    // entry and yields an empty name.
    for (const auto& [value, name] : Names) {
        if (value == flag)
            return name;
    }
    return {};
}

bool CheckAndroidBundleExist(const std::string& bundleId) {
    try {
        const auto& apps = Platform().apps;
        // Without an app service this answers false and logs nothing.
        return apps && apps->HasLaunchIntent(bundleId);
    } catch (const std::exception& error) {
        engine::LogWarning("exception{}", error.what());
        return false;
    }
}

} // namespace zuviva

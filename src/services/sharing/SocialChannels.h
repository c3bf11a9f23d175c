#pragma once

#include <string>

namespace zuviva {

/// The name of a channel flag ("Whatsapp" for 2), shared by the share and the invite buttons, whose channel flags
/// agree; empty for a value that is no single channel.
std::string ChannelFlagName(int flag);

/// Whether the phone can launch the app of that package. A failing check is logged and counts as not installed.
bool CheckAndroidBundleExist(const std::string& bundleId);
/// Whether another app answers that address scheme; never on this platform.
inline bool CheckIOSCanOpenUrl(const std::string& /*urlScheme*/) {
    return false;
}

} // namespace zuviva

#pragma once

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace zuviva {

/// The phone's share sheet: hands a text to whichever app the user picks.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void ShowShare(std::string body, std::string title) = 0;
};

/// The phone's mail and SMS apps, opened with a message ready to send.
class MessageIntents {
public:
    virtual ~MessageIntents() = default;
    virtual void ComposeMail(std::string subject, std::string body) = 0;
    virtual void ComposeSms(std::string body) = 0;
};

/// Which other apps the phone has.
class InstalledApps {
public:
    virtual ~InstalledApps() = default;
    /// Whether the app of that package can be launched.
    virtual bool HasLaunchIntent(const std::string& bundleId) = 0;
};

/// Opens another app of the phone by a link of that app's own scheme, such as "whatsapp://send?text=hi".
class AppLinks {
public:
    virtual ~AppLinks() = default;
    /// False when no app took the link.
    virtual bool OpenAppLink(std::string link) = 0;
};

/// The desktop has no share sheet: keeps what it was asked to share and sends nothing.
class DesktopShareSheet final : public ShareSheet {
public:
    struct Shared {
        std::string body;
        std::string title;
    };
    void ShowShare(std::string body, std::string title) override {
        engine::LogInfo("This machine has no share sheet: \"{}\" is kept, not shared", title);
        shared.push_back({std::move(body), std::move(title)});
    }
    std::vector<Shared> shared;
};

/// The desktop has no mail or SMS intents: keeps the messages and sends nothing.
class DesktopMessageIntents final : public MessageIntents {
public:
    struct Mail {
        std::string subject;
        std::string body;
    };
    void ComposeMail(std::string subject, std::string body) override {
        mails.push_back({std::move(subject), std::move(body)});
    }
    void ComposeSms(std::string body) override { texts.push_back(std::move(body)); }
    std::vector<Mail> mails;
    std::vector<std::string> texts;
};

/// The desktop runs no phone apps: every link is refused with a warning, and kept.
class DesktopAppLinks final : public AppLinks {
public:
    bool OpenAppLink(std::string link) override {
        engine::LogWarning("No app of this machine opens {}", link);
        refused.push_back(std::move(link));
        return false;
    }
    std::vector<std::string> refused;
};

/// The desktop runs no phone apps: none is installed.
class DesktopInstalledApps final : public InstalledApps {
public:
    bool HasLaunchIntent(const std::string& bundleId) override {
        asked.push_back(bundleId);
        return false;
    }
    std::vector<std::string> asked;
};

} // namespace zuviva

#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/controls/Selectable.h"

#include <functional>
#include <string>

namespace zuviva {

/// An invite button of one channel: fills the body template with the channel's name and the user id and hands the
/// invitation to its channel.
class InviterBase : public engine::Component {
public:
    /// The channel flags, named and valued as the share buttons' channels.
    enum class MediaOptions : int {
        None = 0,
        Facebook = 1,
        Whatsapp = 2,
        Messenger = 4,
        Mail = 8,
        Twitter = 16,
        Sms = 32,
        Native = 64,
        GMail = 128,
        Instagram = 256,
    };
    /// The channels an invite screen shows: all but `Messenger` and `GMail`.
    static constexpr int INVITER_OPTIONS_SET = 379;

    /// Shows the inviter only for a channel of the set, and lets its button take taps only when the channel's app
    /// is there.
    virtual void Init(int userId, std::string title, std::string body);
    /// Raises `InviterClick`; each inviter then hands the invitation on.
    virtual void OnClick();
    virtual bool IsAppInstalled() = 0;
    /// The lower-case name that the body template gets, such as "whatsapp".
    virtual std::string ChannelName() const = 0;

    std::function<void()> InviterClick;
    MediaOptions m_option = MediaOptions::None;
    engine::Ref<engine::ui::Button> m_button;

protected:
    template <typename T>
    static void DescribeShared(engine::ComponentDescription<T>& description) {
        description.Field("option", static_cast<int T::*>(&InviterBase::m_optionValue))
            .Field("button", static_cast<engine::Ref<engine::ui::Button> T::*>(&InviterBase::m_button))
            .Action("onClick", static_cast<void (T::*)()>(&InviterBase::OnClick));
    }
    void OnCreated() override;
    /// `m_body` with {0} the channel's name and {1} the user id.
    std::string BuildInviterBody() const;

    int m_optionValue = 0;
    int m_user_id = 0;
    std::string m_title;
    std::string m_body;
};

/// The phone's mail app with the invitation as a new message.
class MailInviter final : public InviterBase {
public:
    static void Describe(engine::ComponentDescription<MailInviter>& description) { DescribeShared(description); }
    void OnClick() override;
    bool IsAppInstalled() override { return true; }
    std::string ChannelName() const override { return "mail"; }
};

/// The web mail service's compose page in the browser. Its button never takes taps.
class GMailInviter final : public InviterBase {
public:
    static void Describe(engine::ComponentDescription<GMailInviter>& description);
    void OnClick() override;
    bool IsAppInstalled() override { return false; }
    std::string ChannelName() const override { return "gmail"; }

    /// The compose page's host, a setting; without one a click opens nothing.
    std::string host;
};

/// The phone's share sheet.
class NativeInviter final : public InviterBase {
public:
    static void Describe(engine::ComponentDescription<NativeInviter>& description) { DescribeShared(description); }
    void OnClick() override;
    bool IsAppInstalled() override { return true; }
    std::string ChannelName() const override { return "native"; }
};

/// The phone's SMS app with the invitation as a new message.
class SmsInviter final : public InviterBase {
public:
    static void Describe(engine::ComponentDescription<SmsInviter>& description) { DescribeShared(description); }
    void OnClick() override;
    bool IsAppInstalled() override { return true; }
    std::string ChannelName() const override { return "sms"; }
};

/// The social site's post page in the browser.
class TwitterInviter final : public InviterBase {
public:
    static constexpr const char* BUNDLE_ID = "com.twitter.android";

    static void Describe(engine::ComponentDescription<TwitterInviter>& description);
    void OnClick() override;
    bool IsAppInstalled() override { return true; }
    std::string ChannelName() const override { return "twitter"; }

    /// The post page's host, a setting; without one a click opens nothing.
    std::string host;
};

/// The messaging app's send link, when the app is installed.
class WhatsAppInviter final : public InviterBase {
public:
    static constexpr const char* BUNDLE_ID = "com.whatsapp";
    static constexpr const char* URL_SCHEME = "whatsapp://";

    static void Describe(engine::ComponentDescription<WhatsAppInviter>& description) { DescribeShared(description); }
    void OnClick() override;
    bool IsAppInstalled() override;
    std::string ChannelName() const override { return "whatsapp"; }
};

/// The invite buttons' components that templates name.
void RegisterInvites();

} // namespace zuviva

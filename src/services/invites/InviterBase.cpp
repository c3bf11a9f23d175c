/*
 * Fills an invitation text and hands it to a mail, SMS, share, web or messaging channel. Init
 * stores the user id and texts and sets the button's state; a click first raises InviterClick
 * through the base OnClick, then builds the body and passes it on. A missing platform service
 * makes the hand-off do nothing.
 */
#include "services/invites/InviterBase.h"

#include "common/format/FormatUtils.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "platform/PlatformServices.h"
#include "platform/opener/UrlOpener.h"
#include "platform/share/PhoneShare.h"
#include "services/sharing/SocialBase.h"
#include "services/sharing/SocialChannels.h"
#include "ui/geometry/SceneObjects.h"

namespace zuviva {

namespace {

/// Opens a web page of a host setting; without a host nothing opens.
void OpenPage(const std::string& host, const std::string& pathAndQuery, std::string_view channel) {
    if (host.empty()) {
        engine::LogWarning("The {} invite has no page host set, so nothing opens", channel);
        return;
    }
    if (const auto& opener = Platform().opener)
        opener->Open("https://" + host + pathAndQuery);
}

} // namespace

void InviterBase::OnCreated() {
    // Init tests m_option, so the described number has to be copied before Init runs.
    m_option = static_cast<MediaOptions>(m_optionValue);
}

void InviterBase::Init(int userId, std::string title, std::string body) {
    m_user_id = userId;
    m_title = std::move(title);
    m_body = std::move(body);
    // The option is a bit flag: Mail, 8, is within 379 and shows, while GMail, 128, and None, 0,
    // give zero and hide the node.
    if (const auto node = GetNode())
        node->SetActive((static_cast<int>(m_option) & INVITER_OPTIONS_SET) != 0);
    if (m_button)
        SceneObjects::SetButtonInteractable(*m_button, IsAppInstalled());
}

void InviterBase::OnClick() {
    if (InviterClick)
        InviterClick();
}

std::string InviterBase::BuildInviterBody() const {
    try {
        // For user 42 on the SMS channel, "Join {1} by {0}" becomes "Join 42 by sms". A template
        // that makes formatting throw is sent as it stands, so the click still goes through.
        return PluralFormat(m_body, {ChannelName(), std::to_string(m_user_id)});
    } catch (const std::exception& error) {
        engine::LogWarning("Invite text \"{}\" keeps its placeholders: {}", m_body, error.what());
        return m_body;
    }
}

void MailInviter::OnClick() {
    InviterBase::OnClick();
    if (const auto& intents = Platform().intents)
        intents->ComposeMail(m_title, BuildInviterBody());
}

void GMailInviter::Describe(engine::ComponentDescription<GMailInviter>& description) {
    DescribeShared(description);
    description.Field("host", &GMailInviter::host);
}

void GMailInviter::OnClick() {
    InviterBase::OnClick();
    // Title and body are encoded separately, since a raw '&' or '#' in either would end its query
    // value early.
    OpenPage(host,
             "/mail/u/0/?view=cm&fs=1&su=" + engine::UrlEncode(m_title) +
                 "&body=" + engine::UrlEncode(BuildInviterBody()) + "&tf=1",
             ChannelName());
}

void NativeInviter::OnClick() {
    InviterBase::OnClick();
    NativeShareManager::ShowNativeAndroidShare(BuildInviterBody(), m_title);
}

void SmsInviter::OnClick() {
    InviterBase::OnClick();
    if (const auto& intents = Platform().intents)
        intents->ComposeSms(BuildInviterBody());
}

void TwitterInviter::Describe(engine::ComponentDescription<TwitterInviter>& description) {
    DescribeShared(description);
    description.Field("host", &TwitterInviter::host);
}

void TwitterInviter::OnClick() {
    InviterBase::OnClick();
    OpenPage(host, "/intent/tweet?text=" + engine::UrlEncode(BuildInviterBody()), ChannelName());
}

bool WhatsAppInviter::IsAppInstalled() {
    // Init uses this answer to enable the button; OnClick does not check it again.
    return CheckAndroidBundleExist(BUNDLE_ID);
}

void WhatsAppInviter::OnClick() {
    InviterBase::OnClick();
    // The app's own link goes to the app, never to the web opener, which takes web and mail addresses only.
    if (const auto& links = Platform().appLinks)
        links->OpenAppLink(std::string(URL_SCHEME) + "send?text=" + engine::UrlEncode(BuildInviterBody()));
}

void RegisterInvites() {
    engine::RegisterComponent<MailInviter>("MailInviter");
    engine::RegisterComponent<GMailInviter>("GMailInviter");
    engine::RegisterComponent<NativeInviter>("NativeInviter");
    engine::RegisterComponent<SmsInviter>("SmsInviter");
    engine::RegisterComponent<TwitterInviter>("TwitterInviter");
    engine::RegisterComponent<WhatsAppInviter>("WhatsAppInviter");
}

} // namespace zuviva

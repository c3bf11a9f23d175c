#include "services/invites/InviterBase.h"

#include "engine/net/Http.h"
#include "engine/ui/controls/Selectable.h"
#include "platform/PlatformServices.h"
#include "platform/opener/UrlOpener.h"
#include "platform/share/PhoneShare.h"
#include "tests/engine/ui/UiFixture.h"

namespace zuviva {
namespace {

class InvitersTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        launcher = std::make_shared<RecordingLauncher>();
        Platform().opener = std::make_shared<SystemUrlOpener>(launcher);
        Platform().intents = intents;
        Platform().shareSheet = sheet;
        Platform().appLinks = links;
    }

    template <typename T>
    engine::Ref<T> Inviter(InviterBase::MediaOptions option) {
        auto node = Box("Inviter", canvas, {0, 0}, {120, 60});
        auto inviter = node->AddComponent<T>();
        inviter->m_button = node->AddComponent<engine::ui::Button>();
        inviter->m_option = option;
        return inviter;
    }
    std::vector<std::string> Opened() const {
        std::vector<std::string> urls;
        for (const auto& launch : launcher->launches)
            urls.push_back(launch.back());
        return urls;
    }

    std::shared_ptr<RecordingLauncher> launcher;
    std::shared_ptr<DesktopMessageIntents> intents = std::make_shared<DesktopMessageIntents>();
    std::shared_ptr<DesktopShareSheet> sheet = std::make_shared<DesktopShareSheet>();
    std::shared_ptr<DesktopAppLinks> links = std::make_shared<DesktopAppLinks>();
};

TEST_F(InvitersTest, OnlyTheChannelsOfTheSetShowAndOnlyInstalledAppsTakeTaps) {
    using enum InviterBase::MediaOptions;
    struct Case {
        InviterBase::MediaOptions option;
        bool shown;
    };
    for (const Case c :
         {Case{None, false}, Case{Messenger, false}, Case{GMail, false}, Case{Mail, true}, Case{Instagram, true}}) {
        auto inviter = Inviter<SmsInviter>(c.option);
        inviter->Init(7, "Title", "Body");
        EXPECT_EQ(inviter->GetNode()->ActiveSelf(), c.shown) << static_cast<int>(c.option);
    }
    auto web = Inviter<GMailInviter>(Mail);
    web->Init(7, "Title", "Body");
    EXPECT_FALSE(web->m_button->Interactable()) << "the web mail button never takes taps";
    auto messaging = Inviter<WhatsAppInviter>(Whatsapp);
    messaging->Init(7, "Title", "Body");
    EXPECT_TRUE(messaging->GetNode()->ActiveSelf());
    EXPECT_FALSE(messaging->m_button->Interactable()) << "the desktop has no phone apps";
    auto mail = Inviter<MailInviter>(Mail);
    mail->Init(7, "Title", "Body");
    EXPECT_TRUE(mail->m_button->Interactable());
}

TEST_F(InvitersTest, TheBodyNamesTheChannelAndReachesWebPagesEscapedAndMessagesAsTyped) {
    using enum InviterBase::MediaOptions;
    const std::string title = "Tea & dominoes";
    const std::string body = "Olá, join me on {0} with code {1} & win ñ";
    int clicks = 0;

    auto mail = Inviter<MailInviter>(Mail);
    auto sms = Inviter<SmsInviter>(Sms);
    auto native = Inviter<NativeInviter>(Native);
    auto web = Inviter<GMailInviter>(GMail);
    auto post = Inviter<TwitterInviter>(Twitter);
    web->host = "mail.example.test";
    post->host = "post.example.test";
    for (InviterBase* inviter : std::initializer_list<InviterBase*>{
             mail.Lock().get(), sms.Lock().get(), native.Lock().get(), web.Lock().get(), post.Lock().get()}) {
        inviter->Init(42, title, body);
        inviter->InviterClick = [&] { ++clicks; };
        inviter->OnClick();
    }
    EXPECT_EQ(clicks, 5);
    ASSERT_EQ(intents->mails.size(), 1u);
    EXPECT_EQ(intents->mails[0].subject, title);
    EXPECT_EQ(intents->mails[0].body, "Olá, join me on mail with code 42 & win ñ");
    EXPECT_EQ(intents->texts, (std::vector<std::string>{"Olá, join me on sms with code 42 & win ñ"}));
    ASSERT_EQ(sheet->shared.size(), 1u);
    EXPECT_EQ(sheet->shared[0].body, "Olá, join me on native with code 42 & win ñ");
    EXPECT_EQ(
        Opened(),
        (std::vector<std::string>{
            "https://mail.example.test/mail/u/0/?view=cm&fs=1&su=Tea%20%26%20dominoes&body=Ol%C3%A1%2C%20join%20me"
            "%20on%20gmail%20with%20code%2042%20%26%20win%20%C3%B1&tf=1",
            "https://post.example.test/intent/tweet?text=Ol%C3%A1%2C%20join%20me%20on%20twitter%20with%20code%2042"
            "%20%26%20win%20%C3%B1"}));

    // Without a host setting a web page opens nothing; the messaging app's link goes to the app, not the browser.
    launcher->launches.clear();
    post->host.clear();
    post->OnClick();
    auto messaging = Inviter<WhatsAppInviter>(Whatsapp);
    messaging->Init(42, title, "Play {0} & win");
    messaging->OnClick();
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(links->refused, (std::vector<std::string>{"whatsapp://send?text=Play%20whatsapp%20%26%20win"}))
        << "the desktop has no app to take it";
}

} // namespace
} // namespace zuviva

#include "services/notifications/BgNotificationsController.h"

#include <gmock/gmock.h>

#include "../../platform/PlatformFixture.h"
#include "comms/codec/MMessage.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/storage/StateController.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/storage/StoredSettings.h"
#include "platform/push/LocalNotifications.h"
#include "services/notifications/NotificationManager.h"
#include "services/notifications/PushNotifier.h"

#include <stdexcept>

namespace zuviva {
namespace {

/// A push service adapter that hands out the token the test sets, and records every tag.
class FakeNotifier final : public IPushNotifier {
public:
    std::optional<std::string> token;
    std::vector<std::pair<std::string, std::string>> tags;

    engine::Task<std::string> Init() override {
        engine::TaskCompletionSource<std::string> answer;
        if (token)
            answer.SetResult(*token);
        else
            answer.SetException(std::runtime_error("no token"));
        return answer.GetTask();
    }
    void SetStringTag(std::string name, std::string value) override { tags.emplace_back(name, value); }
    void SetIntTag(std::string name, std::int64_t value) override { tags.emplace_back(name, std::to_string(value)); }
    void UnRegisterPushNotification() override {}
    void SetExternalUserId(std::string) override {}
    void SetPlatform(PlatformId) override {}

    std::string Tag(std::string_view name) const {
        for (const auto& [tag, value] : tags)
            if (tag == name)
                return value;
        return "(none)";
    }
};

class BgNotificationsControllerTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        settings = std::make_unique<engine::StoredSettings>();
        state = std::make_shared<StateController>(*settings);
        player->userLoggedIn = true;
        device->deviceId = "dev-9";
    }
    void TearDown() override {
        if (controller)
            controller->Destroy();
        controller.reset();
        PlatformFixture::TearDown();
    }

    void Make() {
        controller = engine::Object::Create<BgNotificationsController>(BgNotificationsController::Setup{
            .remote = remote,
            .local = std::make_shared<NotificationManager>(phone, state),
            .player = player,
            .device = device,
            .send = [this](const MMessage& message) { sent.push_back(message.ToString()); },
            .storeToken = [this](const std::string& token) { stored = token; },
            .language = [] { return std::string("en"); }});
        auto init = controller->Init();
        EXPECT_TRUE(Finish(init));
    }

    std::shared_ptr<FakeNotifier> remote = std::make_shared<FakeNotifier>();
    std::shared_ptr<DesktopLocalNotifications> phone = std::make_shared<DesktopLocalNotifications>();
    std::unique_ptr<engine::StoredSettings> settings;
    std::shared_ptr<StateController> state;
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<DeviceModel> device = std::make_shared<DeviceModel>();
    std::shared_ptr<BgNotificationsController> controller;
    std::vector<std::string> sent;
    std::optional<std::string> stored;
};

TEST_F(BgNotificationsControllerTest, TheTokenGoesToTheServerOnceThereIsOneAndNeverEmpty) {
    Make();
    EXPECT_TRUE(sent.empty()) << "no token, no LG";
    EXPECT_FALSE(stored);
    EXPECT_FALSE(device->pushToken);

    remote->onTokenChanged.Raise("");
    EXPECT_TRUE(sent.empty());
    remote->onTokenChanged.Raise("tok-1");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_THAT(sent[0], ::testing::HasSubstr("dev-9"));
    EXPECT_THAT(sent[0], ::testing::HasSubstr("tok-1"));
    EXPECT_EQ(stored, "tok-1");
}

TEST_F(BgNotificationsControllerTest, TagsWaitForAUserAndCarryTheWholeBalanceAndTheSignedLastDigit) {
    remote->token = "tok-2";
    Make();
    EXPECT_EQ(sent.size(), 1u);
    RunFrames(3);
    EXPECT_TRUE(remote->tags.empty()) << "user id 0 sends no tags";

    player->SetBalance(3'000'000'000);
    player->SetUserId(-37);
    EXPECT_EQ(remote->tags.front().first, "Name");
    EXPECT_EQ(remote->Tag("lastDigit"), "-7");
    EXPECT_EQ(remote->Tag("Balance"), "3000000000") << "not cut to 32 bits";
    EXPECT_EQ(remote->Tag("NoCards"), "0");
}

TEST_F(BgNotificationsControllerTest, RemindersAreKeptPerIdAndCancelledOnlyForThatId) {
    remote->token = "tok-3";
    Make();
    controller->OnHourlyBonusReady();
    controller->OnHourlyBonusReady();
    controller->SendLocalNotification(engine::Seconds{60}, {.alertBody = "Play", .alertAction = "Pallowen"},
                                      BgNotificationsController::MINIGAME_COOLDOWN_ID);
    EXPECT_EQ(state->GetSystemNotificationsIds(56).size(), 2u);
    EXPECT_EQ(phone->Scheduled().size(), 3u);

    controller->CancelPendingNotifications(BgNotificationsController::MINIGAME_COOLDOWN_ID);
    EXPECT_EQ(phone->Scheduled().size(), 2u);
    EXPECT_TRUE(state->GetSystemNotificationsIds(55).empty());

    NotificationManager nextStart(phone, state);
    EXPECT_TRUE(phone->Scheduled().empty()) << "a new process clears what the last one scheduled";
    EXPECT_EQ(state->GetSystemNotificationsIds(56).size(), 2u) << "while the stored ids stay";
}

} // namespace
} // namespace zuviva

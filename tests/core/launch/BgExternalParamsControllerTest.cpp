/*
 * Follows a launch or push link from its text to the model fields that it overwrites. Make builds
 * a controller whose hooks give it pointers into the fixture's models, a login flag and a counter
 * of relogins. Init takes the launch link and decodes its values, while InitParamsWithPushUrl
 * takes a link that arrives later, leaves the values encoded and asks for a new login if the
 * player is logged in. Problems with a value travel through BgErrorController to the recording
 * reporter.
 */
#include "core/launch/BgExternalParamsController.h"

#include "core/log/BgErrorController.h"
#include "core/log/CrashReporter.h"
#include "engine/net/HttpClient.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

/// The model fields a link writes, with the models' defaults.
struct Models {
    std::string xmlVer = "?b=1065", assetVer = "?a=1098", sndVer = "?a=11", avatarVer = "?a=13";
    std::string ip, sid = "0", cid = "0", agid = "0", adid = "0", extData, bonusCode;
    int webPlatform = 3;
    std::string rbvo, qaidx;

    // The pointers are matched by position, and most are of one type, so two swapped entries would
    // still compile and fill the wrong fields. They point into this object, which must outlive
    // their use.
    LaunchTargets Targets() {
        return {&xmlVer, &assetVer, &sndVer,  &avatarVer, &ip,          &sid,  &cid,
                &agid,   &adid,     &extData, &bonusCode, &webPlatform, &rbvo, &qaidx};
    }
};

class RecordingReporter final : public CrashReporter {
public:
    void SetUserIdentifier(std::string_view) override {}
    void Log(std::string_view line) override { lines.emplace_back(line); }
    void RecordException(std::string_view message) override { errors.emplace_back(message); }
    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

class LaunchLinkTest : public testing::Test {
protected:
    std::shared_ptr<BgExternalParamsController> Make(std::optional<std::string> link) {
        // The link and the hooks are read through this fixture, so calling Make again also changes
        // the link that an earlier controller would see.
        _link = std::move(link);
        BgExternalParamsController::Hooks hooks;
        hooks.targets = [this] { return _models.Targets(); };
        hooks.isLoggedIn = [this] { return _loggedIn; };
        hooks.relogin = [this] { ++_relogins; };
        return std::make_shared<BgExternalParamsController>([this] { return _link; }, hooks);
    }

    Models _models;
    std::optional<std::string> _link;
    bool _loggedIn = false;
    int _relogins = 0;
    engine::HttpClient _http;
    std::shared_ptr<RecordingReporter> _reporter = std::make_shared<RecordingReporter>();
    // Members are built in the order of their declaration, so the reporter and the HTTP client
    // have to stay above this line.
    std::shared_ptr<BgErrorController> _errors = BgErrorController::Create(_reporter, _http);
};

TEST_F(LaunchLinkTest, CopiesTheKnownItemsOfTheLaunchLinkDecoded) {
    auto controller =
        Make("zuviva://open?cid=77&bc=ABC&xmlVer=5&ext_data=a%20b+c&plm=4&qaidx=local&force_gameroom=true");
    controller->Init();
    EXPECT_EQ(_models.cid, "77");
    EXPECT_EQ(_models.bonusCode, "ABC");
    // The version is not copied as it stands: 5 is wrapped into a query, the form that the default
    // has too.
    EXPECT_EQ(_models.xmlVer, "?ver=5");
    // Both %20 and the plus sign become a space.
    EXPECT_EQ(_models.extData, "a b c");
    EXPECT_EQ(_models.webPlatform, 4);
    EXPECT_EQ(_models.qaidx, "local");
    EXPECT_EQ(_models.sid, "0");
    EXPECT_TRUE(controller->IsGameRoom());

    // A restart finds the same launch link: it is not parsed again, and its items are applied to the new models.
    _models = Models();
    controller->Init();
    EXPECT_EQ(_models.cid, "77");
}

TEST_F(LaunchLinkTest, AFolderOverrideMustBeOnePlainName) {
    // Single dots, dashes and underscores pass, but two dots in a row are refused even inside a
    // name. The encoded case turns into ../x, so it is caught only if the check runs after the
    // decoding.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1.2.3", "1.2.3"}, {"v_2-beta", "v_2-beta"}, {"..", ""}, {"a..b", ""},
        {"a/b", ""},        {"%2E%2E%2Fx", ""},       {"", ""}};
    for (const auto& [value, expected] : cases) {
        // Fresh models keep a folder accepted in one case from showing up in the next.
        _models = Models();
        Make("zuviva://open?rbvo=" + value + "&cid=9")->Init();
        EXPECT_EQ(_models.rbvo, expected) << value;
        EXPECT_EQ(_models.cid, "9") << "the items after a refused folder still apply";
    }
}

TEST_F(LaunchLinkTest, ABadPlatformIsReportedAndTheItemsAfterItStillApply) {
    Make("zuviva://open?plm=android&bc=XYZ&cid=5")->Init();
    // The default of 3 stays, as the text could not be turned into a number.
    EXPECT_EQ(_models.webPlatform, 3);
    EXPECT_EQ(_models.bonusCode, "XYZ");
    EXPECT_EQ(_models.cid, "5");
    EXPECT_THAT(_reporter->errors, testing::ElementsAre(testing::HasSubstr("'android' is not a whole number")));
    EXPECT_THAT(_reporter->lines, testing::Contains(testing::HasSubstr("plm=android")));

    auto pushed = Make(std::nullopt);
    EXPECT_NO_THROW(pushed->InitParamsWithPushUrl("zuviva://open?plm=x&bc=Q"));
    EXPECT_EQ(_models.bonusCode, "Q");
}

TEST_F(LaunchLinkTest, APushLinkStaysEncodedAndLogsInAgainOnlyWhenLoggedIn) {
    auto controller = Make(std::nullopt);
    controller->Init();
    EXPECT_EQ(_models.bonusCode, "");

    // Both items write the same field in the order of the link, so LAST replaces the text from bc.
    controller->InitParamsWithPushUrl("zuviva://open?bc=X%20Y&qxrn=LAST");
    EXPECT_EQ(_models.bonusCode, "LAST") << "the later of the two code items wins";
    EXPECT_EQ(_relogins, 0);

    _loggedIn = true;
    controller->InitParamsWithPushUrl("zuviva://open?bc=X%20Y");
    EXPECT_EQ(_models.bonusCode, "X%20Y");
    EXPECT_EQ(_relogins, 1);
}

TEST_F(LaunchLinkTest, ALinkThatIsNoAddressChangesNothing) {
    Make("not a link?cid=1")->Init();
    EXPECT_EQ(_models.cid, "0");
    // Such a link is ignored quietly, unlike a bad value inside a proper link, which is reported.
    EXPECT_TRUE(_reporter->errors.empty());
}

} // namespace
} // namespace zuviva

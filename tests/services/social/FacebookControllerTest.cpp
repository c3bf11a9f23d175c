/*
 * Feeds FacebookController prepared network answers and checks how it reads them: payment results
 * from a dialog, friend lists from graph requests. The scripted network takes answers from one
 * queue in the order the controller asks, and records the requests. A log hook collects each line,
 * because the tests also check what is written to the log and what must stay out of it. Answers
 * are ready at once, so their order in the queue decides which call receives which.
 */
#include "services/social/FacebookController.h"

#include "../../platform/PlatformFixture.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <deque>

namespace zuviva {
namespace {

// Wraps a value in a task that is already complete, so the scripted network never keeps a caller
// waiting.
template <typename T>
engine::Task<T> Ready(T value) {
    engine::TaskCompletionSource<T> answer;
    answer.SetResult(std::move(value));
    return answer.GetTask();
}

/// A signed-in network whose graph requests and dialogs answer what the test lines up, and which keeps what it was
/// asked.
class ScriptedNetwork final : public SocialNetwork {
public:
    void SetAppIds(std::vector<std::string>, int) override {}
    std::string AppId() const override { return "app"; }
    engine::Task<> Initialize() override {
        engine::TaskCompletionSource<> done;
        done.SetResult();
        return done.GetTask();
    }
    bool IsInitialized() const override { return true; }
    void ActivateApp() override {}
    engine::Task<bool> LogInWithReadPermissions(std::vector<std::string>) override { return Ready(true); }
    void LogOut() override {}
    bool IsLoggedIn() const override { return true; }
    std::optional<SocialAccessToken> AccessToken() const override { return std::nullopt; }
    engine::Task<SocialResult> Graph(GraphMethod, std::string path, Fields) override {
        paths.push_back(std::move(path));
        return Next();
    }
    engine::Task<SocialResult> OpenDialog(SocialDialog, Fields fields) override {
        dialogs.push_back(std::move(fields));
        return Next();
    }
    engine::Task<std::shared_ptr<const engine::Sprite>> LoadPicture(std::string, int, int) override {
        return Ready<std::shared_ptr<const engine::Sprite>>(nullptr);
    }
    void LogAppEvent(std::string, Fields, std::optional<float>) override {}
    void SetAdvertiserIdCollection(bool) override {}

    std::deque<SocialResult> answers;
    std::vector<std::string> paths;
    std::vector<Fields> dialogs;

private:
    // Graph requests and dialogs draw from the same queue. Once it is empty, the caller gets a
    // default SocialResult, with no text, error or cancellation, instead of a failure in the test.
    // The front is copied before it is popped, since the reference to it ends with the pop.
    engine::Task<SocialResult> Next() {
        SocialResult answer = answers.empty() ? SocialResult{} : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return Ready(std::move(answer));
    }
};

// Builds a fresh controller on the scripted network for each test and gathers the log lines
// written from then on.
class FacebookControllerResultsTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        api = engine::Object::Create<FacebookController>(network);
        // The product address in a payment starts with this and gets the package, version and z
        // added as a query.
        api->InGameProducts = "https://pay.test/products";
        engine::SetLogHook([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // The hook writes into this fixture, so it is taken off first; lines logged while the
        // controller is destroyed are no longer collected.
        engine::SetLogHook({});
        api->Destroy();
        api.reset();
        PlatformFixture::TearDown();
    }

    std::shared_ptr<ScriptedNetwork> network = std::make_shared<ScriptedNetwork>();
    std::shared_ptr<FacebookController> api;
    std::vector<std::string> lines;
};

TEST_F(FacebookControllerResultsTest, APaymentsAnswerDecidesItsResult) {
    struct Row {
        const char* name;
        SocialResult answer;
        bool success;
        bool canceled;
        bool late;
        const char* paymentId;
    };
    // Just "completed" counts as success, and "initiated" is marked as a late payment. The "no
    // status" row carries a payment id on purpose: without success the id p0 must not reach the
    // result. Text that is not JSON has to end as a plain failure, not as an exception.
    const Row rows[] = {
        {"cancelled", {.cancelled = true}, false, true, false, ""},
        {"error", {.error = "card declined"}, false, false, false, ""},
        {"no status", {.rawText = R"({"payment_id":"p0"})"}, false, false, false, ""},
        {"empty status", {.rawText = R"({"status":""})"}, false, false, false, ""},
        {"failed", {.rawText = R"({"status":"failed"})"}, false, false, false, ""},
        {"not an object", {.rawText = "<html>"}, false, false, false, ""},
        {"initiated", {.rawText = R"({"status":"initiated"})"}, false, false, true, ""},
        {"completed",
         {.rawText = R"({"status":"completed","payment_id":"p7","signed_request":"sig.secret"})"},
         true,
         false,
         false,
         "p7"},
    };
    for (const auto& row : rows) {
        // Assigning replaces the whole queue, so an answer left from an earlier row can't slip
        // into this one.
        network->answers = {row.answer};
        auto payment = api->PurchaseItem("pkg-5", "login-token", "v3", 42);
        ASSERT_TRUE(Finish(payment)) << row.name;
        const SocialPaymentResult result = payment.Get();
        EXPECT_EQ(result.success, row.success) << row.name;
        EXPECT_EQ(result.canceled, row.canceled) << row.name;
        EXPECT_EQ(result.latePayment, row.late) << row.name;
        EXPECT_EQ(result.paymentId, row.paymentId) << row.name;
        EXPECT_EQ(result.signedRequest, row.success ? "sig.secret" : "") << row.name;
    }

    // Nothing is set here: no text, error or cancellation. This differs from the "error" and
    // "cancelled" rows, which return a result that the caller can inspect.
    network->answers = {SocialResult{}};
    auto empty = api->PurchaseItem("pkg-5", "login-token", "v3", 42);
    ASSERT_TRUE(Finish(empty));
    EXPECT_THROW(empty.Get(), std::runtime_error) << "an empty answer is the one that throws";

    // Every payment above was made with the same arguments, so the first recorded dialog speaks
    // for all of them.
    const auto& fields = network->dialogs.front();
    // A missing field comes back as an empty string, which then fails the comparison below.
    const auto field = [&](std::string_view name) {
        for (const auto& [key, value] : fields)
            if (key == name)
                return value;
        return std::string();
    };
    EXPECT_EQ(field("product"), "https://pay.test/products?pId=pkg-5&v=v3&z=1");
    EXPECT_EQ(field("action"), "purchaseitem");
    // The request id is itself JSON text inside one dialog field, so it is parsed before its
    // members are read. The user id goes in as the number 42 and comes out as a string.
    const auto requestId = engine::Json::Parse(field("requestId"));
    EXPECT_EQ(requestId["package_id"].AsString(), "pkg-5");
    EXPECT_EQ(requestId["ltn"].AsString(), "login-token");
    EXPECT_EQ(requestId["user_id"].AsString(), "42");
    // The request id counts ticks of 100 ns from the start of year 1, on the app's clock.
    const auto ticks = [](std::int64_t utcMilliseconds) { return 621'355'968'000'000'000 + utcMilliseconds * 10'000; };
    // The id travels as a string and is read as a 64-bit integer. Values around 6.2 * 10^17 lie
    // above 2^53, so a double could not hold each of them exactly. One second on the clock adds
    // 10,000,000 ticks.
    const std::int64_t id = std::stoll(requestId["rId"].AsString());
    // The clock may move while the payments run, so the id is checked against a range from the
    // clock's start to now instead of one value.
    EXPECT_GE(id, ticks(engine::SimulatedClock::DefaultUtcStart));
    EXPECT_LE(id, ticks(engine::Time::UtcMilliseconds()));
    // The lines of all payments are covered, including the completed one, whose answer holds the
    // signed request.
    for (const auto& line : lines)
        EXPECT_FALSE(line.contains("sig.secret") || line.contains("login-token")) << line;
}

TEST_F(FacebookControllerResultsTest, AppFriendsAreCountedAndNamedInTheLogAndInvitableOnesAreNot) {
    const std::string friends =
        R"({"data":[{"id":"1","first_name":"Ana","last_name":"Ruiz","email":"ana@x.test","gender":"female",)"
        R"("picture":{"data":{"url":"https://pics.test/1.png"}}},{"id":"2","first_name":"Ben"}]})";
    // The four answers are used up in this order: app friends, invitable friends, then the two
    // failing requests in the loop. Moving a call means moving its answer too.
    network->answers = {{.rawText = friends}, {.rawText = friends}, {.error = "rate limited"}, {.cancelled = true}};

    auto app = api->GetUserAppFriends();
    ASSERT_TRUE(Finish(app));
    ASSERT_TRUE(app.Get());
    ASSERT_EQ(app.Get()->size(), 2U);
    EXPECT_EQ(app.Get()->front().gender, "F");
    // The answer does contain a picture for Ana. The same text gives the invitable list its
    // image_url further down, so the difference lies in the call and not in the data.
    EXPECT_EQ(app.Get()->front().image_url, "") << "app friends come without pictures";
    // The full list is compared, so an extra line would fail as well. Ana's e-mail and gender are
    // in the answer but not in her line.
    EXPECT_THAT(lines,
                ::testing::ElementsAre("Found 2 facebook friends",
                                       "Found FB Friend: [FacebookData: user_id=1, first_name=Ana, last_name=Ruiz]",
                                       "Found FB Friend: [FacebookData: user_id=2, first_name=Ben, last_name=]"));

    // Dropped so that the check for an empty log covers the invitable request alone.
    lines.clear();
    auto invitable = api->GetUserInviteFriends();
    ASSERT_TRUE(Finish(invitable));
    EXPECT_EQ(invitable.Get()->front().image_url, "https://pics.test/1.png");
    EXPECT_TRUE(lines.empty()) << "invitable friends are not logged";

    // The order has to match the last two queued answers. Either failure gives an empty optional,
    // which a caller can tell apart from a list without friends.
    for (const char* expected : {"Error Response:\nrate limited", "Cancelled Response"}) {
        lines.clear();
        auto failed = api->GetUserAppFriends();
        ASSERT_TRUE(Finish(failed));
        EXPECT_FALSE(failed.Get()) << expected;
        EXPECT_THAT(lines, ::testing::ElementsAre(expected));
    }
}

} // namespace
} // namespace zuviva

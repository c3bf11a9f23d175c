/*
 * Sends log lines and errors through BgErrorController and checks where they end up: in the
 * rolling log, at the crash reporter or in an upload to the error server. Lines from AppLog and
 * the logger stay in the rolling log, while caught exceptions and engine errors go on to the
 * reporter. A new controller takes over the engine's log hook for the whole process, so the tests
 * that replace or drop one also check who holds it afterwards.
 */
#include "core/log/BgErrorController.h"

#include "core/log/AppLog.h"
#include "core/log/CrashReporter.h"
#include "core/log/LoggerController.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"

#include "tests/engine/net/LoopbackHttpServer.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using namespace std::chrono_literals;

class RecordingReporter final : public CrashReporter {
public:
    void SetUserIdentifier(std::string_view id) override { userId = id; }
    void Log(std::string_view line) override { lines.emplace_back(line); }
    void RecordException(std::string_view message) override { errors.emplace_back(message); }
    std::string userId;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

class BgErrorControllerTest : public testing::Test {
protected:
    // Lets the controller go before the logger. Left to themselves, the members would be destroyed
    // in reverse order, the logger first.
    void TearDown() override {
        _errors.reset();
        _logger.reset();
    }

    engine::HttpClient _http;
    std::shared_ptr<RecordingReporter> _reporter = std::make_shared<RecordingReporter>();
    std::shared_ptr<BgErrorController> _errors = BgErrorController::Create(_reporter, _http);
    std::shared_ptr<BgLoggerController> _logger = LoggerController::Create<BgLoggerController>();
};

TEST_F(BgErrorControllerTest, TheRollingLogKeepsTheLastThousandStampedLines) {
    for (int i = 0; i < 1001; ++i)
        AppLog::Report("line " + std::to_string(i));
    const auto& log = _errors->RollingLog().Log();
    ASSERT_EQ(log.size(), 1000u);
    EXPECT_THAT(log.front(), testing::MatchesRegex(R"([0-9]{1,2}:[0-9]{2}:[0-9]{2}\.[0-9]{2} line 1)"));
    EXPECT_THAT(log.back(), testing::EndsWith(" line 1000"));

    AppLog::ReportError("broken");
    EXPECT_THAT(_errors->RollingLog().Log().back(), testing::EndsWith(" [ERROR]broken"));
    _logger->LogError(LoggerController::Module::Game, "move");
    EXPECT_THAT(_errors->RollingLog().Log().back(), testing::EndsWith(" [ERROR]Game move"));
    EXPECT_TRUE(_reporter->errors.empty()) << "the app's own error lines are not crashes";
}

TEST_F(BgErrorControllerTest, ReportsCaughtErrorsAndEngineFailuresAfterTheRollingLog) {
    AppLog::Report("before");
    // The exception's own text goes into the report, while the label given here goes into the
    // lines that come with it.
    AppLog::HandleError("Saving failed", std::make_exception_ptr(std::runtime_error("disk full")));
    ASSERT_EQ(_reporter->errors.size(), 1u);
    EXPECT_THAT(_reporter->errors[0], testing::HasSubstr("disk full"));
    // The reporter receives the rolling log only when there is something to report, with the
    // oldest line first.
    EXPECT_THAT(_reporter->lines.front(), testing::EndsWith(" before"));
    EXPECT_THAT(_reporter->lines.back(), testing::HasSubstr("Saving failed error: "));

    engine::LogError("A flow failed: MissingObject");
    // A cancelled flow is a normal end and the warning below is no error, so neither adds a report
    // and the count stops at 2.
    engine::LogError("A flow failed: OperationCanceledException");
    engine::LogWarning("only a warning");
    ASSERT_EQ(_reporter->errors.size(), 2u);
    EXPECT_EQ(_reporter->errors[1], "A flow failed: MissingObject");

    _errors->OnUserIdChanged(42, 0);
    EXPECT_EQ(_reporter->userId, "42");
}

TEST_F(BgErrorControllerTest, AReplacedControllerGivesTheLogHookUpOnlyWhenItIsStillItsOwn) {
    auto second = std::make_shared<RecordingReporter>();
    // From here on two controllers are alive, and the newer one has the hook.
    auto replacement = BgErrorController::Create(second, _http);
    // Destroying the older one must leave the hook alone; if it cleared it, the error below would
    // reach nobody.
    _errors.reset();
    engine::LogError("after the restart");
    EXPECT_TRUE(_reporter->errors.empty());
    EXPECT_EQ(second->errors.size(), 1u);

    // The owner of the hook goes now and has to take it out, or the next engine error would call
    // into a destroyed object.
    replacement.reset();
    EXPECT_NO_THROW(engine::LogError("no controller at all"));
}

TEST_F(BgErrorControllerTest, AUserLogCarriesStateAndLinesAndEmptiesTheRollingLog) {
    AppLog::Report("tapped play");
    // The last of the four values, 42, is printed as user_id, ahead of fbid.
    _errors->Sources().player = [] { return BgErrorController::StateSources::Player{"Guest 4821", "1.2.3.4", "", 42}; };
    const std::string log = _errors->Compose(BgErrorController::LogSource::UserRequest, "it froze", nullptr);
    EXPECT_THAT(log, testing::StartsWith("User Requested Log\nit froze\nState:\n"));
    EXPECT_THAT(log, testing::HasSubstr("\nnickname:Guest 4821\nip:1.2.3.4\nuser_id:42\nfbid:"));
    EXPECT_THAT(log, testing::HasSubstr("\ncurrentState:\nPlatform:ANDROID\nLogs:\n"));
    EXPECT_THAT(log, testing::EndsWith(" tapped play"));
    // Composing hands the lines over, so a second user log would not repeat them.
    EXPECT_TRUE(_errors->RollingLog().Log().empty());
}

TEST_F(BgErrorControllerTest, TheUploadSendsOneFormFieldAndFailsWhenItCannotStart) {
    std::optional<bool> sent;
    // No server address has been set yet, so the callback runs with false before the call returns.
    _errors->CreateUserLog("no address", [&](bool success) { sent = success; });
    EXPECT_EQ(sent, false) << "an upload that never started is no success";

    engine::LoopbackHttpServer server;
    std::string received;
    server.routes.Post("/errorLog", [&](const httplib::Request& request, httplib::Response& response) {
        received = request.get_param_value("stack_trace");
        // Closes the connection after the answer, so that no idle one is left open when the server
        // is stopped.
        response.set_header("Connection", "close");
        response.set_content("ok", "text/plain");
    });
    server.Start();
    _errors->Sources().errorLoggerUrl = [url = server.Url("/errorLog")] { return url; };
    // Without this the false from the first upload would still be there, and the polling below
    // would end at once.
    sent.reset();
    AppLog::Report("last step");
    _errors->CreateUserLog("please look", [&](bool success) { sent = success; });
    // The answer is delivered while the client is being polled, so a plain wait would not see it;
    // after a second the test gives up.
    EXPECT_TRUE(engine::PollUntil(_http, 1000ms, [&] { return sent.has_value(); }));
    server.Stop();
    EXPECT_EQ(sent, true);
    // Written by the server's handler, and read only once the server has been stopped.
    EXPECT_THAT(received, testing::StartsWith("User Requested Log\nplease look"));
    EXPECT_THAT(received, testing::EndsWith(" last step"));
}

} // namespace
} // namespace zuviva

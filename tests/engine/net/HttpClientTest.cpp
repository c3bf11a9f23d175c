/*
 * Runs HttpClient against a real HTTP server on loopback. The server answers from threads of its
 * own, while callbacks run on the test's thread when it polls the client. Poll is given the time
 * by the test, so timeouts can be checked to the millisecond without waiting for them.
 */
#include "engine/net/HttpClient.h"

#include "tests/engine/net/LoopbackHttpServer.h"

#include <atomic>

#include <gmock/gmock.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

class HttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        _server.routes.Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Echo", request.get_header_value("X-Ask"));
            response.set_content(std::string(100000, 'z'), "text/plain");
        });
        _server.routes.Post("/form", [](const httplib::Request& request, httplib::Response& response) {
            // Echoes the decoded field and the raw body side by side, so one reply shows both the
            // escaping and its reversal.
            response.set_content(request.get_param_value("name") + "|" + request.body, "text/plain");
        });
        // Held until the test ends.
        _server.routes.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // Blocks the handler for as long as the flag is still false.
            _release.wait(false);
            response.set_content("late", "text/plain");
        });
        _server.Start();
    }
    void TearDown() override {
        // The flag must be set before the notify, and both must come before Stop, which joins the
        // server's thread and would wait on a handler still held in /slow.
        _release = true;
        _release.notify_all();
        _server.Stop();
    }

    std::string Url(std::string_view path) const { return _server.Url(path); }

    LoopbackHttpServer _server;
    std::atomic<bool> _release = false;
};

TEST_F(HttpClientTest, DeliversBodiesHeadersProgressAndErrorsOnThePollingThread) {
    HttpClient client;
    std::vector<HttpResponse> responses;
    std::size_t progress = 0;
    auto hello = HttpRequest::Get(Url("/hello"));
    hello.headers = {{"X-Ask", "yes"}};
    hello.onProgress = [&](std::size_t received, std::size_t) { progress = received; };
    client.Send(hello, [&](HttpResponse response) { responses.push_back(std::move(response)); });
    client.Send(HttpRequest::PostForm(Url("/form"), {{"name", "a b&c"}}),
                [&](HttpResponse response) { responses.push_back(std::move(response)); });
    client.Send(HttpRequest::Get(Url("/missing")), [&](HttpResponse response) { responses.push_back(response); });
    auto small = HttpRequest::Get(Url("/hello"));
    // The route answers with 100000 bytes, far over this limit, so the request must end as
    // TooLarge.
    small.maxResponseSize = 10;
    client.Send(small, [&](HttpResponse response) { responses.push_back(response); });
    ASSERT_TRUE(PollUntil(client, 1000ms, [&] { return responses.size() == 4; }));

    ASSERT_EQ(responses.size(), 4u);
    // Replies may come in any order, so they are sorted by status and then body size. The form
    // reply of 20 bytes thus stands before the one of 100000, and the 404 comes last.
    std::ranges::sort(responses, {}, [](const HttpResponse& r) { return std::make_pair(r.status, r.body.size()); });
    EXPECT_EQ(responses[0].result, HttpResponse::Result::TooLarge);
    EXPECT_EQ(responses[1].body, "a b&c|name=a%20b%26c");
    EXPECT_EQ(responses[2].body.size(), 100000u);
    EXPECT_EQ(responses[2].Header("x-echo"), "yes");
    EXPECT_EQ(progress, 100000u);
    EXPECT_EQ(responses[3].result, HttpResponse::Result::HttpError);
    EXPECT_EQ(responses[3].status, 404);
}

TEST_F(HttpClientTest, TimesOutOnTheGivenClockAndACancelledRequestNeverCallsBack) {
    HttpClient client;
    int calls = 0;
    HttpResponse timedOut;
    auto slow = HttpRequest::Get(Url("/slow"));
    slow.timeout = 5s;
    client.Send(slow, [&](HttpResponse response) { timedOut = response, ++calls; });
    const auto cancelled = client.Send(HttpRequest::Get(Url("/slow")), [&](HttpResponse) { ++calls; });
    // Sets the clock from which the timeout runs: 1000 ms + 5 s = 6000 ms. Hence no call at 5999
    // and one at 6000.
    client.Poll(1000ms);
    EXPECT_FALSE(client.AwaitReplies(50ms)) << "a held reply is still on its way";
    // The filter matches both pending requests, which leaves no reply to wait for.
    EXPECT_TRUE(client.AwaitReplies(0ms, [](std::string_view url) { return url.ends_with("/slow"); }));
    // The cancelled callback would raise the same counter, so a final count of one also shows that
    // it stayed silent.
    client.Cancel(cancelled);
    client.Poll(5999ms);
    EXPECT_EQ(calls, 0);
    client.Poll(6000ms);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timedOut.result, HttpResponse::Result::TimedOut);
    EXPECT_EQ(client.PendingCount(), 0u);
}

} // namespace
} // namespace engine

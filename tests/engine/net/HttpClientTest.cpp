#include "engine/net/HttpClient.h"

#include <thread>

#include <gmock/gmock.h>
#include <httplib.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

class HttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        _server.Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Echo", request.get_header_value("X-Ask"));
            response.set_content(std::string(100000, 'z'), "text/plain");
        });
        _server.Post("/form", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_param_value("name") + "|" + request.body, "text/plain");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            while (!_release)
                std::this_thread::sleep_for(5ms);
            response.set_content("late", "text/plain");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        _release = true;
        _server.stop();
        _thread.join();
    }

    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
    }

    /// Polls until the client has nothing pending, with the clock standing still.
    void Drain(HttpClient& client, std::chrono::milliseconds now = 1000ms) {
        for (int i = 0; i < 2000 && client.PendingCount() > 0; ++i) {
            client.Poll(now);
            std::this_thread::sleep_for(1ms);
        }
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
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
    small.maxResponseSize = 10;
    client.Send(small, [&](HttpResponse response) { responses.push_back(response); });
    Drain(client);

    ASSERT_EQ(responses.size(), 4u);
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
    client.Poll(1000ms);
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

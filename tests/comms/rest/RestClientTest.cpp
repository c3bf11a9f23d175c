/*
 * Drives a REST client against a real HTTP server on loopback and checks both sides of the
 * exchange: what the server received and what the caller and the error callbacks heard. Test code
 * fills a script of replies per command, the server's handler takes them in order and records each
 * request, and the client's callbacks append text to one shared event list. Because replies arrive
 * while the loop runs, a test sends first, then settles, and only then compares. The plain tests
 * at the top need no server, since they check the digest and the address building alone.
 */
#include "comms/rest/RestClient.h"

#include <mutex>
#include <thread>

#include <httplib.h>
#include <openssl/evp.h>
#include <zlib.h>

#include "comms/rest/QuorvaleRestClient.h"
#include "comms/rest/RestSignature.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "tests/comms/CommsFixture.h"

namespace zuviva {
namespace {

using testing::ElementsAre;

// Sixteen characters, the length that SetUp hands to SetDp as raw bytes.
constexpr const char* Key = "0123456789abcdef";

/// What the peer checks a digest against, computed apart from the client.
std::string ExpectedDigest(const std::string& body, const std::string& utp) {
    // The order body, key, stamp matters, as any other order gives a different hash. The stamp is
    // joined as the text that came in the header.
    const auto text = body + Key + utp;
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), hash, &length, EVP_sha1(), nullptr);
    // A SHA-1 hash of 20 bytes encodes to 28 characters, and EVP_EncodeBlock adds a terminating
    // null, so 64 bytes leave ample room and the cast below reads a proper C string.
    unsigned char encoded[64] = {};
    EVP_EncodeBlock(encoded, hash, static_cast<int>(length));
    return reinterpret_cast<const char*>(encoded);
}

std::string Gzip(const std::string& text) {
    z_stream stream{};
    // Window bits of 31 are 15 for the largest window plus 16, which makes zlib write a gzip
    // header and trailer instead of its own.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    // The 64 spare bytes cover the gzip wrapper and the little that short, incompressible text
    // grows by, so a single deflate call can finish.
    std::string out(text.size() + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the unused tail, so that no null bytes follow the gzip trailer.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

/// A REST peer on loopback that answers each command from a script and records what it was sent.
class RestClientTest : public CommsFixture {
protected:
    // The defaults describe a plain success, so a script entry names just what differs: {500,
    // "down"} is an uncompressed failure.
    struct Reply {
        int status = 200;
        std::string body;
        bool gzip = false;
    };
    struct Seen {
        std::string target;
        std::string body;
        httplib::Headers headers;
        // A missing header reads as "(none)", which keeps it apart from a header sent with an
        // empty value. If a header came twice, one of its values is returned.
        std::string Header(const char* name) const {
            auto found = headers.find(name);
            return found == headers.end() ? std::string("(none)") : found->second;
        }
    };

    void SetUp() override {
        // The tear-down clears every service, so what earlier tests installed goes before the fixture counts the live
        // objects: else the objects those services hold would count as this test's.
        engine::Services::Clear();
        CommsFixture::SetUp();
        engine::Services::Install(std::make_shared<engine::HttpClient>());
        // The handler runs on the server's own threads, so it holds the mutex while it records the
        // request and picks the reply.
        server.Post(R"(/api/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex);
            seen.push_back({request.target, request.body, request.headers});
            // The last path step names the command, so "/api/missions/getFeatures" takes its
            // replies from script["getFeatures"], whatever group precedes it.
            const auto command = request.path.substr(request.path.rfind('/') + 1);
            if (command == "hang") {
                // Unlocking before the wait lets Requests() and other handlers go on while this
                // one is held until TearDown.
                lock.unlock();
                released.wait(false);
                return;
            }
            auto& queue = script[command];
            // A command with no scripted reply left gets an empty object with status 200. That is
            // a valid answer without the command's member, which the client reports as empty.
            Reply reply = queue.empty() ? Reply{200, "{}"} : queue.front();
            if (!queue.empty())
                queue.erase(queue.begin());
            response.status = reply.status;
            if (reply.gzip) {
                response.set_header("Content-Encoding", "gzip");
                // A type that the peer would not compress again on its own.
                response.set_content(Gzip(reply.body), "application/octet-stream");
            } else {
                response.set_content(reply.body, "application/json");
            }
        });
        // Port 0 is never used: the system picks a free port, and the base address is built from
        // it below.
        port = server.bind_to_any_port("127.0.0.1");
        // Listening blocks, so it has its own thread. The loop after it waits until the server
        // runs, so that no request is sent too early.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();

        client = engine::Object::Create<RestClient>();
        client->baseUrl = "http://127.0.0.1:" + std::to_string(port) + "/api";
        client->SetDp(std::span(reinterpret_cast<const std::uint8_t*>(Key), 16));
        client->SetLoginToken("tok-9");
        client->Start();
        // These callbacks write into the same list as Record, so a test can check the order
        // between an error callback and the caller's answer.
        client->Core().networkErrorCallback = [this](const std::string& command, std::int64_t code,
                                                     const std::string&) {
            events.push_back("network " + command + " " + std::to_string(code));
        };
        client->Core().bannedUserCallback = [this] { events.push_back("banned"); };
        client->Core().duplicateLoginCallback = [this] { events.push_back("duplicate login"); };
        client->Core().maintenanceProcedureCallback = [this] { events.push_back("maintenance"); };
    }

    void TearDown() override {
        // The HTTP client goes first, so that the peer is not left waiting on a kept-alive connection.
        released = true;
        // A handler held in "hang" waits for this flag. Unless it is woken, the server cannot wind
        // up its workers and the join below would never return.
        released.notify_all();
        client.reset();
        engine::Services::Clear();
        server.stop();
        thread.join();
        CommsFixture::TearDown();
    }

    // The name is captured by value because the delegate runs after this call has returned. A
    // failure without a node is recorded as, for example, "purchase no null".
    ResponseDelegate Record(std::string name) {
        return [this, name](bool success, const engine::Json& node) {
            events.push_back(name + (success ? " yes " : " no ") + node.Dump());
        };
    }

    // Waits for the HTTP client to have nothing pending. Tests that expect a retry wait for the
    // events instead, since a purchase between its two attempts may have no request under way.
    bool SettleRequests() {
        return Settle([] { return engine::Service<engine::HttpClient>().PendingCount() == 0; });
    }

    // Returns a copy taken under the lock, so the caller can walk it while the server's threads
    // still append.
    std::vector<Seen> Requests() {
        std::lock_guard lock(mutex);
        return seen;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::atomic<bool> released = false;
    std::map<std::string, std::vector<Reply>> script;
    std::vector<Seen> seen;
    std::vector<std::string> events;
    std::shared_ptr<RestClient> client;
};

TEST(RestSignatureTest, DigestsBodyKeyAndStamp) {
    // A fixed expected value pins the exact bytes, independent of ExpectedDigest. It has 28
    // characters with one "=" at the end, as base64 of 20 bytes must.
    EXPECT_EQ(RestSignature::CreateSignature(R"({"a":1})", Key, 1767225600000), "u+3s+jAGG0URTSeZlVS0NTiYtyY=");
}

TEST(RestCoreTest, TheCommandIsOnePathStepBelowTheBaseWithOrWithoutItsSlash) {
    EXPECT_EQ(RestCore::BuildBaseCommandURL("http://h/rest", "purchase", ""), "http://h/rest/purchase");
    EXPECT_EQ(RestCore::BuildBaseCommandURL("http://h/rest/", "purchase", ""), "http://h/rest/purchase");
    // The group goes between the base and the command; an empty group, as above, adds no step and
    // no extra slash.
    EXPECT_EQ(RestCore::BuildBaseCommandURL("http://h/rest/", "getFeatures", "missions"),
              "http://h/rest/missions/getFeatures");
}

TEST_F(RestClientTest, ASignedRequestCarriesItsAddressHeadersAndDigest) {
    // The fourth argument asks for a signature, the fifth is the group, and the last holds the
    // query pairs, whose names and values are both escaped.
    client->SendRequest("getFeatures", engine::Json::Object({{"a", 1}}), Record("features"), true, "missions",
                        {{"day", "mon tue"}, {"x&y", "1"}});
    ASSERT_TRUE(SettleRequests());
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1U);
    const auto& request = requests[0];
    EXPECT_EQ(request.target, "/api/missions/getFeatures?day=mon%20tue&x%26y=1");
    EXPECT_EQ(request.body, R"({"a":1})");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.Header("Cache-Control"), "no-cache");
    EXPECT_EQ(request.Header("Auth-Token"), "tok-9");
    EXPECT_EQ(request.Header("Cookie"), "lt=tok-9");
    EXPECT_EQ(request.Header("Accept-Encoding"), "gzip");
    EXPECT_EQ(request.Header("Retry"), "(none)");
    // The stamp is chosen at sending time, so the expected digest is worked out from the stamp
    // that arrived.
    EXPECT_EQ(request.Header("Digest"), ExpectedDigest(request.body, request.Header("utp")));
    EXPECT_THAT(events, ElementsAre("features no null")) << "a reply without the command's member is empty";
    EXPECT_EQ(LinesWith("Response 'getFeatures' is empty"), 1U);

    // With signing off, both the stamp and the digest are left out, and without a group the
    // command follows the base directly.
    client->SendRequest("claimMissionPrize", engine::Json::Object(), Record("claim"), false);
    ASSERT_TRUE(SettleRequests());
    EXPECT_EQ(Requests()[1].target, "/api/claimMissionPrize");
    EXPECT_EQ(Requests()[1].Header("utp"), "(none)");
    EXPECT_EQ(Requests()[1].Header("Digest"), "(none)");
}

TEST_F(RestClientTest, AFailedRequestIsRetriedOnceWithAFreshDigestAndAGzipReplyIsRead) {
    // The first attempt takes the 500 and the retry takes the gzip reply, so a success here also
    // proves that the body was unpacked.
    script["purchase"] = {{500, "down"}, {200, R"({"purchase":{"sts":"s","coins":5}})", true}};
    client->SendRequest("purchase", engine::Json::Object({{"sku", "p1"}}), Record("purchase"));
    // Overlapping: answered while the purchase still waits for its retry.
    client->SendRequest("getFeatures", engine::Json::Object({{"f", 2}}), Record("features"));
    ASSERT_TRUE(Settle([&] { return events.size() == 2; }));

    const auto requests = Requests();
    // Two requests for the purchase and one for the features. The retry is found by its header,
    // since its place among them is not fixed.
    ASSERT_EQ(requests.size(), 3U);
    const Seen* retry = nullptr;
    for (const auto& request : requests)
        if (request.Header("Retry") == "1")
            retry = &request;
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->target, "/api/purchase?retry=1");
    EXPECT_EQ(retry->body, R"({"sku":"p1"})") << "the retry resends its own body";
    EXPECT_EQ(retry->Header("Digest"), ExpectedDigest(retry->body, retry->Header("utp")));
    // Either command may finish first, so the order is left open. The caller receives the inner
    // object under "purchase", not the whole reply.
    EXPECT_THAT(events, testing::UnorderedElementsAre(R"(purchase yes {"sts":"s","coins":5})", "features no null"));
    EXPECT_EQ(LinesWith("Auto retrying command 'purchase'"), 1U);
}

TEST_F(RestClientTest, ASecondFailureIsReportedAndCallsBackOnce) {
    script["purchase"] = {{500, "down"}, {503, "still down"}};
    client->SendRequest("purchase", engine::Json::Object(), Record("purchase"));
    ASSERT_TRUE(Settle([&] { return events.size() == 2; }));
    // The first failure, 500, stays silent. Only the second one's code is reported, and the
    // network callback comes before the caller's.
    EXPECT_THAT(events, ElementsAre("network purchase 503", "purchase no null"));
    EXPECT_EQ(Requests().size(), 2U);
}

TEST_F(RestClientTest, AnAnswerCutShortIsReportedAtOnceWithoutASecondTry) {
    // The cuts fall inside a value, inside the member's name, and before the first byte.
    for (const char* cut : {R"({"purchase":{"sts":"S","co)", R"({"purch)", ""}) {
        events.clear();
        seen.clear();
        lines.clear();
        // The complete second reply is bait: a wrong retry would succeed and show up in the
        // events. Assigning the whole queue also drops what the previous round left unused.
        script["purchase"] = {{200, cut}, {200, R"({"purchase":{"sts":"S","coins":5}})"}};
        client->SendRequest("purchase", engine::Json::Object({{"sku", "p1"}}), Record("purchase"));
        ASSERT_TRUE(Settle([&] { return !events.empty(); }));
        // The callback has run by now; settling as well gives a wrongly started second request the
        // chance to be counted.
        ASSERT_TRUE(SettleRequests());
        EXPECT_THAT(events, ElementsAre("purchase no null")) << cut;
        EXPECT_EQ(Requests().size(), 1U) << "the server has acted on it: " << cut;
        EXPECT_EQ(LinesWith("Cannot parse response for command purchase:"), 1U);
        EXPECT_EQ(LinesWith("Auto retrying"), 0U);
    }
}

TEST_F(RestClientTest, ErrorNumbersReachTheirCallbacksAndTheCallerHearsOfAllButDuplicates) {
    struct Case {
        int errorNumber;
        std::vector<std::string> events;
    };
    // Each row lists the events in order. 803 raises its own callback and then the caller's, 7
    // reaches the caller alone, and 802 and 10101 raise nothing.
    const Case cases[] = {
        {803, {"banned", R"(c no {"sts":"F","eNr":803})"}},
        {801, {"duplicate login", R"(c no {"sts":"F","eNr":801})"}},
        {5002, {"maintenance", R"(c no {"sts":"F","eNr":5002})"}},
        {802, {}},
        {10101, {}},
        {7, {R"(c no {"sts":"F","eNr":7})"}},
    };
    for (const auto& [errorNumber, expected] : cases) {
        events.clear();
        script["c"] = {{200, R"({"c":{"sts":"F","eNr":)" + std::to_string(errorNumber) + "}}"}};
        client->SendRequest("c", engine::Json::Object(), Record("c"));
        // Waiting for an event would fail for the rows that expect none, so the wait is on the
        // requests.
        ASSERT_TRUE(SettleRequests());
        EXPECT_EQ(events, expected) << errorNumber;
    }
    // A caller that waits for its answer, as a purchase does, hears of a duplicate as of an answer that tells nothing.
    for (const int duplicate : {802, 10101}) {
        events.clear();
        script["c"] = {{200, R"({"c":{"sts":"F","eNr":)" + std::to_string(duplicate) + "}}"}};
        // With answerDuplicates set, 802 and 10101 do reach the callback, but with a null node in
        // place of the error object.
        auto send =
            client->Core().Send({.command = "c", .body = "{}", .callback = Record("c"), .answerDuplicates = true});
        ASSERT_TRUE(Settle([&] { return send.IsDone(); }));
        EXPECT_THAT(events, ElementsAre("c no null")) << duplicate;
    }
}

TEST_F(RestClientTest, AnInvalidatedTokenBlocksFirstAttemptsAndTheCallerHearsOfIt) {
    client->SetLoginToken(RestCore::INVALID_LOGIN_TOKEN);
    client->SendRequest("getFeatures", engine::Json::Object(), Record("features"));
    // Checked before any frame runs: the caller is answered within SendRequest itself, and nothing
    // goes out.
    EXPECT_THAT(events, ElementsAre("features no null"));
    ASSERT_TRUE(SettleRequests());
    EXPECT_TRUE(Requests().empty());

    // The store's resend goes out as a retry, which the block lets through.
    client->SendRequestAgain();
    ASSERT_TRUE(SettleRequests());
    // Exactly one request arrives although the first attempt never left, so the blocked command
    // was kept for the resend.
    ASSERT_EQ(Requests().size(), 1U);
    EXPECT_EQ(Requests()[0].Header("Retry"), "1");
}

TEST_F(RestClientTest, ARequestWithoutReplyTurnsSlowThenTimesOutAndTheCallerHearsOfIt) {
    client->Core().slowConnectionCallback = [this](bool slow) { events.push_back(slow ? "slow" : "fast"); };
    client->Core().connectionTimeoutCallback = [this](const std::string& command) {
        events.push_back("timed out " + command);
    };
    client->SendRequest("hang", engine::Json::Object(), Record("hang"));
    // The frames are counted from a point where the peer surely holds the request.
    ASSERT_TRUE(Settle([&] { return !Requests().empty(); }));
    // 302 frames are enough for the connection to count as slow. The "fast" before it comes from
    // the callback being raised with false first.
    loop.RunFrames(5 * 60 + 2);
    EXPECT_THAT(events, ElementsAre("fast", "slow"));
    // With 1502 more frames, 1804 in all, the request times out. The caller hears of it before the
    // time-out callback, and no network error is raised.
    loop.RunFrames(25 * 60 + 2);
    EXPECT_THAT(events, ElementsAre("fast", "slow", "hang no null", "timed out hang"));
    EXPECT_EQ(Requests().size(), 1U) << "a time-out is not retried";
}

TEST_F(RestClientTest, TheAwaitableFaceGivesResponsesAndActsOnErrorsWithoutACallback) {
    // This client has a core of its own, so the callbacks set in SetUp do not apply and the banned
    // one is set again.
    QuorvaleRestClient framework("http://127.0.0.1:" + std::to_string(port) + "/api", Key);
    framework.Core().bannedUserCallback = [this] { events.push_back("banned"); };
    script["ims"] = {{200, R"({"ims":{"sts":"S","n":1}})"}};
    script["play"] = {{200, R"({"play":{"sts":"F","eNr":803}})"}};

    auto ims = framework.SendRequest("ims", engine::Json::Object(), {}, true);
    auto play = framework.SendRequest("play");
    // Both sends overlap, so the wait is for the two results rather than for one event.
    ASSERT_TRUE(Settle([&] { return ims.IsDone() && play.IsDone(); }));
    ASSERT_TRUE(ims.Get().has_value());
    EXPECT_TRUE(ims.Get()->Success());
    EXPECT_EQ(ims.Get()->node["n"].AsInt(), 1);
    // A reply that reports failure still yields a response; Success() tells the two apart, and
    // error 803 still raises the banned callback.
    ASSERT_TRUE(play.Get().has_value());
    EXPECT_FALSE(play.Get()->Success());
    EXPECT_THAT(events, ElementsAre("banned"));
    for (const auto& request : Requests())
        if (request.target == "/api/play")
            EXPECT_EQ(request.body, "") << "a send without a node carries no body";
}

} // namespace
} // namespace zuviva

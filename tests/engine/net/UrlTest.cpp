/*
 * Checks UrlScheme, which needs only a scheme, beside ParseUrl, which also needs a host and splits
 * the address into its parts.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UrlTest, TakesAnAddressApartWithItsSchemesOwnPort) {
    struct Case {
        std::string url;
        std::optional<std::string> scheme;
        std::string host;
        int port;
        std::string path;
        std::string query;
    };
    // Without a port in the text, https gives 443 and market gives 0, while a written port such as
    // 8085 wins. The scheme comes back in lower case, an IPv6 host keeps its brackets, and spaces
    // in path and query stay as they are.
    const Case cases[] = {
        {"https://cdn.example.com/remote/lang.xml?v=3", "https", "cdn.example.com", 443, "/remote/lang.xml", "v=3"},
        {"HTTP://127.0.0.1:8085/config.xml", "http", "127.0.0.1", 8085, "/config.xml", ""},
        {"http://[::1]:99/", "http", "[::1]", 99, "/", ""},
        {"market://details?id=com.example", "market", "details", 0, "/", "id=com.example"},
        {"https://example.org/a b?did=c d", "https", "example.org", 443, "/a b", "did=c d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlScheme(c.url), c.scheme) << c.url;
        const auto parts = ParseUrl(c.url);
        // Must be an ASSERT, since the lines below dereference the result.
        ASSERT_TRUE(parts) << c.url;
        EXPECT_EQ(parts->scheme, *c.scheme) << c.url;
        EXPECT_EQ(parts->host, c.host) << c.url;
        EXPECT_EQ(parts->port, c.port) << c.url;
        EXPECT_EQ(parts->path, c.path) << c.url;
        EXPECT_EQ(parts->query, c.query) << c.url;
    }
}

TEST(UrlTest, TextWithoutASchemeOrAHostIsNoAddress) {
    EXPECT_EQ(UrlScheme("mailto:help@example.com"), "mailto");
    EXPECT_FALSE(ParseUrl("mailto:help@example.com")) << "a mail address has no host";
    // A scheme has to begin with a letter and cannot contain a space.
    for (const auto* text : {"", ":x", "1http://a", "/etc/passwd", "no address", "ht tp://a"}) {
        EXPECT_EQ(UrlScheme(text), std::nullopt) << text;
        EXPECT_FALSE(ParseUrl(text)) << text;
    }
    EXPECT_FALSE(ParseUrl("https://")) << "no host";
}

} // namespace
} // namespace engine

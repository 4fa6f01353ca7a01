/*
 * Runs tables of URLs through CheckLiveOpsUrl and ParseUrl. The first table fixes which addresses
 * are accepted, https with any well-formed host and http only with a loopback one, and which
 * reason a refused address must give in its error text. The second fixes how an address is split
 * into scheme, host, port and path. Both loops add the URL to every failure message, since a table
 * row has no other name.
 */
#include <gtest/gtest.h>

#include "app/LiveOpsUrl.h"

namespace app {
namespace {

TEST(LiveOpsUrl, AcceptsHttpsAnywhereAndHttpOnlyOnLoopback) {
    struct Case {
        const char* url;
        bool accepted;
        const char* errorFragment;  // part of the refusal, for refused URLs
    };
    const Case cases[] = {
        {"https://live.example.com/v1/config", true, ""},
        {"HTTPS://Live.Example.com", true, ""},
        {"https://live.example.com:8443/v1?app=quorl&x=%2F", true, ""},
        {"https://[2001:db8::1]/v1", true, ""},
        {"http://127.0.0.1:8080/variants", true, ""},
        {"http://127.255.255.254/", true, ""},  // all of 127.0.0.0/8
        {"http://localhost:3000", true, ""},
        {"http://LOCALHOST/x", true, ""},
        {"http://[::1]:8080/v1", true, ""},
        {"http://127.0.0.1/@evil.example", true, ""},  // an '@' in the path names no host

        {"http://live.example.com/v1", false, "only to a loopback"},
        {"http://10.0.0.1/", false, "only to a loopback"},
        {"http://0.0.0.0/", false, "only to a loopback"},
        {"http://128.0.0.1/", false, "only to a loopback"},
        {"http://[::ffff:127.0.0.1]/", false, "only to a loopback"},
        {"http://[::2]/", false, "only to a loopback"},
        {"http://[0:0:0:0:0:0:0:1]/", false, "only to a loopback"},  // ::1 spelled out: not taken
        {"http://127.0.0.1@evil.example/", false, "user info"},
        {"http://user:pw@127.0.0.1/", false, "user info"},
        {"https://user@live.example.com/", false, "user info"},
        {"http://127.0.0.1.evil.example/", false, "only to a loopback"},
        {"http://localhost.evil.example/", false, "only to a loopback"},
        {"http://evil.example#@127.0.0.1/", false, "fragment"},
        {"http://evil.example?@127.0.0.1/", false, "only to a loopback"},
        {"http://127.0.0.1\\@evil.example/", false, "backslash"},
        {"http://127.1/", false, "IPv4"},
        {"http://0177.0.0.1/", false, "IPv4"},
        {"http://127.0.0.256/", false, "IPv4"},
        {"http://0x7f.0.0.1/", false, "host name"},
        {"http://2130706433/", false, "IPv4"},
        {"http://127.0.0.1:0/", false, "port"},
        {"http://127.0.0.1:65536/", false, "port"},
        {"http://127.0.0.1:/", false, "port"},
        {"http://127.0.0.1:80:81/", false, "port"},
        {"http://[::1/", false, "closing"},
        {"http://[::1]x/", false, "after the IPv6"},
        {"http://[fe80::1%25eth0]/", false, "IPv6"},
        {"https:///v1", false, "no host"},
        {"https://", false, "no host"},
        {"https://-bad.example/", false, "host name"},
        {"https://bad..example/", false, "host name"},
        {"https://live.example.com/a b", false, "space"},
        {"https://live.example.com/\x01", false, "control"},
        {"https://live.example.com/%zz", false, "percent"},
        {"https://live.example.com/<x>", false, "not allowed in a path"},
        {"ftp://live.example.com/", false, "scheme must be https"},
        {"file:///etc/passwd", false, "no host"},
        {"live.example.com/v1", false, "absolute URL"},
        {"http:/127.0.0.1/", false, "absolute URL"},
        {"", false, "absolute URL"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a reason left by one row cannot satisfy the check of
        // the next.
        std::string error;
        EXPECT_EQ(CheckLiveOpsUrl(c.url, error), c.accepted) << c.url << ": " << error;
        if (!c.accepted) {
            EXPECT_NE(error.find(c.errorFragment), std::string::npos) << c.url << ": " << error;
        }
    }
}

TEST(LiveOpsUrl, SplitsSchemeHostPortAndPath) {
    struct Case {
        const char* url;
        UrlParts parts;
    };
    const Case cases[] = {
        {"HTTP://LocalHost:8080/v1/Config?a=1", {"http", "localhost", false, 8080, "/v1/Config?a=1"}},
        {"https://live.example.com", {"https", "live.example.com", false, std::nullopt, ""}},
        {"https://live.example.com?q", {"https", "live.example.com", false, std::nullopt, "?q"}},
        {"http://[::1]:9/", {"http", "::1", true, 9, "/"}},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<UrlParts> parts = ParseUrl(c.url, error);
        // Must stop the test here, because the lines below dereference the result; the remaining
        // rows are then not run.
        ASSERT_TRUE(parts.has_value()) << c.url << ": " << error;
        EXPECT_EQ(parts->scheme, c.parts.scheme) << c.url;
        EXPECT_EQ(parts->host, c.parts.host) << c.url;
        EXPECT_EQ(parts->hostIsIpv6, c.parts.hostIsIpv6) << c.url;
        EXPECT_EQ(parts->port, c.parts.port) << c.url;
        EXPECT_EQ(parts->path, c.parts.path) << c.url;
    }
}

}  // namespace
}  // namespace app

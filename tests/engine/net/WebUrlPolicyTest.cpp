/*
 * Checks which URLs the client may use and which hosts count as loopback. Each URL is judged
 * twice, once under the default policy and once with plain http allowed everywhere. The wider
 * policy changes the answer for well-formed http URLs to other hosts; other schemes and malformed
 * URLs are refused under both.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/WebRequest.h"

using engine::CheckWebUrl;
using engine::IsLoopbackHost;

TEST(CheckWebUrl, AllowsHttpsAndLoopbackHttpAndRefusesTheRest) {
    struct Case {
        std::string url;
        bool allowed;       // default policy
        bool allowedWide;   // plain http allowed everywhere
        bool loopback;
    };
    const Case cases[] = {
        {"https://collector.example.com/api/v1/cc", true, true, false},
        {"HTTPS://Collector.Example.com/ev/v1/ul", true, true, false},
        {"http://127.0.0.1:8080/x", true, true, true},
        {"http://127.255.3.9/", true, true, true},
        {"http://localhost/", true, true, true},
        {"http://LOCALHOST:1/", true, true, true},
        {"http://[::1]:80/", true, true, true},
        {"http://[::ffff:127.0.0.1]/", true, true, true},
        {"http://example.com/", false, true, false},
        {"http://10.1.2.3:8888/api/v1/upf", false, true, false},
        {"http://128.0.0.1/", false, true, false},
        {"http://[::2]/", false, true, false},
        // Look-alikes of loopback hosts.
        {"http://127.0.0.1.example.com/", false, true, false},
        {"http://localhost.example.com/", false, true, false},
        {"http://127.0.0.1@example.com/", false, true, false},
        // Other schemes, also on loopback.
        {"ftp://127.0.0.1/", false, false, true},
        {"file:///etc/passwd", false, false, false},
        {"javascript:alert(1)", false, false, false},
        // Malformed.
        {"", false, false, false},
        {"127.0.0.1/x", false, false, false},
        {"http://", false, false, false},
        {"http://exa mple.com/", false, false, false},
        {"http://127.0.0.1/\r\nHost: x", false, false, false},
        {std::string("http://127.0.0.1\0.example.com/", 30), false, false, false},
    };
    for (const auto& c : cases) {
        const auto narrow = CheckWebUrl(c.url, false);
        const auto wide = CheckWebUrl(c.url, true);
        EXPECT_EQ(narrow.allowed, c.allowed) << c.url;
        EXPECT_EQ(wide.allowed, c.allowedWide) << c.url;
        // An allowed URL must come with a normalized form and a refused one with a reason. The
        // loopback flag is compared for allowed URLs only, so its value in the other rows has no
        // effect.
        if (narrow.allowed) {
            EXPECT_EQ(narrow.loopback, c.loopback) << c.url;
            EXPECT_FALSE(narrow.normalizedUrl.empty()) << c.url;
        } else {
            EXPECT_FALSE(narrow.reason.empty()) << c.url;
        }
    }
}

TEST(IsLoopbackHost, AcceptsOnlyLiteralLoopbackAddressesAndLocalhost) {
    // Case is ignored, and IPv6 addresses may be in brackets or written out in full.
    for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.1.2.3", "::1", "[::1]", "0:0:0:0:0:0:0:1"})
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    for (const char* host : {"", "[]", "127.0.0.256", "127.1", "0.0.0.0", "::", "::2", "10.0.0.1", "localhost.",
                             "example.com", "[::1"})
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
}

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

/// The parts of an absolute http(s) URL that decide where a request goes.
struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // lower case; an IPv6 literal without its brackets
    bool hostIsIpv6 = false;
    std::optional<int> port;
    std::string path;  // from the first '/' or '?' on, query included; may be empty
};

/// Parses `scheme://host[:port][/path][?query]` strictly: no user info, no fragment, no spaces or control
/// characters, a host that is a dotted-quad IPv4 address, a bracketed IPv6 address or a DNS name.
/// Returns nullopt and sets `error` when the text is not such a URL.
std::optional<UrlParts> ParseUrl(std::string_view text, std::string& error);

/// True for a host that names this machine: a dotted quad in 127.0.0.0/8, "localhost" or "::1".
bool IsLoopbackHost(const UrlParts& url);

/// Whether the live-ops endpoint may be `text`: https anywhere, or plain http to a loopback host only.
/// On refusal `error` says why.
bool CheckLiveOpsUrl(std::string_view text, std::string& error);

}  // namespace app

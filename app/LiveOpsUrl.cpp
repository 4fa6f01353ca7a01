/*
 * Decides whether a text may be used as the live-ops URL: https to a valid host, or plain http to
 * this machine only. CheckLiveOpsUrl has ParseUrl split and validate the text, then judges the
 * scheme and, for http, asks IsLoopbackHost. Parsing is strict, so that a spelling which other
 * parsers could read differently is refused instead of interpreted. ParseUrl's errors are sentence
 * endings, which CheckLiveOpsUrl puts after the quoted text.
 */
#include "app/LiveOpsUrl.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>

namespace app {

namespace {

// Plain range checks do not depend on the locale and accept a negative char, which the standard
// character functions do not.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return out;
}

// Strict dotted quad only: forms such as "127.1", "0x7f.0.0.1" or "0177.0.0.1" mean different addresses to
// different parsers, so none of them is taken for an address.
std::optional<std::array<int, 4>> ParseIpv4(std::string_view host) {
    // Reads at most three digits per part, so value cannot exceed 999 before the range check. A
    // fourth digit is left standing where a dot or the end must be, and that refuses the host.
    std::array<int, 4> octets{};
    size_t part = 0;
    size_t i = 0;
    while (true) {
        const size_t start = i;
        int value = 0;
        while (i < host.size() && IsDigit(host[i]) && i - start < 3) value = value * 10 + (host[i++] - '0');
        const size_t digits = i - start;
        // A lone "0" is a valid part, but "01" is not, since a leading zero means octal to some
        // parsers.
        if (digits == 0 || value > 255 || (digits > 1 && host[start] == '0')) return std::nullopt;
        octets[part++] = value;
        if (part == 4) break;
        if (i >= host.size() || host[i] != '.') return std::nullopt;
        ++i;
    }
    // Four parts are read by now, so any leftover is refused: "1.2.3.4.5" stops at index 7 of 9.
    if (i != host.size()) return std::nullopt;
    return octets;
}

// Accepts dot-separated labels of 1 to 63 letters, digits and inner hyphens, 253 characters in
// total. Underscores are refused.
bool IsDnsName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    std::string_view lastLabel;
    // The "<=" gives a trailing dot one more round: for "a." start is 2, equal to the size, and
    // the empty label is refused. Without such a dot, start ends one past the size and the loop
    // stops.
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        const std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!IsAlpha(c) && !IsDigit(c) && c != '-') return false;
        lastLabel = label;
        start = end + 1;
    }
    // An all-numeric last label reads as a number to some resolvers ("1.2.3.4.5", "0x7f.1"): not a name.
    return !std::all_of(lastLabel.begin(), lastLabel.end(), IsDigit);
}

// '?' is included because the path also carries the query. '%' is left out because ParseUrl checks
// escapes itself.
bool IsPathChar(char c) {
    static constexpr std::string_view kAllowed = "-._~!$&'()*+,;=:@/?";
    return IsAlpha(c) || IsDigit(c) || kAllowed.find(c) != std::string_view::npos;
}

// The URL as it can be shown in a message: control and non-ASCII bytes become '?'.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u >= 0x7f) ? '?' : c;
    }
    return out + "\"";
}

}  // namespace

// Fills error only on failure. The scheme and host come back in lower case, an IPv6 host without
// its brackets, and the path with its query and its escapes undecoded.
std::optional<UrlParts> ParseUrl(std::string_view text, std::string& error) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Runs before all else, so later steps see printable ASCII only: no NUL can cut the host
        // short at inet_pton, and a refused path character can be shown as it is. Some parsers
        // treat a backslash as a slash, which would move the end of the host.
        if (u <= 0x20 || u >= 0x7f || c == '\\') {
            error = "contains a space, a backslash, a control character or a character outside ASCII";
            return std::nullopt;
        }
    }
    if (text.find('#') != std::string_view::npos) {
        error = "must not contain a fragment ('#')";
        return std::nullopt;
    }
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0 || !IsAlpha(text[0])) {
        error = "is not an absolute URL (scheme://host[:port][/path])";
        return std::nullopt;
    }
    UrlParts url;
    url.scheme = Lower(text.substr(0, schemeEnd));
    for (char c : url.scheme)
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') {
            error = "has a malformed scheme";
            return std::nullopt;
        }

    const std::string_view rest = text.substr(schemeEnd + 3);
    // The host part ends at the first '/' or '?', or with the text. A '?' can thus follow the host
    // directly, and an '@' further on is no user info.
    const size_t authorityEnd = std::min(rest.find_first_of("/?"), rest.size());
    const std::string_view authority = rest.substr(0, authorityEnd);
    // In "localhost@other" the host is "other", however much it looks like localhost.
    if (authority.find('@') != std::string_view::npos) {
        error = "must not contain user info (an '@' before the host)";
        return std::nullopt;
    }

    std::string_view hostPart = authority;
    std::string_view portPart;
    bool hasPort = false;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            error = "has an IPv6 address without its closing ']'";
            return std::nullopt;
        }
        // For "[::1]:8080" close is 4, so the host is "::1" and after is ":8080".
        hostPart = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                error = "has text after the IPv6 address";
                return std::nullopt;
            }
            hasPort = true;
            portPart = after.substr(1);
        }
        url.hostIsIpv6 = true;
        url.host = Lower(hostPart);
        in6_addr addr{};
        if (inet_pton(AF_INET6, url.host.c_str(), &addr) != 1) {
            error = "has a malformed IPv6 address";
            return std::nullopt;
        }
    } else {
        // The first colon splits, so in "a:b:80" the port is "b:80" and fails below. An IPv6
        // address without brackets is never accepted: "::1" leaves an empty host.
        const size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            hostPart = authority.substr(0, colon);
            portPart = authority.substr(colon + 1);
            hasPort = true;
        }
        url.host = Lower(hostPart);
        if (url.host.empty()) {
            error = "has no host";
            return std::nullopt;
        }
        // A host of digits and dots alone must be a full IPv4 address and never falls back to a
        // name, so "127.1" is refused.
        const bool numeric =
            std::all_of(url.host.begin(), url.host.end(), [](char c) { return IsDigit(c) || c == '.'; });
        if (numeric ? !ParseIpv4(url.host) : !IsDnsName(url.host)) {
            error = numeric ? "has a malformed IPv4 address (four decimal numbers 0-255 are expected)"
                            : "has a malformed host name";
            return std::nullopt;
        }
    }

    if (hasPort) {
        int port = 0;
        // Five digits at most keep port within int. A colon with nothing after it is an error, not
        // a default port.
        const bool digits =
            !portPart.empty() && portPart.size() <= 5 && std::all_of(portPart.begin(), portPart.end(), IsDigit);
        if (digits)
            for (char c : portPart) port = port * 10 + (c - '0');
        if (!digits || port < 1 || port > 65535) {
            error = "has a malformed port (1-65535 is expected)";
            return std::nullopt;
        }
        url.port = port;
    }

    url.path = std::string(rest.substr(authorityEnd));
    for (size_t i = 0; i < url.path.size(); ++i) {
        const char c = url.path[i];
        if (c == '%') {
            // For "%4" at the end, i + 2 equals the size and is refused before the second digit is
            // read.
            if (i + 2 >= url.path.size() || !IsHex(url.path[i + 1]) || !IsHex(url.path[i + 2])) {
                error = "has a malformed percent escape in its path";
                return std::nullopt;
            }
            i += 2;
        } else if (!IsPathChar(c)) {
            error = std::string("has a character not allowed in a path: '") + c + "'";
            return std::nullopt;
        }
    }
    return url;
}

bool IsLoopbackHost(const UrlParts& url) {
    // Only the usual spelling: the SDK's own check of the address knows no other.
    if (url.hostIsIpv6) return url.host == "::1";
    if (auto octets = ParseIpv4(url.host)) return (*octets)[0] == 127;
    return url.host == "localhost";
}

// Leaves error untouched when it returns true. On failure the URL is quoted with unprintable bytes
// replaced, so it cannot disturb the terminal.
bool CheckLiveOpsUrl(std::string_view text, std::string& error) {
    std::string why;
    const std::optional<UrlParts> url = ParseUrl(text, why);
    if (!url) {
        error = Quoted(text) + " " + why;
        return false;
    }
    if (url->scheme == "https") return true;
    if (url->scheme == "http") {
        if (IsLoopbackHost(*url)) return true;
        error = Quoted(text) +
                " is refused: plain http is allowed only to a loopback address (127.0.0.0/8, localhost, [::1]); "
                "use https";
        return false;
    }
    error = Quoted(text) + " is refused: the scheme must be https (or http to a loopback address)";
    return false;
}

}  // namespace app

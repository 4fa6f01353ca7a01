/*
 * Finds the live-ops host, decides whether requests may go to it and builds the request address.
 * FromSettings only picks the text; LiveOpsClient::Run calls CheckHost before it uses ConfigUrl.
 * Both of these rely on SplitAuthority, so the host that is checked and the authority that is
 * requested come from the same split.
 */
#include "sdk/variants/LiveOpsClientConfig.h"

#include <algorithm>

#include "eng/World.h"
#include "eng/json/Json.h"
#include "sdk/core/LiveOpsSettings.h"
#include "sdk/core/io/DefaultFileSystem.h"

namespace Verdex {

namespace {

// `authority` keeps the port and the given spelling for building the address; `host` is
// lower-cased and without the port for comparing. "LocalHost:8080" gives the host "localhost".
struct Authority {
    std::string scheme;
    std::string authority;
    std::string host;
};

std::string Lower(std::string s) {
    // The unsigned parameter matters: std::tolower is undefined for negative char values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// On failure `error` is a sentence fragment that CheckHost puts after the quoted address, and
// `out` may be partly filled.
bool SplitAuthority(const std::string& url, Authority& out, std::string& error) {
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) {
            error = "contains a space, a control character or a character outside ASCII";
            return false;
        }
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) {
        error = "is not an absolute URL (scheme://host[:port])";
        return false;
    }
    out.scheme = Lower(url.substr(0, schemeEnd));
    const size_t start = schemeEnd + 3;
    // Without a path, query or fragment the search gives npos, which std::min turns into the end
    // of the text.
    const size_t end = std::min(url.find_first_of("/?#", start), url.size());
    out.authority = url.substr(start, end - start);
    // With user info present, the cut at the first ':' below could take a user name for the host.
    if (out.authority.find('@') != std::string::npos) {
        error = "must not carry user info";
        return false;
    }
    std::string host = out.authority;
    // An IPv6 address contains colons itself, so it is cut at its bracket. The brackets stay on,
    // as IsLoopback compares with "[::1]".
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string::npos) {
            error = "has an IPv6 address without its closing ']'";
            return false;
        }
        host = host.substr(0, close + 1);
    } else if (const size_t colon = host.find(':'); colon != std::string::npos) {
        host = host.substr(0, colon);
    }
    out.host = Lower(host);
    // Reached also by an authority that is only a port, such as ":8080".
    if (out.host.empty()) {
        error = "has no host";
        return false;
    }
    return true;
}

// Expects the lower-cased host from SplitAuthority, whose ASCII check also keeps the arguments of
// isdigit in range.
bool IsLoopback(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // A strict dotted quad in 127.0.0.0/8 only: other spellings of numbers mean different hosts to different
    // resolvers.
    int parts = 0;
    size_t i = 0;
    int first = -1;
    // The `<=` lets a trailing dot yield one more, empty part, which is then refused.
    while (i <= host.size()) {
        const size_t dot = std::min(host.find('.', i), host.size());
        const std::string part = host.substr(i, dot - i);
        // The order matters: std::stoi runs only on one to three digits, so it can neither throw
        // nor overflow. A leading zero is refused because some resolvers read it as octal.
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) ||
            (part.size() > 1 && part[0] == '0') || std::stoi(part) > 255)
            return false;
        if (parts == 0) first = std::stoi(part);
        ++parts;
        i = dot + 1;
        if (dot == host.size()) break;
    }
    // "127.1" ends with two parts and is refused, although some resolvers expand it to a loopback
    // address.
    return parts == 4 && first == 127;
}

}  // namespace

// A non-empty world setting wins and the data file is then not read. The host is not checked here,
// so a bad one shows up only when a request is made.
LiveOpsClientConfig LiveOpsClientConfig::FromSettings() {
    LiveOpsClientConfig config;
    const std::string& given = eng::World::Current().Service<sdk::LiveOpsSettings>().url;
    if (!given.empty()) {
        config.LiveOpsHost = given;
        return config;
    }
    sdk::DefaultFileSystem files;
    try {
        if (auto text = files.TryReadText(sdk::TargetDirectory::AppData, SettingsFile))
            if (auto json = eng::ParseJson(*text); json && json->is_object())
                config.LiveOpsHost = json->value("LiveOpsHost", std::string());
    } catch (const std::exception&) {
        // No readable setting leaves no host; requests then fail with a clear message.
    }
    return config;
}

bool LiveOpsClientConfig::CheckHost(const std::string& url, std::string& error) {
    Authority a;
    std::string why;
    if (url.empty()) {
        error = "No live-ops address is set.";
        return false;
    }
    if (!SplitAuthority(url, a, why)) {
        error = "The live-ops address \"" + url + "\" " + why + ".";
        return false;
    }
    // The scheme was lower-cased by the split, so "HTTPS" passes as well.
    if (a.scheme == "https") return true;
    if (a.scheme == "http" && IsLoopback(a.host)) return true;
    if (a.scheme == "http") {
        error = "The live-ops address \"" + url +
                "\" is refused: plain http is allowed only to a loopback address (127.0.0.0/8, localhost, [::1]); "
                "use https.";
        return false;
    }
    error = "The live-ops address \"" + url + "\" is refused: the scheme must be https.";
    return false;
}

// Any path, query or fragment in the setting is dropped, while the port survives because
// `authority` is used. An address that cannot be split comes back unchanged, but CheckHost has
// already refused such a one in LiveOpsClient::Run.
std::string LiveOpsClientConfig::ConfigUrl() const {
    Authority a;
    std::string error;
    if (!SplitAuthority(LiveOpsHost, a, error)) return LiveOpsHost;
    return a.scheme + "://" + a.authority + ConfigRequestPath;
}

}  // namespace Verdex

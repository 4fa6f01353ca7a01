#pragma once

#include <string>

namespace Verdex {

/// Where and how the live-ops client asks; fixed when the client is made.
struct LiveOpsClientConfig {
    /// The data file holding the default host: {"LiveOpsHost": "https://..."}.
    static constexpr const char* SettingsFile = "Verdex/liveops-client.json";

    std::string LiveOpsHost;
    std::string ConfigRequestPath = "/api/v2/config";
    std::string EnvironmentsRequestPath = "/api/environments";
    double SingleRequestTimeout = 2.0;
    int RequestRetryCount = 2;

    /// The host from the command line (`sdk::LiveOpsSettings`) or else the data file's setting.
    static LiveOpsClientConfig FromSettings();
    /// Whether requests may go to `url`: https anywhere, plain http only to a loopback address. On refusal
    /// `error` says why.
    static bool CheckHost(const std::string& url, std::string& error);
    /// The host with its path replaced by the configuration path.
    std::string ConfigUrl() const;
};

}  // namespace Verdex

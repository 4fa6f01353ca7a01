#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "eng/json/Json.h"
#include "eng/net/HttpClient.h"

namespace sdktest {

/// A live-ops endpoint on 127.0.0.1 for the tests: it answers each request from a script (the last step repeats)
/// and records what it was sent. A step may hold its answer until `Release`, which stands for a peer that does
/// not answer.
class LiveOpsServer {
public:
    struct Step {
        int status = 200;
        std::string contentType = "application/json";
        std::string body = "{}";
        /// Holds the answer until the next request arrives (a peer that went silent: the client has given up by
        /// the time it asks again) or until `Release`.
        bool hold = false;
        /// Holds the answer until `Release` only.
        bool holdUntilRelease = false;
    };
    struct Received {
        std::string method;
        std::string path;
        std::string contentType;
        eng::Json body;
    };

    LiveOpsServer() : baseline_(eng::HttpClient::StartedRequests()) {
        server_.set_default_headers({});
        server_.Post(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the accept loop runs would be lost, and the join would wait forever.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LiveOpsServer() {
        Release();
        server_.stop();
        thread_.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Port() const { return port_; }

    void Script(std::vector<Step> steps) {
        std::lock_guard lock(mutex_);
        script_ = std::move(steps);
    }
    /// Answers held so far go out (to a client that may have given up).
    void Release() {
        std::lock_guard lock(mutex_);
        ReleaseHeld(false);
    }
    /// Requests that are being held now.
    int Held() const {
        std::lock_guard lock(mutex_);
        return held_;
    }
    std::vector<Received> Requests() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    size_t RequestCount() const {
        std::lock_guard lock(mutex_);
        return received_.size();
    }
    /// Whether every request the engine has sent since this server started has arrived here.
    bool AllSentArrived() const {
        std::lock_guard lock(mutex_);
        return received_.size() == eng::HttpClient::StartedRequests() - baseline_;
    }

    /// A success body with a configuration.
    static std::string ConfigAnswer(const std::string& hash, const eng::Json& conf,
                                    const eng::Json& segmentation = nullptr,
                                    const std::vector<std::string>& variantIds = {"v1"}) {
        eng::Json config{{"variant_ids", variantIds}, {"config_hash", hash}, {"conf", conf}};
        if (!segmentation.is_null()) config["segmentation"] = segmentation;
        return eng::Json{{"warnings", eng::Json::array()}, {"config", config}}.dump();
    }

private:
    // Held answers wait on their own flag; `held_` drops at the release itself, so a waiter that counts held
    // answers never counts one that was let go.
    struct Hold {
        bool released = false;
        bool untilRelease = false;
    };

    void ReleaseHeld(bool onlyUntilNext) {
        for (auto& hold : holds_) {
            if (hold->released || (onlyUntilNext && hold->untilRelease)) continue;
            hold->released = true;
            --held_;
        }
        wake_.notify_all();
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        Step step;
        {
            std::unique_lock lock(mutex_);
            ReleaseHeld(true);
            Received r{req.method, req.path, req.get_header_value("Content-Type"), nullptr};
            if (auto json = eng::ParseJson(req.body)) r.body = *json;
            const size_t index = received_.size();
            received_.push_back(std::move(r));
            if (!script_.empty()) step = script_[std::min(index, script_.size() - 1)];
            if (step.hold || step.holdUntilRelease) {
                auto hold = std::make_shared<Hold>();
                hold->untilRelease = step.holdUntilRelease;
                holds_.push_back(hold);
                ++held_;
                wake_.wait(lock, [&] { return hold->released; });
            }
        }
        res.status = step.status;
        res.set_content(step.body, step.contentType);
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Step> script_;
    std::vector<Received> received_;
    std::vector<std::shared_ptr<Hold>> holds_;
    int held_ = 0;
    uint64_t baseline_ = 0;
};

}  // namespace sdktest

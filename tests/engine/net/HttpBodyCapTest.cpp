/*
 * Checks that the HTTP client limits how large a response body it accepts. A local server streams
 * generated bytes, either with an announced length or chunked, and a table of cases compares sizes
 * at the cap with sizes beyond it. Each case starts its own server, sends one request and then
 * checks the error, status, headers and body size that come back.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "eng/net/HttpClient.h"

namespace {

// A peer on 127.0.0.1 that answers every GET with the body its handler writes.
class BodyServer {
public:
    explicit BodyServer(httplib::Server::Handler handler) {
        server_.Get(R"(.*)", std::move(handler));
        // Binding comes before the thread starts, so the port is already known when `Url()` is
        // called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~BodyServer() {
        // `stop()` makes `listen_after_bind()` return; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

constexpr size_t kCap = eng::HttpClient::kMaxBodyBytes;

// Writes `total` bytes of body in 64 KiB pieces, or without end when `total` is 0, until the client hangs up.
bool Pour(httplib::DataSink& sink, uint64_t offset, uint64_t total) {
    static const std::string piece(64 * 1024, '7');
    // With a total of 100000, the calls write 65536 bytes, then 34464, and at offset 100000
    // nothing is left, which ends a chunked body.
    const uint64_t left = total == 0 ? piece.size() : std::min<uint64_t>(piece.size(), total - offset);
    if (left == 0) {
        sink.done();
        return true;
    }
    // A failed write returns false, which stops the provider; this is how an endless body ends.
    return sink.write(piece.data(), static_cast<size_t>(left));
}

TEST(HttpBodyCap, ABodyPastTheCapEndsTheAttemptAsATransportError) {
    struct Case {
        const char* name;
        uint64_t length;  // 0: endless
        bool chunked;
        bool refused;
    };
    const Case cases[] = {
        {"a 2 GB body announced", uint64_t{2} << 30, false, true},
        {"an endless chunked body", 0, true, true},
        {"one byte past the cap, announced", kCap + 1, false, true},
        {"one byte past the cap, chunked", kCap + 1, true, true},
        {"exactly the cap, announced", kCap, false, false},
        {"exactly the cap, chunked", kCap, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BodyServer server([&c](const httplib::Request&, httplib::Response& res) {
            // Copied by value into the providers, because they run after this handler has
            // returned.
            const uint64_t total = c.length;
            if (c.chunked) {
                // Chunked encoding announces no total, so an excess shows only as the bytes
                // arrive.
                res.set_chunked_content_provider("application/json", [total](size_t offset, httplib::DataSink& sink) {
                    return Pour(sink, offset, total);
                });
            } else {
                res.set_content_provider(
                    static_cast<size_t>(total), "application/json",
                    [total](size_t offset, size_t, httplib::DataSink& sink) { return Pour(sink, offset, total); });
            }
        });
        eng::HttpRequest request;
        request.url = server.Url();
        request.timeoutSeconds = 60;  // only the cap may end these
        const eng::HttpResponse response = eng::HttpClient::Send(request);
        if (c.refused) {
            EXPECT_EQ(response.error, eng::HttpTransportError::Other);
            EXPECT_EQ(response.errorMessage, eng::HttpClient::kTooLargeMessage);
            // A refused response must not hand over the part already received.
            EXPECT_TRUE(response.body.empty());
            EXPECT_TRUE(response.headers.empty());
        } else {
            // The cap is inclusive: exactly `kCap` bytes must arrive whole.
            EXPECT_EQ(response.error, eng::HttpTransportError::None) << response.errorMessage;
            EXPECT_EQ(response.status, 200);
            EXPECT_EQ(response.body.size(), kCap);
        }
    }
}

}  // namespace

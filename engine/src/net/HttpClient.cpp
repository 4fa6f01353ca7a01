/*
 * Runs HTTP requests through libcurl's multi interface, with the library opened by dlopen instead
 * of linked. Send blocks its thread: it drives one transfer, whose callbacks fill the response
 * through a Transfer, and turns the outcome into a status or a transport error. SendAsync runs
 * Send on a worker and posts the result to the caller's main-thread queue, where the task
 * completes. Process-wide counters and a mutex-guarded set of deadlines follow the asynchronous
 * path alone, so direct calls of Send do not show in them.
 */
#include "eng/net/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <type_traits>

#include "eng/World.h"

namespace eng {

namespace {

std::atomic<int> gPending{0};
// Only grows, and leaves out requests refused because the device has no network.
std::atomic<uint64_t> gStarted{0};

// The transfers on the network, by the real time their own time-out ends them.
struct InFlight {
    using Deadline = std::chrono::steady_clock::time_point;

    // The clock starts here, before a worker picks the request up. A negative time-out counts as
    // zero, and the returned value is the key that Remove needs.
    Deadline Add(double timeoutSeconds) {
        const Deadline deadline =
            std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(std::max(0.0, timeoutSeconds)));
        std::lock_guard lock(mutex);
        deadlines.insert(deadline);
        return deadline;
    }
    void Remove(Deadline deadline) {
        {
            std::lock_guard lock(mutex);
            // Erasing through the iterator drops one entry; erasing by value would drop every
            // transfer with an equal deadline. The deadline must be one that Add returned and that
            // is still in the set.
            deadlines.erase(deadlines.find(deadline));
        }
        ended.notify_all();
    }

    std::mutex mutex;
    std::condition_variable ended;
    // Sorted, so the last element is the latest deadline, and a multiset, since two transfers may
    // share one.
    std::multiset<Deadline> deadlines;
};

InFlight& Network() {
    static InFlight network;
    return network;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first so that std::equal cannot read past b, and the casts matter
    // because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// libcurl and the two dozen libraries it needs are loaded by the first request, so an offline run never maps them.
struct Curl {
    // decltype takes the signatures from curl's header without evaluating the names, so no
    // link-time reference to the library arises.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

// The loaded library, initialised once (never unloaded), or nullptr when it or one of its functions is missing.
const Curl* GlobalInit() {
    // A failure is remembered too: once loading has failed, later requests fail at once without
    // another try.
    static const std::optional<Curl> curl = []() -> std::optional<Curl> {
        // RTLD_NOW makes an unresolvable symbol fail here and not in the middle of a request.
        void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) return std::nullopt;
        Curl c;
        bool complete = true;
        const auto load = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
            complete = complete && function;
        };
        load(c.global_init, "curl_global_init");
        load(c.easy_init, "curl_easy_init");
        load(c.easy_setopt, "curl_easy_setopt");
        load(c.easy_getinfo, "curl_easy_getinfo");
        load(c.easy_strerror, "curl_easy_strerror");
        load(c.easy_cleanup, "curl_easy_cleanup");
        load(c.multi_init, "curl_multi_init");
        load(c.multi_add_handle, "curl_multi_add_handle");
        load(c.multi_perform, "curl_multi_perform");
        load(c.multi_info_read, "curl_multi_info_read");
        load(c.multi_poll, "curl_multi_poll");
        load(c.multi_remove_handle, "curl_multi_remove_handle");
        load(c.multi_cleanup, "curl_multi_cleanup");
        load(c.slist_append, "curl_slist_append");
        load(c.slist_free_all, "curl_slist_free_all");
        // The order matters: global_init may be a null pointer unless complete is true.
        if (!complete || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::nullopt;
        return c;
    }();
    return curl ? &*curl : nullptr;
}

// What the callbacks fill, and whether the peer sent more than the client takes.
struct Transfer {
    HttpResponse* response = nullptr;
    // Summed over every header block of the transfer, since a new status line clears the headers
    // but not this count.
    size_t headerBytes = 0;
    bool tooLarge = false;
};

// Returning less than was handed aborts the transfer (CURLE_WRITE_ERROR).
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string& body = transfer->response->body;
    // Subtracting avoids the overflow that adding the sizes could bring; body never exceeds the
    // limit, so the difference cannot wrap. With a limit of 100 and 90 bytes held, 10 more are
    // taken and 11 are refused.
    if (bytes > HttpClient::kMaxBodyBytes - body.size()) {
        transfer->tooLarge = true;
        return 0;
    }
    body.append(data, bytes);
    return bytes;
}

// libcurl hands over one complete header line per call, including the status line and the blank
// line that ends a block.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    auto& headers = transfer->response->headers;
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    transfer->headerBytes += bytes;
    if (transfer->headerBytes > HttpClient::kMaxBodyBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    // A new status line (after a 100 Continue, say) starts a new header block.
    if (line.starts_with("HTTP/")) {
        headers.clear();
        return bytes;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return bytes;
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t'))
            s.remove_suffix(1);
        return s;
    };
    const std::string_view key = trim(line.substr(0, colon));
    const std::string_view value = trim(line.substr(colon + 1));
    // The announced length is judged before any of the body is read (curl's own size limit does the same; this
    // keeps it whatever the library's version).
    if (EqualsIgnoreCase(key, "Content-Length")) {
        uint64_t length = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
        // A number too big for 64 bits, such as twenty nines, is refused like any other excessive
        // length. Text that does not start with a digit is no length at all and passes as an
        // ordinary header.
        if (ec == std::errc::result_out_of_range || (ec == std::errc() && length > HttpClient::kMaxBodyBytes)) {
            transfer->tooLarge = true;
            return 0;
        }
    }
    // The views point into libcurl's buffer, which is valid only during this call, hence the
    // copies. Repeated headers stay separate entries in order of arrival.
    headers.emplace_back(std::string(key), std::string(value));
    return bytes;
}

HttpTransportError Classify(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpTransportError::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return HttpTransportError::ConnectionError;
        default:
            return HttpTransportError::Other;
    }
}

}  // namespace

std::vector<std::string> HttpResponse::HeaderValues(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& [key, value] : headers)
        if (EqualsIgnoreCase(key, name)) out.push_back(value);
    return out;
}

// Blocks until the transfer ends, fails or is cancelled, and reports failures in the response.
// Each call has its own handles, so concurrent calls share none.
HttpResponse HttpClient::Send(const HttpRequest& request, CancellationToken token) {
    HttpResponse response;
    const Curl* library = GlobalInit();
    if (!library) {
        response.error = HttpTransportError::Other;
        response.errorMessage = "The HTTP client could not load libcurl.";
        return response;
    }
    const Curl& curl = *library;
    CURL* easy = curl.easy_init();
    CURLM* multi = curl.multi_init();
    if (!easy || !multi) {
        if (easy) curl.easy_cleanup(easy);
        if (multi) curl.multi_cleanup(multi);
        response.error = HttpTransportError::Other;
        response.errorMessage = "The HTTP client could not start.";
        return response;
    }

    // libcurl reads a total time-out of 0 as no limit, so the least is 1 ms: 2.5 s gives 2500,
    // while 0.0004 s truncates to 0 and becomes 1.
    const long timeoutMs = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000.0));
    curl_slist* headerList = nullptr;
    for (const auto& [key, value] : request.headers)
        headerList = curl.slist_append(headerList, (key + ": " + value).c_str());

    curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back to the caller as an ordinary 3xx response.
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Send runs on worker threads, where libcurl's signal-based time-outs must not be used.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The star matches every host, so proxies set in the environment are ignored.
    curl.easy_setopt(easy, CURLOPT_NOPROXY, "*");
    curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // A POST or PUT with an empty body still goes through here, so that it announces a length of
    // zero. libcurl does not copy the body, which must outlive the transfer; the explicit size
    // lets it contain zero bytes.
    if (request.method == "POST" || request.method == "PUT" || !request.body.empty()) {
        curl.easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    if (headerList) curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    Transfer transfer{&response};
    curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);

    curl.multi_add_handle(multi, easy);
    CURLcode result = CURLE_OK;
    bool cancelled = false;
    for (;;) {
        int running = 0;
        if (curl.multi_perform(multi, &running) != CURLM_OK) {
            // A multi error has no CURLcode of its own; this one ends up as Other in Classify.
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int queued = 0;
            while (CURLMsg* msg = curl.multi_info_read(multi, &queued))
                if (msg->msg == CURLMSG_DONE) result = msg->data.result;
            break;
        }
        // Tested after the completion check, so a transfer that has just finished keeps its result
        // despite a cancellation.
        if (token.IsCancellationRequested()) {
            cancelled = true;
            break;
        }
        // A short poll keeps a cancellation from waiting on a silent peer.
        curl.multi_poll(multi, nullptr, 0, 20, nullptr);
    }

    if (cancelled) {
        response.error = HttpTransportError::Cancelled;
        response.errorMessage = "The request was cancelled.";
    } else if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = HttpTransportError::Other;
        response.errorMessage = kTooLargeMessage;
    } else if (result != CURLE_OK) {
        response.error = Classify(result);
        response.errorMessage = curl.easy_strerror(result);
    } else {
        // libcurl writes through a pointer to long, so an int would not do. Statuses such as 404
        // land here too: they are responses, not transport errors.
        long status = 0;
        curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
    }
    if (!response.HasResponse()) {
        response.headers.clear();
        response.body = std::string();  // gives a refused body's room back
    }

    // The easy handle leaves the multi handle before either is destroyed, and the header list goes
    // last because the easy handle refers to it.
    curl.multi_remove_handle(multi, easy);
    curl.easy_cleanup(easy);
    curl.multi_cleanup(multi);
    curl.slist_free_all(headerList);
    return response;
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request, CancellationToken token) {
    // Counted until the main thread has the result (or the result is dropped with its world), so whoever waits
    // for quiet sees the result delivered.
    struct PendingTicket {
        PendingTicket() { ++gPending; }
        ~PendingTicket() { --gPending; }
    };
    TaskCompletionSource<HttpResponse> source;
    Task<HttpResponse> task = source.GetTask();
    // Looked up on the calling thread and carried along, so the result returns to the caller's
    // queue whichever worker runs the job. The queue must outlive it.
    MainThreadQueue* queue = &CurrentMainThreadQueue();
    auto ticket = std::make_shared<PendingTicket>();
    // A device without a network fails at once and touches nothing, so an offline run stays off the network.
    if (World::Current().App().reachability == NetworkReachability::NotReachable) {
        queue->Post([source, ticket = std::move(ticket)]() mutable {
            // Released before the result is set, so code run by the completion no longer counts
            // this request as pending.
            ticket.reset();
            HttpResponse response;
            response.error = HttpTransportError::ConnectionError;
            response.errorMessage = kNotReachableMessage;
            source.TrySetResult(std::move(response));
        });
        return task;
    }
    ++gStarted;
    // Added before the job is submitted, so a wait begun right after this call already sees the
    // transfer.
    const InFlight::Deadline deadline = Network().Add(request.timeoutSeconds);
    CurrentWorkerPool().Submit([request = std::move(request), token, source, queue, ticket, deadline]() mutable {
        // Left after the post, so whoever waited for the transfer finds its result queued.
        struct Leave {
            InFlight::Deadline deadline;
            ~Leave() { Network().Remove(deadline); }
        } leave{deadline};
        auto response = std::make_shared<HttpResponse>(Send(request, token));
        queue->Post([source, response, ticket = std::move(ticket)]() mutable {
            ticket.reset();
            source.TrySetResult(std::move(*response));
        });
    });
    return task;
}

int HttpClient::PendingRequests() { return gPending.load(); }
uint64_t HttpClient::StartedRequests() { return gStarted.load(); }

// Includes requests still waiting for a worker, but not results that are posted and undelivered.
int HttpClient::InFlightRequests() {
    InFlight& network = Network();
    std::lock_guard lock(network.mutex);
    return static_cast<int>(network.deadlines.size());
}

bool HttpClient::WaitForInFlightRequests() {
    InFlight& network = Network();
    std::unique_lock lock(network.mutex);
    if (network.deadlines.empty()) return true;
    // Copied, since the entry may be erased while the wait has the lock released. With deadlines 3
    // s and 10 s away the wait lasts at most 10 s; requests added meanwhile do not extend it, and
    // false means some transfer is still listed.
    const InFlight::Deadline last = *network.deadlines.rbegin();
    return network.ended.wait_until(lock, last, [&] { return network.deadlines.empty(); });
}

}  // namespace eng

/*
 * Keeps local notifications and push topics as in-memory state and writes a trace record for each
 * operation that changes them. Local and push data are two separate services of the current World,
 * reached through Local() and Push(), so switching Worlds switches both. Local calls take effect
 * at once, whereas topic requests finish later from the World's main queue and report through a
 * task.
 */
#include "eng/app/Notifications.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "eng/World.h"
#include "eng/trace/Trace.h"

namespace eng {

namespace {

struct NotificationState {
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    // Ids start at 1 and only go up, so the id of a cancelled notification is not handed out again
    // in the same World.
    int nextId = 1;
};

struct PushState {
    Event<PushMessaging, const std::string&> tokenReceived;
    std::vector<std::string> topics;
};

NotificationState& Local() { return World::Current().Service<NotificationState>(); }
PushState& Push() { return World::Current().Service<PushState>(); }

// Puts the service and operation ahead of the caller's fields, for example service "local", op
// "cancel", id 3. The fields must be an object, since update throws on any other JSON type.
void TraceLocal(const char* op, nlohmann::ordered_json fields) {
    if (!Trace::Enabled()) return;
    nlohmann::ordered_json record{{"service", "local"}, {"op", op}};
    record.update(fields);
    Trace::Emit("notification", std::move(record));
}

void TracePush(const char* op, nlohmann::ordered_json fields) {
    if (!Trace::Enabled()) return;
    nlohmann::ordered_json record{{"service", "push"}, {"op", op}};
    record.update(fields);
    Trace::Emit("notification", std::move(record));
}

// The topic is taken by value because the posted callback outlives this call, and with it any view
// the caller passed. The request is traced now, before its outcome is known.
Task<bool> TopicRequest(std::string topic, bool subscribe) {
    TracePush(subscribe ? "subscribe" : "unsubscribe", {{"topic", topic}});
    TaskCompletionSource<bool> done;
    // The service answers later, back on the main thread, as a device's would.
    World::Current().MainQueue().Post([done, topic = std::move(topic), subscribe]() mutable {
        // Reachability is read when the callback runs, so a connection lost after the request
        // still makes it fail and leaves the topics unchanged.
        const bool ok = Application::internetReachability() != NetworkReachability::NotReachable;
        if (ok) {
            auto& topics = Push().topics;
            const auto it = std::find(topics.begin(), topics.end(), topic);
            // Repeating a request is harmless: subscribing twice keeps one entry, and
            // unsubscribing from an absent topic changes nothing. Both still report success.
            if (subscribe && it == topics.end()) topics.push_back(topic);
            if (!subscribe && it != topics.end()) topics.erase(it);
        }
        // Set last, so whoever waits on the task finds the topic list already updated.
        done.TrySetResult(ok);
    });
    return done.GetTask();
}

}  // namespace

// Registering an id again replaces that channel in place, so the list holds one entry per id and
// keeps its order.
void NotificationCenter::RegisterChannel(const NotificationChannel& channel) {
    auto& channels = Local().channels;
    const auto it = std::find_if(channels.begin(), channels.end(),
                                 [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != channels.end())
        *it = channel;
    else
        channels.push_back(channel);
    TraceLocal("channel", {{"channel", channel.id},
                           {"name", channel.name},
                           {"importance", channel.importance},
                           {"description", channel.description}});
}

int NotificationCenter::SendNotification(const LocalNotification& notification, std::string_view channelId) {
    NotificationState& state = Local();
    const int id = state.nextId++;
    state.scheduled.push_back({id, std::string(channelId), notification});
    TraceLocal("send", {{"id", id},
                        {"channel", channelId},
                        {"title", notification.title},
                        {"text", notification.text},
                        {"fireTime", notification.fireTime.ToIso()},
                        {"repeatSeconds", notification.repeatSeconds}});
    return id;
}

// An unknown id removes nothing, but the call is traced all the same.
void NotificationCenter::CancelNotification(int id) {
    auto& scheduled = Local().scheduled;
    std::erase_if(scheduled, [id](const ScheduledNotification& n) { return n.id == id; });
    TraceLocal("cancel", {{"id", id}});
}

void NotificationCenter::CancelAllNotifications() {
    Local().scheduled.clear();
    // An explicit empty object is needed: plain braces would make a null value, which update in
    // TraceLocal rejects.
    TraceLocal("cancelAll", nlohmann::ordered_json::object());
}

const std::vector<NotificationChannel>& NotificationCenter::Channels() { return Local().channels; }

const std::vector<ScheduledNotification>& NotificationCenter::Scheduled() { return Local().scheduled; }

EventSink<const std::string&>& PushMessaging::TokenReceived() { return Push().tokenReceived; }

void PushMessaging::DeliverToken(const std::string& token) {
    // The token identifies the device: only that one came, and its length, are traced.
    TracePush("token", {{"length", token.size()}});
    Push().tokenReceived.Invoke(token);
}

Task<bool> PushMessaging::SubscribeAsync(std::string_view topic) { return TopicRequest(std::string(topic), true); }

Task<bool> PushMessaging::UnsubscribeAsync(std::string_view topic) { return TopicRequest(std::string(topic), false); }

const std::vector<std::string>& PushMessaging::Topics() { return Push().topics; }

}  // namespace eng

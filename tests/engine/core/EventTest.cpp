/*
 * Checks an event through the journals its handlers write: a test joins handlers, raises with a
 * number and compares the exact sequence, so the order and the count of calls are both pinned
 * down. Source holds the event and is the way to raise or clear it, while most tests join and
 * remove through an EventSink reference to the same object. Lambdas and Listener write to a
 * journal local to the test; ListeningProbe writes to the fixture's, which Take() reads out
 * between steps. The last test counts allocations as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "eng/testing/AllocationCount.h"
#include "engine/support/ProbeTest.h"

namespace enginetest {
namespace {

using Journal = std::vector<std::string>;

// A listener with member handlers, as game code subscribes them.
struct Listener {
    // Not owned: the journal has to outlive every raise that can reach this listener.
    Journal* journal;
    std::string name;
    void OnA(int v) { journal->push_back(name + ".A" + std::to_string(v)); }
    void OnB(int v) { journal->push_back(name + ".B" + std::to_string(v)); }
};

// An engine object with a member handler: skipped once destroyed.
class ListeningProbe : public Probe {
public:
    using Probe::Probe;
    // Note puts the probe's name in front, so a raise with 1 reads "member.raised 1" in the
    // fixture's journal.
    void OnRaised(int v) { Note("raised " + std::to_string(v)); }
};

// The event's owner: only it raises and clears.
struct Source {
    eng::Event<Source, int> event;
    void Raise(int v) const { event.Invoke(v); }
    template <class OnError>
    void RaiseGuarded(const OnError& onError, int v) const {
        event.InvokeGuarded(onError, v);
    }
    void Reset() { event.Clear(); }
};

using EventTest = ProbeTest;

TEST_F(EventTest, HandlersChangingTheListDuringARaiseAffectOnlyLaterRaises) {
    Source source;
    eng::EventSink<int>& event = source.event;
    Journal log;
    // Declared ahead of the handlers because the first lambda captures its own token by reference
    // and reads it only when raised, after Add has assigned it.
    eng::EventToken selfRemoving, adder;
    selfRemoving = event.Add([&](int v) {
        log.push_back("once " + std::to_string(v));
        event.Remove(selfRemoving);
    });
    adder = event.Add([&](int v) {
        log.push_back("adder " + std::to_string(v));
        // Without the test on v, the nested raise with 10 would add a second handler and the later
        // journals would grow.
        if (v == 1) event.Add([&](int w) { log.push_back("added " + std::to_string(w)); });
    });
    event.Add([&](int v) {
        log.push_back("nester " + std::to_string(v));
        // The test on v also ends the recursion, since the nested raise calls this same handler
        // again with 10.
        if (v == 1) source.Raise(10);  // a nested raise sees the list as it is now
    });
    source.Raise(1);
    // By the time of the nested raise "once" is gone and "added" is at the end, so 10 reaches
    // adder, nester and added. The outer raise keeps to the list it began with, hence no "added
    // 1".
    EXPECT_EQ(log, (Journal{"once 1", "adder 1", "nester 1", "adder 10", "nester 10", "added 10"}));
    log.clear();
    source.Raise(2);
    EXPECT_EQ(log, (Journal{"adder 2", "nester 2", "added 2"}));
}

TEST_F(EventTest, MemberHandlersAreIdentifiedByTargetAndMethodAndRemovalTakesTheLastOccurrence) {
    Journal log;
    Listener x{&log, "x"}, y{&log, "y"};
    struct Case {
        const char* name;
        std::function<void(eng::EventSink<int>&)> change;
        // What a raise with 7 must write after change has run on the starting list x.A, y.A, x.B.
        Journal raised;
    };
    const Case cases[] = {
        {"a duplicate raises twice",
         [&](auto& e) { e.template Add<&Listener::OnA>(&x); },
         {"x.A7", "y.A7", "x.B7", "x.A7"}},
        {"removal takes out the last occurrence",
         [&](auto& e) {
             e.template Add<&Listener::OnA>(&x);
             // Order shows which of the two went: taking out the first x.A would leave y.A7, x.B7,
             // x.A7 instead.
             e.template Remove<&Listener::OnA>(&x);
         },
         {"x.A7", "y.A7", "x.B7"}},
        {"a second removal takes out the other",
         [&](auto& e) {
             e.template Remove<&Listener::OnA>(&x);
             e.template Remove<&Listener::OnA>(&x);
         },
         {"y.A7", "x.B7"}},
        {"another target's handler stays", [&](auto& e) { e.template Remove<&Listener::OnA>(&y); }, {"x.A7", "x.B7"}},
        {"another method of the target stays",
         [&](auto& e) { e.template Remove<&Listener::OnB>(&x); },
         {"x.A7", "y.A7"}},
        {"removing what is absent does nothing",
         [&](auto& e) { e.template Remove<&Listener::OnB>(&y); },
         {"x.A7", "y.A7", "x.B7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Source source;
        eng::EventSink<int>& event = source.event;
        event.Add<&Listener::OnA>(&x);
        event.Add<&Listener::OnA>(&y);
        event.Add<&Listener::OnB>(&x);
        c.change(event);
        log.clear();
        source.Raise(7);
        EXPECT_EQ(log, c.raised);
        // Contains must agree with what was actually called, including after a removal of one
        // duplicate.
        EXPECT_EQ(event.Contains<&Listener::OnA>(&x), std::count(log.begin(), log.end(), "x.A7") > 0);
    }
}

TEST_F(EventTest, TokensRemoveTheirOwnLambdaAndDestroyedTargetsAreSkipped) {
    Source source;
    eng::EventSink<int>& event = source.event;
    Journal log;
    const eng::EventToken first = event.Add([&](int) { log.push_back("first"); });
    event.Add([&](int) { log.push_back("second"); });
    auto* member = world.CreateObject("member")->AddComponent<ListeningProbe>(&journal, "member");
    event.Add<&ListeningProbe::OnRaised>(member);
    Probe* owner = MakeProbe("owner");
    // Passing owner ties the lambda to that object's life, though the lambda itself never uses it.
    event.Add(owner, [&](int) { log.push_back("owned"); });
    event.Remove(first);
    event.Remove(first);  // a spent token removes nothing more
    event.Remove(eng::EventToken{});
    source.Raise(1);
    EXPECT_EQ(log, (Journal{"second", "owned"}));
    EXPECT_EQ(Take(),
              (Journal{"member.OnCreate", "member.OnEnable", "owner.OnCreate", "owner.OnEnable", "member.raised 1"}));

    world.Destroy(member->gameObject());
    // Unlike Destroy above, this takes effect at once, so the owned lambda is already skipped by
    // the next raise.
    world.DestroyImmediate(owner->gameObject());
    log.clear();
    source.Raise(2);  // the deferred one still exists this frame
    EXPECT_EQ(log, Journal{"second"});
    EXPECT_EQ(Take(), (Journal{"owner.OnDisable", "owner.OnDestroy", "member.raised 2"}));
    world.StepFrame(1.0f / 60);
    // Drops what the frame itself wrote, so that the next Take shows only what the raise adds.
    Take();
    source.Raise(3);  // and its memory is gone after it
    EXPECT_EQ(Take(), Journal{}) << "a destroyed target's handler ran";
    // The second lambda, the member handler and the owned lambda: handlers of destroyed targets
    // are skipped but still counted.
    EXPECT_EQ(event.Count(), 3u);
}

TEST_F(EventTest, TheOwnersGuardedRaiseGoesOnPastAThrowAndItsClearSparesARaiseUnderWay) {
    Source source;
    Journal log;
    source.event.Add([&](int v) {
        log.push_back("clearer " + std::to_string(v));
        // Clears the list from its first handler; the two behind it must still get this raise, and
        // only the next one finds nothing.
        source.Reset();
    });
    source.event.Add([&](int) -> void { throw std::runtime_error("thrown"); });
    source.event.Add([&](int v) { log.push_back("last " + std::to_string(v)); });
    source.RaiseGuarded(
        [&](std::exception_ptr e) {
            try {
                // An exception_ptr gives no access to its exception, so it is rethrown here to
                // read the message.
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                log.push_back(std::string("caught ") + ex.what());
            }
        },
        4);
    EXPECT_EQ(log, (Journal{"clearer 4", "caught thrown", "last 4"}));
    EXPECT_TRUE(source.event.Empty());
    log.clear();
    source.Raise(5);
    EXPECT_EQ(log, Journal{});
}

// Events start on one shared empty list and change it only by making their own: an event nobody joins costs no
// allocation, and what one event is told never reaches another, whether it was added to in place or copied
// because a raise held its list.
TEST_F(EventTest, EventsNobodyJoinsShareNothingTheOthersAreTold) {
    const Source first;  // the shared empty list is made with the first event of its kind
    const long long before = eng::testing::AllocationCount();
    // The one allocation expected is the vector's buffer for eight sources.
    std::vector<Source> sources(8);
    const long long made = eng::testing::AllocationCount() - before;
    EXPECT_EQ(made, 1) << "the sources' own list, and no list of an event";

    Journal log;
    sources[0].event.Add([&](int v) { log.push_back("zero " + std::to_string(v)); });
    sources[1].event.Add([&](int v) {
        log.push_back("one " + std::to_string(v));
        // Runs while the raise holds the list, the case where the event has to copy; the two adds
        // to sources[0] happen outside any raise.
        sources[1].event.Add([&](int w) { log.push_back("one's own " + std::to_string(w)); });
    });
    sources[0].event.Add([&](int v) { log.push_back("zero again " + std::to_string(v)); });
    // Clearing an event that was never joined must leave the empty list it shares usable for the
    // others.
    sources[2].Reset();
    // Each source is raised with its own index, so a handler that leaked into another event would
    // show up under a foreign number, such as "zero 2".
    for (size_t i = 0; i < sources.size(); ++i) sources[i].Raise(static_cast<int>(i));
    EXPECT_EQ(log, (Journal{"zero 0", "zero again 0", "one 1"}));
    log.clear();
    for (size_t i = 0; i < sources.size(); ++i) sources[i].Raise(static_cast<int>(i));
    EXPECT_EQ(log, (Journal{"zero 0", "zero again 0", "one 1", "one's own 1"}));
    for (size_t i = 2; i < sources.size(); ++i) EXPECT_TRUE(sources[i].event.Empty()) << i;
    EXPECT_EQ(sources[0].event.Count(), 2u);
    // The original handler plus one added in each of the two rounds; the second addition came too
    // late to be called.
    EXPECT_EQ(sources[1].event.Count(), 3u);
}

}  // namespace
}  // namespace enginetest

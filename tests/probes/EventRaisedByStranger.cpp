// Built by the Events.* tests of tests/CMakeLists.txt: with EVENT_PROBE 0 it compiles (the owner raises and clears
// its event, anybody subscribes); each other value is a stranger's raise or clear, which must not compile.
#include "eng/core/Event.h"
#include "sdk/core/HubEvent.h"

namespace {

class Door {
public:
    eng::Event<Door, int> opened;
    void Open(int width) { opened.Invoke(width); }
    void Forget() { opened.Clear(); }
};

class Hatch : public Door {
public:
    // A class derived from the owner is not the owner.
    void Open() {
#if EVENT_PROBE == 5
        opened.Invoke(1);
#endif
    }
};

// The SDK hub's events: the class that delivers them raises them.
class Courier {
public:
    sdk::HubEvent<Courier, int> delivered;
    void Deliver(int parcel) {
        delivered.Invoke(parcel);
        delivered.InvokeGuarded(nullptr, parcel);
    }
    void Forget() { delivered.Clear(); }
};

}  // namespace

int EventProbe() {
    Door door;
    int heard = 0;
    door.opened.Add([&heard](int width) { heard += width; });
    door.Open(2);
    door.Forget();
    Hatch hatch;
    hatch.Open();
    Courier courier;
    courier.delivered.Add([&heard](int parcel) { heard += parcel; });
    courier.Deliver(3);
    courier.Forget();
#if EVENT_PROBE == 1
    door.opened.Invoke(1);
#elif EVENT_PROBE == 2
    door.opened(1);
#elif EVENT_PROBE == 3
    door.opened.InvokeGuarded([](std::exception_ptr) {}, 1);
#elif EVENT_PROBE == 4
    door.opened.Clear();
#elif EVENT_PROBE == 6
    courier.delivered.Invoke(1);
#elif EVENT_PROBE == 7
    courier.delivered.InvokeGuarded(nullptr, 1);
#elif EVENT_PROBE == 8
    courier.delivered.Clear();
#endif
    return heard;
}

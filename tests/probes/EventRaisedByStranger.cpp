// Built by the Events.* tests of tests/CMakeLists.txt: with EVENT_PROBE 0 it compiles (the owner raises and clears
// its event, anybody subscribes); each other value is a stranger's raise or clear, which must not compile.
#include "eng/core/Event.h"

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

}  // namespace

int EventProbe() {
    Door door;
    int heard = 0;
    door.opened.Add([&heard](int width) { heard += width; });
    door.Open(2);
    door.Forget();
    Hatch hatch;
    hatch.Open();
#if EVENT_PROBE == 1
    door.opened.Invoke(1);
#elif EVENT_PROBE == 2
    door.opened(1);
#elif EVENT_PROBE == 3
    door.opened.InvokeGuarded([](std::exception_ptr) {}, 1);
#elif EVENT_PROBE == 4
    door.opened.Clear();
#endif
    return heard;
}

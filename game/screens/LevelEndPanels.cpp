/*
 * Show compares the object's own active flag, so a repeated call neither switches nor traces.
 * Shown also needs the parents active, so a panel just switched on can still read as hidden.
 */
#include "game/screens/LevelEndPanels.h"

#include "eng/trace/Trace.h"

namespace game::level_end_panels {

void Show(const eng::Handle<eng::GameObject>& panel, bool shown) {
    eng::GameObject* object = panel.Get();
    if (!object || object->activeSelf() == shown) return;
    object->SetActive(shown);
    if (eng::Trace::Enabled()) eng::Trace::Emit("panel", {{"object", object->name()}, {"op", shown ? "show" : "hide"}});
}

bool Shown(const eng::Handle<eng::GameObject>& panel) {
    const eng::GameObject* object = panel.Get();
    return object && object->activeInHierarchy();
}

}  // namespace game::level_end_panels

#include "app/Autopilot.h"

#include <algorithm>

namespace app {

namespace {

// Preference rank of a button by its object's name; kAdvancingButtons.size() when it does not advance.
size_t Rank(const eng::ui::Button& button) {
    const auto& names = Autopilot::kAdvancingButtons;
    return static_cast<size_t>(std::find(names.begin(), names.end(), button.name()) - names.begin());
}

}  // namespace

void Autopilot::Step(eng::World& world) {
    PressAdvancingButton(world);
    Steer(world);
}

void Autopilot::PressAdvancingButton(eng::World& world) {
    const double now = world.Time().unscaledTime;
    const std::vector<eng::ui::Button*> shown = world.FindObjectsOfType<eng::ui::Button>();

    // A button that went away (hidden, made unpressable, destroyed) is seen afresh when it comes back.
    std::erase_if(seen_, [&](const Seen& s) {
        eng::ui::Button* b = s.button.Get();
        return !b || !b->CanClick();
    });
    for (eng::ui::Button* b : shown) {
        if (!b->CanClick() || Rank(*b) == kAdvancingButtons.size()) continue;
        const bool known = std::any_of(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.button == b; });
        if (!known) seen_.push_back({b, now});
    }

    // The most preferred button that has been in view long enough; ties go to the one seen first.
    auto choice = seen_.end();
    for (auto it = seen_.begin(); it != seen_.end(); ++it) {
        if (now - it->since + 1e-9 < kReactionSeconds) continue;
        if (choice == seen_.end() || Rank(*it->button.Get()) < Rank(*choice->button.Get())) choice = it;
    }
    if (choice == seen_.end()) return;
    // The tap lands in the next frame, as the platform delivers a touch; the button may have gone by then.
    world.MainQueue().Post([button = choice->button] {
        if (eng::ui::Button* b = button.Get()) b->Click();
    });
    // A press changes the screen: whatever is shown afterwards is read afresh, a reaction time again.
    seen_.clear();
}

void Autopilot::Steer(eng::World& world) {
    // During a run this is where the autopilot will drag towards the pickups of the level's hero and away
    // from obstacles, and tap through the finish charge and fights. Any choice it makes must come from a
    // generator of its own seeded with the run's seed, never from the game's.
}

}  // namespace app

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "eng/World.h"
#include "eng/ui/Widgets.h"

namespace eng {
class Collider;
}
namespace game {
class BodyPartSpawner;
class BonusBodyPartSpawner;
class Collectable;
class KeyCollectable;
class LetterCollectable;
}  // namespace game

namespace app {

/// What the autopilot sees, as a player reads the screen: the buttons shown, the labels, the track's pickups and
/// hazards. What a look finds is kept from frame to frame (with room for a busy track from the start) and taken
/// again from the world only when it may have changed, so that looking allocates nothing.
class Perception {
public:
    /// Every component of one type that can matter to a look, shown or not, in creation order: taken again from
    /// the world only when a component of the type comes or goes, so a look walks what may be in view rather
    /// than the world's whole list. `Keep` holds what never changes once a thing is built (a collider's trigger
    /// flag and tag).
    template <class T>
    class Kept {
    public:
        explicit Kept(size_t room) {
            all_.reserve(room);
            shown_.reserve(room);
        }
        template <class Keep>
        const std::vector<T*>& All(const eng::World& world, Keep keep) {
            const uint64_t stamp = world.TypeStamp<T>();
            if (stamp != stamp_) {
                stamp_ = stamp;
                world.FindObjectsOfType(all_, true);
                std::erase_if(all_, [&](T* c) { return !keep(*c); });
            }
            return all_;
        }
        const std::vector<T*>& All(const eng::World& world) {
            return All(world, [](const T&) { return true; });
        }
        /// Those of `All` that are shown (`Perception::Shown`), in the same order. A thing is shown or hidden only
        /// by an object's activity changing, so the list is filtered again only then or when `All` was taken
        /// again: most looks walk what is shown, not the level's every pickup.
        template <class Keep>
        const std::vector<T*>& Shown(const eng::World& world, Keep keep) {
            All(world, keep);
            const uint64_t activation = world.ActivationStamp();
            if (!shownListed_ || shownFrom_ != stamp_ || shownActivation_ != activation) {
                shownListed_ = true;
                shownFrom_ = stamp_;
                shownActivation_ = activation;
                shown_.clear();
                for (T* c : all_)
                    if (Perception::Shown(*c)) shown_.push_back(c);
            }
            return shown_;
        }
        const std::vector<T*>& Shown(const eng::World& world) {
            return Shown(world, [](const T&) { return true; });
        }

    private:
        uint64_t stamp_ = ~uint64_t{0};
        std::vector<T*> all_;
        bool shownListed_ = false;
        uint64_t shownFrom_ = 0;
        uint64_t shownActivation_ = 0;
        std::vector<T*> shown_;
    };

    Perception();

    /// The world starts its list of a type at the type's first lookup. Asked once, at the first look, for what
    /// the steering reads, those lists exist before any play, so the first played frames allocate nothing.
    void LookAroundOnce(eng::World& world);

    /// Looks at the buttons shown (on active objects), taken again only when the screen changed: an object's
    /// activity, or a button come or gone.
    const std::vector<eng::ui::Button*>& ListButtons(eng::World& world);
    /// The buttons of the last look.
    const std::vector<eng::ui::Button*>& Buttons() const { return buttons_; }
    /// The pressable button of the last look named `name` (the first), or null.
    eng::ui::Button* ShownButton(std::string_view name) const;
    /// The pressable button of the last look named `name` whose parent object is named `parent`, or null.
    eng::ui::Button* ShownButtonUnder(std::string_view name, std::string_view parent) const;
    /// Every label in the world (read for the top bar's balance).
    const std::vector<eng::ui::Label*>& Labels(eng::World& world);

    /// A popup that holds the game and covers the screen: the force-internet popup while open, the no-connection
    /// popup while shown and not hiding. Nothing behind it can be pressed or steered.
    struct CoveringPopup {
        bool up = false;
        /// The force-internet popup's try again, pressed only so many times an opening.
        bool limited = false;
        /// Its try-again button when shown (the force-internet popup hides it during a connection test).
        eng::ui::Button* button = nullptr;
    };
    CoveringPopup HoldingPopup(const eng::World& world) const;
    /// Whether a full-screen ad is on screen.
    static bool FullScreenAdShown(const eng::World& world);

    /// What a type lookup finds: alive, on a live object that is active.
    static bool Shown(const eng::Component& c);
    /// A thing of a `Kept::Shown` list that was not destroyed since the list was filtered (a destroyed thing leaves
    /// its type's list at the end of the frame, when the list is taken again).
    static bool StillAlive(const eng::Component& c) { return c.IsAlive() && c.gameObject()->IsAlive(); }
    /// A collider the runner must miss.
    static bool IsHazardTrigger(const eng::Collider& collider);

    Kept<game::BodyPartSpawner> pickups{256};
    Kept<game::BonusBodyPartSpawner> bonusPickups{256};
    Kept<game::Collectable> gems{1024};
    Kept<game::KeyCollectable> keys{64};
    Kept<game::LetterCollectable> letters{64};
    // Only the triggers of hazards: the rest of the track's colliders never stand in the way.
    Kept<eng::Collider> hazards{1024};

private:
    bool lookedAround_ = false;
    std::vector<eng::ui::Button*> buttons_;
    bool buttonsListed_ = false;
    uint64_t buttonsStamp_ = 0;
    uint64_t buttonsActivation_ = 0;
    std::vector<eng::ui::Label*> labels_;
};

}  // namespace app

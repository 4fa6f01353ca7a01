#pragma once

#include <string>
#include <vector>

#include "eng/core/Event.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "meta/wordhunt/WordHuntManager.h"

namespace game {

/// The word panel: one slot label per letter of the word, a letter collected shown once claimed; it pops into
/// view for each letter and hides again.
class UI_WordHuntPanel : public eng::Component, public meta::IWordHuntPanel {
public:
    struct Slot {
        eng::Handle<eng::ui::Label> label;
        char letter = 0;
        bool claimed = false;
    };

    void Initialize(const std::string& word, const std::string& missingLetters) override;
    void Fill(char letter) override;

    eng::Handle<eng::GameObject> charactersContainer;
    eng::Handle<eng::GameObject> fillVFX;
    bool showLettersWhenUnclaimed = false;
    float claimDelay = 0.5f;
    std::vector<Slot> characters;
    eng::Event<> FilledCharacterOnly;
    eng::Event<> FilledCharacterAndWord;

    /// What slot `i` shows: its letter when claimed (or shown unclaimed), else "_".
    std::string SlotText(size_t i) const;

private:
    void ShowSlot(size_t i);
    eng::Coroutine ClaimLater(size_t slot);
};

}  // namespace game

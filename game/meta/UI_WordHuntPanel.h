#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eng/core/Event.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "kit/ObjectTemplate.h"
#include "meta/wordhunt/WordHuntManager.h"

namespace game {

class TransformTweener;
class UI_WordHuntLetter;

/// The word panel: one letter slot per letter of the word, each collected letter claimed a moment after its
/// touch; the panel pops into view with each letter and hides again a while after the last one.
class UI_WordHuntPanel : public eng::Component, public meta::IWordHuntPanel {
public:
    void Initialize(const std::string& word, const std::string& missingLetters) override;
    void Fill(char letter) override;

    eng::Handle<eng::GameObject> charactersContainer;
    /// A slot (an object with a `UI_WordHuntLetter`); a colour slot of one label when unset.
    kit::ObjectTemplate characterTemplate;
    eng::Handle<eng::GameObject> fillVFX;
    /// Brings the panel into view played forward, out of view reversed.
    eng::Handle<TransformTweener> popUpAnimation;
    bool showLettersWhenUnclaimed = false;
    float claimDelay = 0.5f;
    float popupDisplayDuration = 2.0f;
    std::vector<eng::Handle<UI_WordHuntLetter>> characters;
    bool isInitialized = false;
    eng::Event<UI_WordHuntPanel> FilledCharacterOnly;
    eng::Event<UI_WordHuntPanel> FilledCharacterAndWord;

    /// What slot `i` shows a player: its letter, or "_" while hidden.
    std::string SlotText(size_t i) const;
    /// Whether the panel is in view (popped up and not yet sent away).
    bool PoppedUp() const { return poppedUp_; }

protected:
    /// A panel not initialised yet starts out of view.
    void OnCreate() override;

private:
    void CollectSlots();
    UI_WordHuntLetter* MakeSlot(size_t index);
    void PopUp(bool shown);
    eng::Coroutine ClaimLater(UI_WordHuntLetter* slot);
    eng::Coroutine HideLater(uint32_t showing);

    bool poppedUp_ = false;
    // Each letter keeps the panel up for the whole display time: only the latest one's wait hides it.
    uint32_t showing_ = 0;
};

}  // namespace game

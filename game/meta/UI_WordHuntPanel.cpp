#include "game/meta/UI_WordHuntPanel.h"

#include "eng/scene/Facades.h"
#include "eng/scene/Transform.h"

namespace game {

std::string UI_WordHuntPanel::SlotText(size_t i) const {
    if (i >= characters.size()) return {};
    const Slot& slot = characters[i];
    return slot.claimed || showLettersWhenUnclaimed ? std::string(1, slot.letter) : std::string("_");
}

void UI_WordHuntPanel::ShowSlot(size_t i) {
    if (eng::ui::Label* label = characters[i].label.Get()) label->SetText(SlotText(i));
}

void UI_WordHuntPanel::Initialize(const std::string& word, const std::string& missingLetters) {
    eng::Transform* container = charactersContainer ? charactersContainer->transform() : transform();
    std::string missing = missingLetters;
    for (size_t i = 0; i < word.size(); ++i) {
        if (i >= characters.size()) {
            eng::GameObject* made = eng::Objects::Create("Letter" + std::to_string(i), container);
            characters.push_back({made->AddComponent<eng::ui::Label>(), 0, false});
        }
        Slot& slot = characters[i];
        slot.letter = word[i];
        // Matched from the left: each missing letter leaves one slot unclaimed.
        const size_t at = missing.find(word[i]);
        slot.claimed = at == std::string::npos;
        if (!slot.claimed) missing.erase(at, 1);
        if (eng::ui::Label* label = slot.label.Get()) label->gameObject()->SetActive(true);
        ShowSlot(i);
    }
    for (size_t i = word.size(); i < characters.size(); ++i) {
        characters[i] = {characters[i].label, 0, false};
        if (eng::ui::Label* label = characters[i].label.Get()) label->gameObject()->SetActive(false);
    }
    if (eng::GameObject* vfx = fillVFX.Get()) vfx->SetActive(false);
}

void UI_WordHuntPanel::Fill(char letter) {
    for (size_t i = 0; i < characters.size(); ++i) {
        Slot& slot = characters[i];
        if (slot.letter != letter || slot.claimed) continue;
        slot.claimed = true;
        if (gameObject()->activeInHierarchy()) {
            StartRoutine(ClaimLater(i));
        } else {
            ShowSlot(i);
        }
        return;
    }
}

eng::Coroutine UI_WordHuntPanel::ClaimLater(size_t slot) {
    co_yield eng::WaitForSeconds{claimDelay};
    ShowSlot(slot);
    bool unclaimed = false;
    for (const Slot& s : characters) unclaimed = unclaimed || (s.letter != 0 && !s.claimed);
    if (unclaimed) {
        FilledCharacterOnly.Invoke();
        co_return;
    }
    if (eng::GameObject* vfx = fillVFX.Get()) vfx->SetActive(true);
    FilledCharacterAndWord.Invoke();
}

}  // namespace game

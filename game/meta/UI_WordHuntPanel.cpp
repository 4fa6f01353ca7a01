/*
 * Shows a word as a row of letter slots and plays the collecting of its letters. Initialize must
 * come first: it binds slots to the word's characters and marks those already collected. Fill then
 * claims one matching slot, pops the panel up and starts two timed routines, one to show the claim
 * and raise an event, the other to hide the panel. The routines share the slot list and the
 * showing_ counter with Initialize, which cancels them when a new word arrives.
 */
#include "game/meta/UI_WordHuntPanel.h"

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Transform.h"
#include "eng/trace/Trace.h"
#include "game/kit/TransformTweener.h"
#include "game/meta/UI_WordHuntLetter.h"

namespace game {

std::string UI_WordHuntPanel::SlotText(size_t i) const {
    // No slot at this index gives an empty string, which differs from the "_" of a hidden letter.
    const UI_WordHuntLetter* slot = i < characters.size() ? characters[i].Get() : nullptr;
    return slot ? slot->ShownText() : std::string();
}

void UI_WordHuntPanel::OnCreate() {
    // If Initialize ran first, it has already stopped the tween, and stopping it here could cut
    // off a pop-up begun since.
    if (isInitialized) return;
    if (TransformTweener* tween = popUpAnimation.Get()) tween->Stop();
}

void UI_WordHuntPanel::PopUp(bool shown) {
    TransformTweener* tween = popUpAnimation.Get();
    // A letter collected while the panel is up must not replay the entrance.
    if (shown == poppedUp_) return;
    poppedUp_ = shown;
    if (tween) {
        if (shown)
            tween->Play();
        else
            tween->PlayReversed();
    }
    if (eng::Trace::Enabled()) eng::Trace::Emit("wordHunt", {{"op", "popup"}, {"object", name()}, {"shown", shown}});
}

void UI_WordHuntPanel::CollectSlots() {
    // Rebuilt from the container's children, so slots made for an earlier word are found and used
    // again, while a listed slot that sits elsewhere is dropped.
    characters.clear();
    eng::Transform* container = charactersContainer ? charactersContainer->transform() : transform();
    int index = 0;
    for (eng::Transform* child : container->children()) {
        if (UI_WordHuntLetter* slot = child->gameObject()->GetComponent<UI_WordHuntLetter>())
            characters.emplace_back(slot);
        else
            eng::Debug::LogWarning(eng::Format("Child {0} is missing {1}.", index, "UI_WordHuntLetter"));
        // Counts skipped children too, so the warning names the place among the children, not in
        // characters.
        ++index;
    }
}

UI_WordHuntLetter* UI_WordHuntPanel::MakeSlot(size_t index) {
    eng::Transform* container = charactersContainer ? charactersContainer->transform() : transform();
    if (characterTemplate) {
        eng::GameObject* made = eng::Objects::Instantiate(characterTemplate);
        if (made) {
            made->transform()->SetParent(container, false);
            // Named by place, so that each slot tells apart where it is seen.
            made->SetName("Letter" + std::to_string(index));
            if (UI_WordHuntLetter* slot = made->GetComponent<UI_WordHuntLetter>()) return slot;
            eng::Debug::LogError("Word panel: its slot template has no UI_WordHuntLetter; a plain slot is used");
            eng::Objects::Destroy(made);
        }
    }
    // Reached without a template, or when the template gave no object or one without a slot
    // component.
    eng::GameObject* made = eng::Objects::Create("Letter" + std::to_string(index), container);
    auto* slot = made->AddComponent<UI_WordHuntLetter_Color>();
    slot->text = made->AddComponent<eng::ui::Label>();
    return slot;
}

void UI_WordHuntPanel::Initialize(const std::string& word, const std::string& missingLetters) {
    isInitialized = true;
    // Claims and hides still pending belong to the word shown before.
    StopAllRoutines();
    if (TransformTweener* tween = popUpAnimation.Get()) tween->Stop();
    poppedUp_ = false;
    ++showing_;
    CollectSlots();
    // A working copy that is used up letter by letter. For "LEVEL" with "EL" missing, the first L
    // and the first E find a match and stay unclaimed; the V and the later E and L find none and
    // count as collected.
    std::string missing = missingLetters;
    for (size_t i = 0; i < word.size(); ++i) {
        if (i >= characters.size()) characters.emplace_back(MakeSlot(i));
        UI_WordHuntLetter* slot = characters[i].Get();
        if (!slot) continue;
        slot->gameObject()->SetActive(true);
        slot->Letter = word[i];
        slot->displayWhenUnclaimed = showLettersWhenUnclaimed;
        // Matched from the left: each missing letter leaves one slot unclaimed.
        const size_t at = missing.find(word[i]);
        slot->Claimed = at == std::string::npos;
        if (!slot->Claimed) missing.erase(at, 1);
        slot->Init();
    }
    for (size_t i = word.size(); i < characters.size(); ++i) {
        UI_WordHuntLetter* slot = characters[i].Get();
        if (!slot) continue;
        // Surplus slots stay in the list for a longer word later; the zero letter keeps them out
        // of the completion check in ClaimLater.
        slot->Letter = 0;
        slot->Claimed = false;
        slot->gameObject()->SetActive(false);
    }
    if (eng::GameObject* vfx = fillVFX.Get()) vfx->SetActive(false);
}

void UI_WordHuntPanel::Fill(char letter) {
    for (eng::Handle<UI_WordHuntLetter>& handle : characters) {
        UI_WordHuntLetter* slot = handle.Get();
        if (!slot || slot->Letter != letter || slot->Claimed || !slot->gameObject()->activeSelf()) continue;
        // Marked now, although the slot shows it only after claimDelay, so a second equal letter
        // arriving meanwhile takes the next slot.
        slot->Claimed = true;
        if (!gameObject()->activeInHierarchy()) {
            // A hidden panel runs no timers: the slot shows its claim at once.
            slot->Claim();
            return;
        }
        PopUp(true);
        StartRoutine(ClaimLater(slot));
        StartRoutine(HideLater(++showing_));
        return;
    }
}

eng::Coroutine UI_WordHuntPanel::ClaimLater(UI_WordHuntLetter* slot) {
    // A handle, because the slot may be destroyed during the wait.
    const eng::Handle<UI_WordHuntLetter> target(slot);
    co_yield eng::WaitForSeconds{claimDelay};
    if (UI_WordHuntLetter* claimed = target.Get()) claimed->Claim();
    bool unclaimed = false;
    for (const eng::Handle<UI_WordHuntLetter>& handle : characters) {
        const UI_WordHuntLetter* s = handle.Get();
        unclaimed = unclaimed || (s && s->Letter != 0 && !s->Claimed);
    }
    if (unclaimed) {
        FilledCharacterOnly.Invoke();
        co_return;
    }
    if (eng::GameObject* vfx = fillVFX.Get()) vfx->SetActive(true);
    FilledCharacterAndWord.Invoke();
}

eng::Coroutine UI_WordHuntPanel::HideLater(uint32_t showing) {
    co_yield eng::WaitForSeconds{popupDisplayDuration};
    // If one letter starts wait 2 at 0 s and another starts wait 3 at 1.5 s, then with a 2 s
    // display wait 2 ends at 2 s and no longer matches; wait 3 hides the panel at 3.5 s.
    if (showing == showing_) PopUp(false);
}

}  // namespace game

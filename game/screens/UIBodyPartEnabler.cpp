/*
 * Copies the designer's list into a fixed array, then switches single objects by using the body
 * part's number as index.
 */
#include "game/screens/UIBodyPartEnabler.h"

namespace game {

void UIBodyPartEnabler::Init() {
    // Starting from empty handles drops old entries when the list has become shorter since an
    // earlier call.
    storedBodyParts = {};
    for (size_t i = 0; i < storedBodyParts.size() && i < bodyParts.size(); ++i) storedBodyParts[i] = bodyParts[i];
}

void UIBodyPartEnabler::ActivateBodyPart(BodyPart part, bool on) {
    const auto index = static_cast<size_t>(part);
    if (index >= storedBodyParts.size()) return;
    if (eng::GameObject* object = storedBodyParts[index].Get()) object->SetActive(on);
}

}  // namespace game

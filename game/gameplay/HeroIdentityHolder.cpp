/*
 * Keeps two views of one hero's armour in step: which piece objects are active, and which slots
 * the runner's `enabledBodyParts` lists for that hero. Init fills the slot map in which the other
 * methods look up pieces, so it has to run before they can show or hide one. The city builder pair
 * toggles the objects alone.
 */
#include "game/gameplay/HeroIdentityHolder.h"

#include <algorithm>
#include <vector>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "game/gameplay/Player.h"

namespace game {

namespace {

// Init uses each slot's enum value as an index into the six `bodyParts`, so the values must stay
// within 0 to 5.
constexpr BodyPart kSlots[] = {BodyPart::Head,  BodyPart::LArm, BodyPart::RArm,
                               BodyPart::Torso, BodyPart::LLeg, BodyPart::RLeg};

// The pointer leads into the runner's own record, so edits through it change that record. It is
// null without a player, which callers must check.
std::vector<BodyPart>* WornList(Characters hero) {
    Player* player = Player::Instance();
    return player ? &player->enabledBodyParts[hero] : nullptr;
}

}  // namespace

void HeroIdentityHolder::Init() {
    storedBodyParts.clear();
    for (BodyPart slot : kSlots) {
        const auto& piece = bodyParts[static_cast<size_t>(slot)];
        // An empty slot is reported but still stored, so later lookups of it give a null piece.
        if (!piece) eng::Debug::LogError(eng::Format("{0}: no piece for slot {1}", name(), static_cast<int>(slot)));
        storedBodyParts[slot] = piece;
    }
}

eng::GameObject* HeroIdentityHolder::Piece(BodyPart part) const {
    const auto it = storedBodyParts.find(part);
    return it == storedBodyParts.end() ? nullptr : it->second.Get();
}

bool HeroIdentityHolder::IsShown(BodyPart part) const {
    const eng::GameObject* piece = Piece(part);
    return piece && piece->activeSelf();
}

bool HeroIdentityHolder::Wears(BodyPart part) const {
    const std::vector<BodyPart>* worn = WornList(hero);
    return worn && std::find(worn->begin(), worn->end(), part) != worn->end();
}

void HeroIdentityHolder::AssembleArmor(BodyPart requestedPart, Characters requestedHer) {
    if (requestedHer != hero) return;
    if (eng::GameObject* piece = Piece(requestedPart); piece && !piece->activeSelf()) piece->SetActive(true);
    // Listed once, so that the list always names exactly the pieces shown.
    if (std::vector<BodyPart>* worn = WornList(hero);
        worn && std::find(worn->begin(), worn->end(), requestedPart) == worn->end())
        worn->push_back(requestedPart);
}

void HeroIdentityHolder::DisableSpecificPart(BodyPart part) {
    if (eng::GameObject* piece = Piece(part); piece && piece->activeSelf()) piece->SetActive(false);
    // The slot is forgotten even when its piece is missing or already hidden.
    if (std::vector<BodyPart>* worn = WornList(hero)) std::erase(*worn, part);
}

void HeroIdentityHolder::DisableAllArmor() {
    for (BodyPart slot : kSlots) DisableSpecificPart(slot);
}

void HeroIdentityHolder::PlayerCityBuilderDisableAllArmor() {
    for (BodyPart slot : kSlots)
        if (eng::GameObject* piece = Piece(slot)) piece->SetActive(false);
}

void HeroIdentityHolder::PlayerCityBuilderEnableAllArmor() {
    for (BodyPart slot : kSlots)
        if (eng::GameObject* piece = Piece(slot)) piece->SetActive(true);
}

}  // namespace game

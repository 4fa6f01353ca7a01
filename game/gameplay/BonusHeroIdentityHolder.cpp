/*
 * Shows and hides the six pieces of one bonus hero's model and records worn pieces in lists kept
 * by the player. Init maps slots to objects and has to run first, since the other methods find
 * pieces through that map. What is visible and what is listed as worn are separate facts: IsShown
 * reads the first, Wears the second. Requests naming another hero are ignored.
 */
#include "game/gameplay/BonusHeroIdentityHolder.h"

#include <algorithm>
#include <vector>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/scene/Show.h"
#include "game/gameplay/Player.h"

namespace game {

namespace {

constexpr BodyPart kSlots[] = {BodyPart::Head,  BodyPart::LArm, BodyPart::RArm,
                               BodyPart::Torso, BodyPart::LLeg, BodyPart::RLeg};

// Points at the player's own list, so changes made through it are seen by other holders; null when
// there is no player.
std::vector<BodyPart>* WornList(BonusCharacters hero) {
    Player* player = Player::Instance();
    return player ? &player->enabledBonusBodyParts[hero] : nullptr;
}

}  // namespace

void BonusHeroIdentityHolder::Init() {
    storedBodyParts.clear();
    for (BodyPart slot : kSlots) {
        // The slot's enum value is the index into bodyParts, so the two orders must agree.
        const auto& piece = bodyParts[static_cast<size_t>(slot)];
        if (!piece) eng::Debug::LogError(eng::Format("{0}: no piece for slot {1}", name(), static_cast<int>(slot)));
        // A missing piece is logged but still stored as an empty handle, and Piece then returns
        // null for it.
        storedBodyParts[slot] = piece;
    }
}

eng::GameObject* BonusHeroIdentityHolder::Piece(BodyPart part) const {
    const auto it = storedBodyParts.find(part);
    return it == storedBodyParts.end() ? nullptr : it->second.Get();
}

// Reads the piece's own active flag, so a piece can count as shown while a parent is inactive.
bool BonusHeroIdentityHolder::IsShown(BodyPart part) const {
    const eng::GameObject* piece = Piece(part);
    return piece && piece->activeSelf();
}

bool BonusHeroIdentityHolder::Wears(BodyPart part) const {
    const std::vector<BodyPart>* worn = WornList(hero);
    return worn && std::find(worn->begin(), worn->end(), part) != worn->end();
}

// For the base body the piece ends up hidden although it is added to the list, so Wears can be
// true while IsShown is false.
void BonusHeroIdentityHolder::AssembleArmor(BodyPart requestedPart, BonusCharacters requestedHer) {
    if (requestedHer != hero) return;
    eng::Show(Piece(requestedPart), true);
    // Listed once: a bonus level keeps replacing the right limbs, which must not grow the list.
    if (std::vector<BodyPart>* worn = WornList(hero);
        worn && std::find(worn->begin(), worn->end(), requestedPart) == worn->end())
        worn->push_back(requestedPart);
    // The base body only ever loses pieces during a bonus level.
    if (hero == BonusCharacters::None) eng::Show(Piece(requestedPart), false);
}

void BonusHeroIdentityHolder::DisassembleArmor(BodyPart requestedPart, BonusCharacters requestedHer) {
    if (requestedHer != hero) return;
    eng::Show(Piece(requestedPart), false);
    if (std::vector<BodyPart>* worn = WornList(BonusCharacters::None)) std::erase(*worn, requestedPart);
}

// Another hero gives 0, so asking several holders and adding the answers counts just the matching
// one. With head and both arms active the result is 3.
int BonusHeroIdentityHolder::CheckHowManyComponentsAreOn(BonusCharacters requestedHer) const {
    if (requestedHer != hero) return 0;
    return static_cast<int>(
        std::count_if(std::begin(kSlots), std::end(kSlots), [this](BodyPart slot) { return IsShown(slot); }));
}

// The base body gets its six pieces back, so the model is never left empty. Worn lists are not
// touched, and a caller that starts afresh has to clear them itself.
void BonusHeroIdentityHolder::DisableAllArmor() {
    for (BodyPart slot : kSlots) eng::Show(Piece(slot), false);
    if (hero == BonusCharacters::None)
        for (BodyPart slot : kSlots) eng::Show(Piece(slot), true);
}

}  // namespace game

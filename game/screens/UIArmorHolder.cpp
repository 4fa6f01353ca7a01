/*
 * Keeps the armour window's pictures in step with the heroes it is told about. Init files the slot
 * handles under their body parts, and each later slot change finds its slot through that map, so
 * Init has to run first. A change looks up the hero's record through the level manager, puts the
 * art name for that part into the slot's image and notes the hero on the slot. The count of
 * foreign parts is later read from those notes, not from the images.
 */
#include "game/screens/UIArmorHolder.h"

#include <string>

#include "eng/scene/GameObject.h"
#include "eng/trace/Trace.h"
#include "game/gameplay/LevelManager.h"
#include "game/records/HeroData.h"

namespace game {

namespace {

// Characters reserved in advance for an art name. A longer name still works, but assigning it may
// allocate.
constexpr size_t kSpriteRoom = 64;
// Position i names the body part that armors[i] stands for, so reordering this list rewires the
// slots. It needs at least as many entries as armors, because Init indexes it by the size of that
// array.
constexpr BodyPart kSlotOrder[] = {BodyPart::Head,  BodyPart::LArm, BodyPart::RArm,
                                   BodyPart::Torso, BodyPart::LLeg, BodyPart::RLeg};

const char* PartName(BodyPart part) {
    switch (part) {
        case BodyPart::Head:
            return "Head";
        case BodyPart::LArm:
            return "LArm";
        case BodyPart::RArm:
            return "RArm";
        case BodyPart::Torso:
            return "Torso";
        case BodyPart::LLeg:
            return "LLeg";
        case BodyPart::RLeg:
            return "RLeg";
    }
    return "";
}

// The record's art for one slot; read by reference, so a pickup in a frame copies no record.
const std::string* PartSprite(const HeroData& record, BodyPart part) {
    switch (part) {
        case BodyPart::Head:
            return &record.head;
        case BodyPart::LArm:
            return &record.lArm;
        case BodyPart::RArm:
            return &record.rArm;
        case BodyPart::Torso:
            return &record.torso;
        case BodyPart::LLeg:
            return &record.lLeg;
        case BodyPart::RLeg:
            return &record.rLeg;
    }
    // ShowSprite takes this null as "no art" and clears the image.
    return nullptr;
}

// Gives null both for None and when there is no level manager, so callers need one check and None
// never reaches the lookup.
const HeroData* Record(Characters hero) {
    const LevelManager* levels = LevelManager::Instance();
    return levels && hero != Characters::None ? levels->GetHeroDataFromCharacter(hero) : nullptr;
}

Characters LevelHero() {
    const LevelManager* levels = LevelManager::Instance();
    return levels && levels->currentLevelHero ? levels->currentLevelHero->hero : Characters::None;
}

void ShowSprite(eng::ui::Image& image, const std::string* sprite) {
    if (sprite) {
        // Skips the string copy when the image already has this art, as when the same hero is set
        // twice.
        if (image.sprite != *sprite) image.sprite = *sprite;
    } else {
        image.sprite.clear();
    }
}

}  // namespace

void UIArmorHolder::Init() {
    for (size_t i = 0; i < armors.size(); ++i) {
        // Assigning through the index operator lets a repeated Init replace a stored handle;
        // insert would keep the old one.
        storedBodyParts[kSlotOrder[i]] = armors[i];
        // Room for any art name, so a pickup in a frame copies its name without allocating.
        if (UIPartID* slot = armors[i].Get())
            if (eng::ui::Image* image = slot->partSprite.Get()) image->sprite.reserve(kSpriteRoom);
    }
    if (eng::ui::Image* bg = mainHeroBg.Get()) bg->sprite.reserve(kSpriteRoom);
}

void UIArmorHolder::ChangeMainHeroBackground(Characters newHero) {
    if (eng::ui::Image* bg = mainHeroBg.Get()) {
        const HeroData* record = Record(newHero);
        ShowSprite(*bg, record ? &record->gameplayPose : nullptr);
    }
    // Noted even when there is no background image or no record, so the field holds the last hero
    // asked for.
    hero = newHero;
}

UIPartID* UIArmorHolder::Slot(BodyPart part) const {
    const auto it = storedBodyParts.find(part);
    return it == storedBodyParts.end() ? nullptr : it->second.Get();
}

void UIArmorHolder::ChangeArmorPart(BodyPart part, Characters newHero) {
    UIPartID* slot = Slot(part);
    if (!slot) return;
    if (eng::ui::Image* image = slot->partSprite.Get()) {
        const HeroData* record = Record(newHero);
        ShowSprite(*image, record ? PartSprite(*record, part) : nullptr);
        // Only None hides the image. A hero without a record leaves the object active with an
        // empty sprite name.
        image->gameObject()->SetActive(newHero != Characters::None);
    }
    // This check comes after the image update, so setting the same hero again still refreshes the
    // picture and skips just the note and the trace.
    if (slot->currentHeroPart == newHero) return;
    slot->currentHeroPart = newHero;
    if (eng::Trace::Enabled())
        eng::Trace::Emit("hud", {{"op", "slot"}, {"part", PartName(part)}, {"hero", CharactersName(newHero)}});
}

void UIArmorHolder::DeactivateAllParts() {
    // Goes through ChangeArmorPart so that image, note and trace stay together; a slot that is
    // already empty emits no trace.
    for (BodyPart part : kSlotOrder) ChangeArmorPart(part, Characters::None);
}

// Counts slots, not heroes: if the level hero fills one slot, another hero fills two and three are
// empty, the result is 2. With no level hero known, LevelHero gives None and each filled slot
// counts.
int UIArmorHolder::ChildCountActive() const {
    const Characters levelHero = LevelHero();
    int wrong = 0;
    for (const auto& [part, handle] : storedBodyParts)
        if (const UIPartID* slot = handle.Get())
            if (slot->currentHeroPart != Characters::None && slot->currentHeroPart != levelHero) ++wrong;
    return wrong;
}

}  // namespace game

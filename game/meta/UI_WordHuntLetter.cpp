/*
 * Draws one letter slot in one of three looks. The public Init and Claim hand the drawing to the
 * variant's DoInit and DoClaim, which finish by passing the resulting look to SetLook; CurrentLook
 * and ShownText answer from that record, not from the widgets. A new variant must therefore call
 * SetLook in both.
 */
#include "game/meta/UI_WordHuntLetter.h"

#include <string_view>

#include "eng/scene/Show.h"
#include "eng/trace/Trace.h"
#include "game/kit/Tweener.h"

namespace game {

namespace {

std::string_view LookName(UI_WordHuntLetter::Look look) {
    switch (look) {
        case UI_WordHuntLetter::Look::Hidden:
            return "hidden";
        case UI_WordHuntLetter::Look::Uncollected:
            return "uncollected";
        case UI_WordHuntLetter::Look::Collected:
            return "collected";
    }
    // Reached only by a value outside the enum.
    return "hidden";
}

}  // namespace

void UI_WordHuntLetter::Init() { DoInit(); }

void UI_WordHuntLetter::Claim() {
    // Set before DoClaim, so the variant already sees the slot as claimed.
    Claimed = true;
    DoClaim();
}

std::string UI_WordHuntLetter::ShownText() const {
    return look_ == Look::Hidden ? std::string("_") : std::string(1, Letter);
}

void UI_WordHuntLetter::SetLook(Look look) {
    // The letter counts as well as the look: a slot reused for another word may stay hidden yet
    // hold a new letter, and that is traced. traced_ lets the very first look through, even when
    // it equals the default.
    const bool changed = !traced_ || look != look_ || Letter != tracedLetter_;
    look_ = look;
    if (!changed) return;
    traced_ = true;
    tracedLetter_ = Letter;
    if (eng::Trace::Enabled())
        eng::Trace::Emit("wordHunt", {{"op", "slot"},
                                      {"object", name()},
                                      {"letter", std::string(1, Letter)},
                                      {"look", std::string(LookName(look))}});
}

void UI_WordHuntLetter_Color::DoInit() {
    const Look look = Claimed ? Look::Collected : (displayWhenUnclaimed ? Look::Uncollected : Look::Hidden);
    if (eng::ui::Label* label = text.Get()) {
        // The letter is set even when hidden; only the colour, fully transparent by default, keeps
        // it from view.
        label->SetText(std::string(1, Letter));
        label->color =
            look == Look::Collected ? collectedColor : (look == Look::Uncollected ? uncollectedColor : hiddenColor);
    }
    SetLook(look);
}

void UI_WordHuntLetter_Color::DoClaim() {
    if (eng::ui::Label* label = text.Get()) label->color = collectedColor;
    if (TweenerBase* tween = claimTween.Get()) tween->Play();
    SetLook(Look::Collected);
}

void UI_WordHuntLetter_OnOffVfx::DoInit() {
    const std::string letter(1, Letter);
    if (eng::ui::Label* on = characterOn.Get()) {
        on->SetText(letter);
        on->gameObject()->SetActive(Claimed);
    }
    // The off letter stays visible under the on letter once claimed. Hiding it by alpha leaves its
    // object active.
    const bool offSeen = Claimed || displayWhenUnclaimed;
    if (eng::ui::Label* off = characterOff.Get()) {
        off->SetText(letter);
        off->color = off->color.WithAlpha(offSeen ? 1.0f : 0.0f);
    }
    // Off even for a slot already claimed, so the effect accompanies a fresh claim and not a
    // redraw.
    eng::Show(fillVFX, false);
    SetLook(Claimed ? Look::Collected : (displayWhenUnclaimed ? Look::Uncollected : Look::Hidden));
}

void UI_WordHuntLetter_OnOffVfx::DoClaim() {
    if (eng::ui::Label* on = characterOn.Get()) on->gameObject()->SetActive(true);
    eng::Show(fillVFX, true);
    SetLook(Look::Collected);
}

}  // namespace game

#pragma once

#include <string>

#include "eng/core/Object.h"
#include "eng/math/Color.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"

namespace game {

class TweenerBase;

/// One letter slot of the word panel. The panel sets the letter and whether it is claimed, then `Init` shows it;
/// `Claim` shows it collected. How a slot shows each state is its variant's.
class UI_WordHuntLetter : public eng::Component {
public:
    /// What a player sees of the slot.
    enum class Look { Hidden, Uncollected, Collected };

    /// Shows the slot as `Letter`, `Claimed` and `displayWhenUnclaimed` say.
    void Init();
    /// Shows the letter collected.
    void Claim();

    Look CurrentLook() const { return look_; }
    /// What a player reads on the slot: its letter, or "_" while it is hidden.
    std::string ShownText() const;

    bool displayWhenUnclaimed = false;
    char Letter = 0;
    bool Claimed = false;

protected:
    virtual void DoInit() = 0;
    virtual void DoClaim() = 0;
    /// Records the look the variant gave the slot (traced when it changes).
    void SetLook(Look look);

private:
    Look look_ = Look::Hidden;
    char tracedLetter_ = 0;
    bool traced_ = false;
};

/// A slot that is one label, coloured by its state: collected, shown unclaimed or hidden; a claim plays its tween.
class UI_WordHuntLetter_Color : public UI_WordHuntLetter {
public:
    eng::Handle<eng::ui::Label> text;
    eng::Handle<TweenerBase> claimTween;
    eng::Color uncollectedColor{0.55f, 0.55f, 0.55f, 1.0f};
    eng::Color collectedColor = eng::Color::White();
    eng::Color hiddenColor{1.0f, 1.0f, 1.0f, 0.0f};

protected:
    void DoInit() override;
    void DoClaim() override;
};

/// A slot of two labels: the "off" letter, seen when claimed or shown unclaimed, and the "on" letter with its fill
/// effect, shown once claimed.
class UI_WordHuntLetter_OnOffVfx : public UI_WordHuntLetter {
public:
    eng::Handle<eng::ui::Label> characterOff;
    eng::Handle<eng::ui::Label> characterOn;
    eng::Handle<eng::GameObject> fillVFX;

protected:
    void DoInit() override;
    void DoClaim() override;
};

}  // namespace game

/*
 * Drives one wall's multiplier label and the tint of its arrows. Arrows are added first, then the
 * text update colours label and arrows from gradients by the wall's place in the row, going
 * through HSV to brighten without shifting hue. The label's alpha is driven by a routine when
 * fading in and by a tween when fading out, so each fade stops the other before it starts.
 */
#include "game/gameplay/WallMulti.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Format.h"
#include "eng/core/Time.h"
#include "eng/scene/GameObject.h"
#include "eng/tween/Tweens.h"
#include "game/gameplay/BossEjectArrow.h"
#include "game/gameplay/WallProprieties.h"
#include "game/records/GameConfiguration.h"

namespace game {

namespace {

constexpr float kFadeSeconds = 0.5f;

struct Hsv {
    float h = 0, s = 0, v = 0;
};

// For (0.2, 0.4, 0.8) the range is 0.6, so s is 0.75, v is 0.8 and h is (4 - 0.333) / 6, about
// 0.611. Grey has no hue and returns with h and s at 0.
Hsv ToHsv(eng::Color c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    const float range = high - low;
    Hsv out{0, high > 0 ? range / high : 0.0f, high};
    if (range <= 0) return out;
    float h = 0;
    if (high == c.r)
        h = (c.g - c.b) / range;
    else if (high == c.g)
        h = 2 + (c.b - c.r) / range;
    else
        h = 4 + (c.r - c.g) / range;
    h /= 6;
    // Reds leaning to blue come out negative and wrap: (1, 0, 0.5) gives -0.083, stored as 0.917.
    out.h = h < 0 ? h + 1 : h;
    return out;
}

// Not limited to 1, so a value above it would stay bright; the callers limit the value first.
eng::Color FromHsv(Hsv c) {
    if (c.s <= 0) return {c.v, c.v, c.v, 1};
    const float sector = c.h * 6;
    // The modulo brings a hue of exactly 1, sector 6, back to sector 0, which is the same red.
    const int i = static_cast<int>(std::floor(sector)) % 6;
    const float f = sector - std::floor(sector);
    const float p = c.v * (1 - c.s), q = c.v * (1 - c.s * f), t = c.v * (1 - c.s * (1 - f));
    switch (i) {
        case 0:
            return {c.v, t, p, 1};
        case 1:
            return {q, c.v, p, 1};
        case 2:
            return {p, c.v, t, 1};
        case 3:
            return {p, q, c.v, 1};
        case 4:
            return {t, p, c.v, 1};
        default:
            return {c.v, p, q, 1};
    }
}

float PlaceInRow(int wallIndex, float maxWalls) {
    return maxWalls > 0 ? static_cast<float>(wallIndex) / maxWalls : 0.0f;
}

}  // namespace

void WallMulti::OnCreate() {
    if (!wallProperties) wallProperties = gameObject()->GetComponentInChildren<WallProprieties>(true);
}

void WallMulti::AddArrow(BossEjectArrow* arrow) { arrows.emplace_back(arrow); }

void WallMulti::UpdateText(float textNumber, int wallIndex, int /*totalWalls*/) {
    const GameConfiguration* config = GameConfiguration::Instance();
    const float maxWalls = config ? config->maxWalls : 0.0f;
    const float a = PlaceInRow(wallIndex, maxWalls);
    if (eng::ui::Label* label = wallText.Get()) {
        label->SetText("x" + eng::FormatFixed(textNumber, 1));
        // This replaces the alpha as well, with the gradient's own; a running fade writes its
        // alpha again on its next step.
        if (config) label->color = config->wallColorGradient.Evaluate(a);
    }
    if (!config) return;
    // The next wall's place. With 10 walls at most, wall 9 reaches 1.0, the end of the gradient.
    const float b = std::clamp(PlaceInRow(wallIndex + 1, maxWalls), 0.0f, 1.0f);
    const float count = static_cast<float>(arrows.size());
    for (size_t i = 0; i < arrows.size(); ++i) {
        BossEjectArrow* arrow = arrows[i].Get();
        if (!arrow) continue;
        // With four arrows f is 0, 0.25, 0.5 and 0.75. It stops short of 1 because that colour
        // belongs to the next wall's first arrow, so the tint runs on smoothly from wall to wall.
        const float f = std::clamp(static_cast<float>(i) / count, 0.0f, 1.0f);
        const eng::Color blend = eng::Color::Lerp(config->bossEjectArrowColorGradient.Evaluate(a),
                                                  config->bossEjectArrowColorGradient.Evaluate(b), f);
        const float brighten = eng::Mathf::Lerp(config->bossEjectArrowColorMultiplier.Evaluate(a),
                                                config->bossEjectArrowColorMultiplier.Evaluate(b), f);
        Hsv hsv = ToHsv(blend);
        hsv.v = std::clamp(hsv.v * brighten, 0.0f, 1.0f);
        // Only the tint is set here; alpha 0 keeps the arrow transparent.
        arrow->SetColor(FromHsv(hsv).WithAlpha(0));
    }
}

void WallMulti::SetAlpha(float alpha) {
    if (eng::ui::Label* label = wallText.Get()) label->color = label->color.WithAlpha(alpha);
}

void WallMulti::FadeIn() {
    // A fade-out of the wall's previous row must not fight this one.
    eng::Tweens::Kill(this);
    StopRoutine(fadeIn_);
    // An inactive wall starts no routine and its label keeps the alpha it has.
    fadeIn_ = isActiveAndEnabled() ? StartRoutine(FadeInRoutine()) : eng::RoutineHandle{};
}

eng::Coroutine WallMulti::FadeInRoutine() {
    // Hosted by the wall itself, so it ends with the wall (destroyed, or back in its pool).
    float elapsed = 0;
    for (;;) {
        const float t = std::min(elapsed / kFadeSeconds, 1.0f);
        // Written before the end test, so the last pass sets exactly 1. Halfway, after 0.25 s, the
        // ease-out already gives about 0.94.
        SetAlpha(eng::Easing::Evaluate(eng::Ease::OutQuart, t));
        if (t >= 1) co_return;
        co_yield eng::NextFrame{};
        elapsed += eng::Time::UnscaledDeltaTime();
    }
}

void WallMulti::FadeOut() {
    StopRoutine(fadeIn_);
    if (WallProprieties* pieces = wallProperties.Get()) pieces->PrepareForDestruction();
    // The tween holds a handle instead of a bare pointer, so a step that finds the wall gone does
    // nothing.
    eng::Handle<WallMulti> self(this);
    eng::Tweens::Value(1, 0, kFadeSeconds, [self](float alpha) {
        if (WallMulti* wall = self.Get()) wall->SetAlpha(alpha);
    }).SetTarget(this);
}

}  // namespace game

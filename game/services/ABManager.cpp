/*
 * Fills the game's snapshot of remote values: a macro walks the key table and copies each `PEXO`
 * value into its field, then fixed rules overwrite some of those fields. `ValuesApplied` is raised
 * after all the overrides, so its handlers read final values, and the language is settled last.
 */
#include "game/services/ABManager.h"

#include <array>

#include "eng/app/Application.h"
#include "eng/core/Time.h"
#include "eng/ui/Localization.h"
#include "game/services/PEXO.h"

namespace game {

namespace {

// The smoke indicator's colours by "SMOKE_INDICATOR_COLOR".
constexpr std::array<eng::Color, 4> kParticleColors{{
    {1.0f, 0.831f, 0.0f, 0.8f},
    {0.514f, 1.0f, 0.416f, 0.8f},
    {0.412f, 0.714f, 1.0f, 0.8f},
    {0.416f, 1.0f, 0.945f, 0.8f},
}};

}  // namespace

void ABManager::Init() {
    SetColorOfParticle();

// The row's `kind` is pasted onto the macro name to pick the copy; a `None` row expands to
// nothing, as it has no field here.
#define QUORL_AB_COPY(type, key, value, pexoProperty, kind, property, field) QUORL_AB_COPY_##kind(pexoProperty, field)
#define QUORL_AB_COPY_None(pexoProperty, field)
// The cast goes to the field's own type, so a `LongAsInt` value keeps 64 bits here and is narrowed
// only in its getter.
#define QUORL_AB_COPY_VALUE(pexoProperty, field) field = static_cast<decltype(field)>(PEXO::pexoProperty().Value());
#define QUORL_AB_COPY_Bool QUORL_AB_COPY_VALUE
#define QUORL_AB_COPY_Int QUORL_AB_COPY_VALUE
#define QUORL_AB_COPY_Long QUORL_AB_COPY_VALUE
#define QUORL_AB_COPY_Double QUORL_AB_COPY_VALUE
#define QUORL_AB_COPY_Float QUORL_AB_COPY_VALUE
#define QUORL_AB_COPY_LongAsInt QUORL_AB_COPY_VALUE
#define QUORL_AB_COPY_DoubleAsFloat QUORL_AB_COPY_VALUE
#define QUORL_AB_COPY_BoolAlwaysFalse QUORL_AB_COPY_VALUE
#define QUORL_AB_COPY_BoolSettable QUORL_AB_COPY_VALUE
#define QUORL_AB_COPY_DoubleSettable QUORL_AB_COPY_VALUE
    QUORL_PEXO_KEYS(QUORL_AB_COPY)
#undef QUORL_AB_COPY
#undef QUORL_AB_COPY_None
#undef QUORL_AB_COPY_VALUE
#undef QUORL_AB_COPY_Bool
#undef QUORL_AB_COPY_Int
#undef QUORL_AB_COPY_Long
#undef QUORL_AB_COPY_Double
#undef QUORL_AB_COPY_Float
#undef QUORL_AB_COPY_LongAsInt
#undef QUORL_AB_COPY_DoubleAsFloat
#undef QUORL_AB_COPY_BoolAlwaysFalse
#undef QUORL_AB_COPY_BoolSettable
#undef QUORL_AB_COPY_DoubleSettable

    // "CUSTOM_LEVELS" 2 and 3 stand for the first-level interstitial switch.
    if (customLevels == 2) isAfterFirstLevel = true;
    // Any other value leaves `isAfterFirstLevel` as it was copied above.
    if (customLevels == 3) isAfterFirstLevel = false;

    showItemShop = true;
    betterBossEjectSequence = true;
    betterEolSpeed = 1250;

    // This only switches off: in season the copied values stand, so an event that is off remotely
    // stays off.
    if (!(PEXO::AllowChristmasEvents() && IsChristmas())) {
        christmasUi = false;
        christmasSPecialLevelPanel = false;
        christmasMission = false;
    }

    // The before-rewards switch decides the placement, whatever the placement key itself holds.
    isPlacementAfterRewards = !cityBuilderInterstitialBeforeRewards;

    ValuesApplied.Invoke();

    // Off, the game speaks English whatever the device says; on, the service keeps the language it chose.
    if (!isLocalizationEnabled) eng::ui::Localization::SetCurrentLanguage("English");
}

void ABManager::SetColorOfParticle() {
    // Unsigned, so one comparison also rejects negatives: -1 becomes 4294967295, which is not
    // below 4.
    const auto index = static_cast<uint32_t>(PEXO::SmokeIndicatorColor().Value());
    if (index < kParticleColors.size()) particleColor = kParticleColors[index];
}

bool ABManager::IsChristmas() const {
    if (eng::Application::isEditor()) return true;
    return eng::Clock::Now().Date() < eng::DateTime::FromParts(2023, 1, 9);
}

}  // namespace game

#pragma once

#include <cstdint>

#include "eng/core/Event.h"
#include "eng/math/Color.h"
#include "game/services/PEXOKeys.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The game's snapshot of the remote values: copied from `PEXO` at start and at every menu entry, so a whole
/// level sees one stable set. Features read their switches here, never from the store.
class ABManager : public kit::SceneSingleton<ABManager> {
public:
    /// Copies every remote value and applies the derived rules.
    void Init();
    /// `ParticleColor` from "SMOKE_INDICATOR_COLOR"; a value outside 0 to 3 keeps the colour as it is.
    void SetColorOfParticle();
    /// The seasonal event runs: always in the editor, else while the local date is before 9 January 2023.
    bool IsChristmas() const;

    /// Raised by every `Init` once the values are copied, before the language is set: the screens pick the item
    /// shop in use.
    eng::Event<ABManager> ValuesApplied;

// The copied values, one field and one property per row of the key table that names an ABManager property.
#define QUORL_AB_FIELD(type, key, value, pexoProperty, kind, property, field) QUORL_AB_FIELD_##kind(field)
#define QUORL_AB_FIELD_None(field)
#define QUORL_AB_FIELD_Bool(field) bool field = false;
#define QUORL_AB_FIELD_Int(field) int32_t field = 0;
#define QUORL_AB_FIELD_Long(field) int64_t field = 0;
#define QUORL_AB_FIELD_Double(field) double field = 0;
#define QUORL_AB_FIELD_Float(field) float field = 0;
#define QUORL_AB_FIELD_LongAsInt(field) int64_t field = 0;
#define QUORL_AB_FIELD_DoubleAsFloat(field) double field = 0;
#define QUORL_AB_FIELD_BoolAlwaysFalse(field) bool field = false;
#define QUORL_AB_FIELD_BoolSettable(field) bool field = false;
#define QUORL_AB_FIELD_DoubleSettable(field) double field = 0;
    QUORL_PEXO_KEYS(QUORL_AB_FIELD)
#undef QUORL_AB_FIELD
#undef QUORL_AB_FIELD_None
#undef QUORL_AB_FIELD_Bool
#undef QUORL_AB_FIELD_Int
#undef QUORL_AB_FIELD_Long
#undef QUORL_AB_FIELD_Double
#undef QUORL_AB_FIELD_Float
#undef QUORL_AB_FIELD_LongAsInt
#undef QUORL_AB_FIELD_DoubleAsFloat
#undef QUORL_AB_FIELD_BoolAlwaysFalse
#undef QUORL_AB_FIELD_BoolSettable
#undef QUORL_AB_FIELD_DoubleSettable

#define QUORL_AB_GET(type, key, value, pexoProperty, kind, property, field) QUORL_AB_GET_##kind(property, field)
#define QUORL_AB_GET_None(property, field)
#define QUORL_AB_GET_Bool(property, field) \
    bool property() const { return field; }
#define QUORL_AB_GET_Int(property, field) \
    int32_t property() const { return field; }
#define QUORL_AB_GET_Long(property, field) \
    int64_t property() const { return field; }
#define QUORL_AB_GET_Double(property, field) \
    double property() const { return field; }
#define QUORL_AB_GET_Float(property, field) \
    float property() const { return field; }
#define QUORL_AB_GET_LongAsInt(property, field) \
    int32_t property() const { return static_cast<int32_t>(field); }
#define QUORL_AB_GET_DoubleAsFloat(property, field) \
    float property() const { return static_cast<float>(field); }
// The copy stays in its field; the switch itself is retired.
#define QUORL_AB_GET_BoolAlwaysFalse(property, field) \
    bool property() const { return false; }
#define QUORL_AB_GET_BoolSettable(property, field) \
    bool property() const { return field; }        \
    void Set##property(bool v) { field = v; }
#define QUORL_AB_GET_DoubleSettable(property, field) \
    double property() const { return field; }        \
    void Set##property(double v) { field = v; }
    QUORL_PEXO_KEYS(QUORL_AB_GET)
#undef QUORL_AB_GET
#undef QUORL_AB_GET_None
#undef QUORL_AB_GET_Bool
#undef QUORL_AB_GET_Int
#undef QUORL_AB_GET_Long
#undef QUORL_AB_GET_Double
#undef QUORL_AB_GET_Float
#undef QUORL_AB_GET_LongAsInt
#undef QUORL_AB_GET_DoubleAsFloat
#undef QUORL_AB_GET_BoolAlwaysFalse
#undef QUORL_AB_GET_BoolSettable
#undef QUORL_AB_GET_DoubleSettable

    // Derived values.
    eng::Color ParticleColor() const { return particleColor; }
    float BetterEolSpeed() const { return betterEolSpeed; }
    bool BetterBossEjectSequence() const { return betterBossEjectSequence; }
    bool ShowItemShop() const { return showItemShop; }

    /// The colour of the smoke indicator; designer-set until the first `Init`.
    eng::Color particleColor = eng::Color::White();
    float betterEolSpeed = 0;
    bool betterBossEjectSequence = false;
    bool showItemShop = false;
};

}  // namespace game

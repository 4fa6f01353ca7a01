/*
 * Reads the upgrade tuning from JSON and checks it before anything is priced from it. Load takes a
 * record and falls back to a default-constructed UpgradesTuning when none comes back. Each
 * section's ReadAsset reads its fields first and then range-checks the values it holds, gathering
 * every problem into one text, and an empty text means success.
 */
#include "game/records/UpgradesTuning.h"

#include <cmath>

#include "eng/core/Log.h"
#include "eng/scene/Facades.h"
#include "game/records/DesignerFields.h"
#include "game/records/DesignerFile.h"

namespace game {

namespace {

// Adds to `error` when `value` is not a finite number of at least `least` (above it when `strictly`).
void Check(std::string_view field, double value, double least, bool strictly, std::string& error) {
    // The finite test rejects NaN and infinities before the bound is compared. With least 0, a
    // value of 0 passes when not strict and fails when strict.
    const bool ok = std::isfinite(value) && (strictly ? value > least : value >= least);
    if (ok) return;
    if (!error.empty()) error += "; ";
    error += "field '" + std::string(field) + "' must be " + (strictly ? "above " : "at least ") +
             std::to_string(static_cast<int>(least));
}

// The multiplier must be above 0: on the curve of UpgradePriceTuning, 100 x 0 ^ 2 + 20 x 2 would
// leave only 40, while 1.15 gives 172.25.
void CheckPrice(const UpgradePriceTuning& price, std::string& error) {
    Check("baseUpgradeCost", price.baseUpgradeCost, 0, false, error);
    Check("upgradeMultiplier", price.upgradeMultiplier, 0, true, error);
    Check("linearPriceIncrementBylevel", price.linearPriceIncrementBylevel, 0, false, error);
}

void ReadPriceFields(DesignerFields& f, UpgradePriceTuning& price) {
    f.Read("baseUpgradeCost", price.baseUpgradeCost);
    f.Read("upgradeMultiplier", price.upgradeMultiplier);
    f.Read("linearPriceIncrementBylevel", price.linearPriceIncrementBylevel);
}

// True means failure here, so callers return false on it.
bool NotAnObject(const eng::Json& json, std::string& error) {
    if (json.is_object()) return false;
    error = "expected an object";
    return true;
}

}  // namespace

bool ReadAsset(const eng::Json& json, UpgradesTuning::Power& tuning, std::string& error) {
    if (NotAnObject(json, error)) return false;
    DesignerFields f(json);
    ReadPriceFields(f, tuning.price);
    f.Read("basePower", tuning.basePower);
    // Errors() is assigned before the checks because they append; assigned later, it would wipe
    // their messages.
    error = f.Errors();
    CheckPrice(tuning.price, error);
    Check("basePower", tuning.basePower, 0, false, error);
    return error.empty();
}

bool ReadAsset(const eng::Json& json, UpgradesTuning::Walls& tuning, std::string& error) {
    if (NotAnObject(json, error)) return false;
    DesignerFields f(json);
    ReadPriceFields(f, tuning.price);
    f.Read("baseWalls", tuning.baseWalls);
    error = f.Errors();
    CheckPrice(tuning.price, error);
    // A baseWalls of 0.5 fails with "field 'baseWalls' must be at least 1".
    Check("baseWalls", tuning.baseWalls, 1, false, error);
    return error.empty();
}

bool ReadAsset(const eng::Json& json, UpgradesTuning::PassiveGems& tuning, std::string& error) {
    if (NotAnObject(json, error)) return false;
    DesignerFields f(json);
    ReadPriceFields(f, tuning.price);
    f.Read("baseAmountPerHour", tuning.baseAmountPerHour);
    f.Read("amountMultiplier", tuning.amountMultiplier);
    error = f.Errors();
    CheckPrice(tuning.price, error);
    Check("baseAmountPerHour", tuning.baseAmountPerHour, 0, false, error);
    Check("amountMultiplier", tuning.amountMultiplier, 0, true, error);
    return error.empty();
}

bool ReadAsset(const eng::Json& json, UpgradesTuning& tuning, std::string& error) {
    if (NotAnObject(json, error)) return false;
    DesignerFields f(json);
    f.ReadRecord("power", tuning.power);
    f.ReadRecord("walls", tuning.walls);
    f.ReadRecord("passiveGems", tuning.passiveGems);
    error = f.Errors();
    // Nothing is appended after Errors(), so Ok() alone decides; the limits stay with the section
    // overloads.
    return f.Ok();
}

UpgradesTuning UpgradesTuning::Load(std::string_view path) {
    // Taken from its folder's records, which the game scene's load reads ahead.
    const auto tuning =
        TakeDesignerRecord<UpgradesTuning>(eng::Resources::Store(), path, "; the built-in upgrade tuning is used");
    return tuning ? *tuning : UpgradesTuning{};
}

}  // namespace game

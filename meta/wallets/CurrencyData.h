#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "eng/assets/Assets.h"
#include "eng/json/Json.h"
#include "sdk/core/ScriptableData.h"

namespace meta {

/// A currency of the meta packages (folder "MetaSystems/Currencies"): a designer asset whose data-bank integer
/// (`Key`) is the amount held. The record is read-only; the amount is the player's.
struct CurrencyData : sdk::IntScriptableData {
    /// The record's file name without extension, as messages and the trace name the currency.
    std::string name;
    /// The art of the currency's wallet and get-more controls.
    std::string icon;
    /// The object template (kit::TemplateRegistry) copied, through the icon pool, for each flying icon.
    std::string iconTemplate;
    /// Whether the wallet shows from the start.
    bool showWallet = false;
    /// The designer's amount, held while nothing is stored for the key.
    int32_t startAmount = 0;

    /// Makes `startAmount` the amount held while nothing is stored (a stored amount replaces it at registration).
    void ApplyDesignerValue() const;
    /// Adds a signed amount (held at the ends of the integer range) and traces the change (kind "wallet") with
    /// the entry point that made it; nothing for 0.
    void Add(int32_t amount, std::string_view operation) const;
};

/// Reads one currency record: "key" is required; "icon", "iconTemplate", "showWallet", "startAmount" optional.
bool ReadAsset(const eng::Json& json, CurrencyData& record, std::string& error);

/// Traces one change of a currency: kind "wallet" with the currency's name, the signed change, the balance after
/// it and the operation. Nothing while the world does not trace.
void TraceCurrencyChange(const CurrencyData& currency, int64_t change, int32_t balance, std::string_view operation);

}  // namespace meta

// Named after its file.
template <>
inline constexpr bool eng::kNamedByFile<meta::CurrencyData> = true;

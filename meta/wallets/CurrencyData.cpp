/*
 * Handles a currency's amount as a data-bank integer: reading the designer record, offering its
 * start amount as the initial value, and adding signed amounts. An addition reads the balance,
 * clamps the sum, writes it, then reads it back so that the trace reports what was really stored.
 */
#include "meta/wallets/CurrencyData.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "eng/trace/Trace.h"
#include "sdk/core/DataInitialisation.h"

namespace meta {

namespace {

class StartAmount : public sdk::DataInitialisation<int32_t> {
public:
    explicit StartAmount(int32_t amount) : amount_(amount) {}
    int32_t GetInitialValue() override { return amount_; }

private:
    int32_t amount_;
};

}  // namespace

void CurrencyData::ApplyDesignerValue() const {
    sdk::DataProvider<int32_t>::Current().SetInitialisation(Key, std::make_shared<StartAmount>(startAmount));
}

void CurrencyData::Add(int32_t amount, std::string_view operation) const {
    if (amount == 0) return;
    const int32_t before = Value();
    // Summed in 64 bits so it cannot overflow before the clamp: 2147483600 + 100 is held at
    // 2147483647, and the traced change is 47, not 100.
    const int64_t sum = static_cast<int64_t>(before) + amount;
    const auto after = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    SetValue(after);
    const int32_t balance = Value();  // a preprocessor may have kept another value
    // An addition that leaves the balance as it was, such as one made at the limit, is not traced.
    if (balance != before) TraceCurrencyChange(*this, static_cast<int64_t>(balance) - before, balance, operation);
}

void TraceCurrencyChange(const CurrencyData& currency, int64_t change, int32_t balance, std::string_view operation) {
    if (!eng::Trace::Enabled()) return;
    eng::Trace::Emit("wallet",
                     {{"currency", currency.name}, {"change", change}, {"balance", balance}, {"operation", operation}});
}

bool ReadAsset(const eng::Json& json, CurrencyData& record, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    // Stops at the first field that fails; fields read before it stay written in the record.
    if (!eng::ReadRequiredField(json, "key", record.Key, error) || !eng::ReadField(json, "icon", record.icon, error) ||
        !eng::ReadField(json, "iconTemplate", record.iconTemplate, error) ||
        !eng::ReadField(json, "showWallet", record.showWallet, error) ||
        !eng::ReadField(json, "startAmount", record.startAmount, error))
        return false;
    // The key may be present yet empty, which the required-field read alone is not relied on to
    // refuse.
    if (record.Key.empty()) {
        error = "field 'key': a currency needs a data key";
        return false;
    }
    return true;
}

}  // namespace meta

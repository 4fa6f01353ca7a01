/*
 * Turns terms into text in the current language and writes the result into labels. `ReadAsset`
 * fills a `TermTable` from a JSON object, and the tables already loaded are kept by language in a
 * service of the current world. A `Localize` component looks its term up in the current table,
 * fills the `{name}` slots from its own parameters and sets the `Label` on the same object. A new
 * term, parameter value or language runs `OnLocalize` again, and a failed lookup leaves the label
 * as it was.
 */
#include "eng/ui/Localization.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "eng/World.h"
#include "eng/scene/Facades.h"
#include "eng/ui/Widgets.h"

namespace eng::ui {

// Stops at the first value that is not a string. Terms read before it are already in `table` by
// then, so only a true return means the table is complete.
bool ReadAsset(const nlohmann::ordered_json& json, TermTable& table, std::string& error) {
    if (!json.is_object()) {
        error = "a term table is an object of term to text";
        return false;
    }
    for (const auto& [term, text] : json.items()) {
        if (!text.is_string()) {
            error = "the term \"" + term + "\" has no text";
            return false;
        }
        table.terms.emplace(term, text.get<std::string>());
    }
    return true;
}

namespace {

struct LocalizationState {
    std::string language;
    // Every language chosen so far, a broken or missing one as an empty table, so no file is read twice.
    std::map<std::string, std::shared_ptr<const TermTable>, std::less<>> tables;
    // Points at a table owned by `tables`, whose entries are not removed here. Null means that no
    // language has been set up yet, which `State` checks.
    const TermTable* current = nullptr;
};

// The reference stays valid while the map grows, because the table sits behind a shared pointer. A
// language "de" is loaded from "Localization/de".
const TermTable& TableOf(LocalizationState& state, std::string_view language) {
    auto it = state.tables.find(language);
    if (it == state.tables.end()) {
        std::shared_ptr<const TermTable> table =
            Resources::Store().Load<TermTable>("Localization/" + std::string(language));
        if (!table) table = std::make_shared<TermTable>();
        it = state.tables.emplace(std::string(language), std::move(table)).first;
    }
    return *it->second;
}

// The first use in a world selects the device language. It calls `TableOf` directly, since
// `SetCurrentLanguage` starts by calling `State` and would recurse.
LocalizationState& State() {
    LocalizationState& state = World::Current().Service<LocalizationState>();
    if (!state.current) {
        state.language = std::string(Localization::kDeviceLanguage);
        state.current = &TableOf(state, state.language);
    }
    return state;
}

}  // namespace

const std::string& Localization::CurrentLanguage() { return State().language; }

// Language and table are both switched before the labels are walked, because each `OnLocalize`
// reads its text back through `State`.
void Localization::SetCurrentLanguage(std::string_view language) {
    LocalizationState& state = State();
    if (state.language == language) return;
    state.language = std::string(language);
    state.current = &TableOf(state, language);
    // A language change is rare (start-up, a menu entry), so walking the labels of this one type is fine.
    for (Localize* label : Objects::FindAll<Localize>(true)) label->OnLocalize();
}

// `out` is written only when the term is found.
bool Localization::TryGetTranslation(std::string_view term, std::string& out) {
    const TermTable& table = *State().current;
    const auto it = table.terms.find(term);
    if (it == table.terms.end()) return false;
    out = it->second;
    return true;
}

// Parameters set for the earlier term are kept and also fill the new one.
void Localize::SetTerm(std::string term) {
    if (term == term_) return;
    term_ = std::move(term);
    OnLocalize();
}

void Localize::SetParameterValue(std::string_view name, std::string value) {
    for (auto& [key, current] : parameters_)
        if (key == name) {
            if (current == value) return;
            current = std::move(value);
            OnLocalize();
            return;
        }
    parameters_.emplace_back(std::string(name), std::move(value));
    OnLocalize();
}

// The pointer leads into `parameters_`, so do not keep it across a `SetParameterValue` call, which
// may add an entry.
const std::string* Localize::ParameterValue(std::string_view name) const {
    for (const auto& [key, value] : parameters_)
        if (key == name) return &value;
    return nullptr;
}

// With "Level {n} of {max}" and only n = 3 set, this returns false at `{max}`; once max = 10 is
// set, the label reads "Level 3 of 10". True means the text was complete, even if the object has
// no `Label`.
bool Localize::OnLocalize() {
    std::string text;
    if (term_.empty() || !Localization::TryGetTranslation(term_, text)) return false;
    // A text with a slot whose parameter is not set yet is not shown half filled: the label keeps its text until
    // code has set every parameter the term names.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open + 1);
        // An opening brace that is never closed counts as plain text and ends the check.
        if (close == std::string::npos) break;
        if (!ParameterValue(std::string_view(text).substr(open + 1, close - open - 1))) return false;
    }
    // After each replacement the search goes on behind the inserted value, so a value that
    // contains its own slot cannot loop forever.
    for (const auto& [name, value] : parameters_) {
        const std::string slot = "{" + name + "}";
        for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size()))
            text.replace(at, slot.size(), value);
    }
    if (Label* label = gameObject()->GetComponent<Label>()) label->SetText(std::move(text));
    return true;
}

}  // namespace eng::ui

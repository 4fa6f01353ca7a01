#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "eng/scene/Component.h"

namespace eng::ui {

/// One language's terms: term -> text, where "{NAME}" marks the slot of the named parameter NAME. Designer
/// data, read once from "Localization/<language>.json" (a flat object of strings).
struct TermTable {
    // Looked up by view, so a lookup makes no string of its own.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> terms;
};

/// The localization service of the current world: the current language and its term table. A language's table
/// is read when the language is first chosen and kept read-only; a missing or broken file is logged by the
/// asset store and leaves that language with no terms, so every label keeps the text its code gave it.
class Localization {
public:
    /// The language the device reports; the service starts in it.
    static constexpr std::string_view kDeviceLanguage = "English";

    /// The language terms are looked up in.
    static const std::string& CurrentLanguage();
    /// Switches the language; on a change, every localized label is written again in the new one.
    static void SetCurrentLanguage(std::string_view language);
    /// The text of `term` in the current language, parameter slots left as they are; false ("no translation")
    /// when the table lacks the term, and `out` is then untouched.
    static bool TryGetTranslation(std::string_view term, std::string& out);
};

/// A label's translation: its term and named parameters. Whenever the term, a parameter or the language changes
/// it writes the term's text, each "{NAME}" replaced by the parameter's value, into the `Label` beside it. A term
/// with no translation, or whose text names a parameter not set yet, leaves the label's text as code set it.
/// Nothing happens in frames.
class Localize : public Component {
public:
    const std::string& term() const { return term_; }
    /// Sets the term and writes the label when it changed.
    void SetTerm(std::string term);
    /// Sets a named parameter and writes the label when its value changed.
    void SetParameterValue(std::string_view name, std::string value);
    /// The parameter's value; nullptr when it was never set.
    const std::string* ParameterValue(std::string_view name) const;
    /// Writes the label from the term and parameters; false when no term is set, the term has no translation or
    /// one of its parameters is not set, and the label is then left as it is.
    bool OnLocalize();

private:
    std::string term_;
    std::vector<std::pair<std::string, std::string>> parameters_;
};

}  // namespace eng::ui

/*
 * Fills a panel from the saved level and the popup's config, and carries edits back. OnCreate
 * shows the values and then listens to the two toggles; OnDestroy takes those listeners off. Edits
 * of settings go through Fixed, which finds the popup's config anew each time and drops the edit
 * when it is of another type, while the level goes straight to the preferences.
 */
#include "meta/forceinternet/ForceInternetPopupExample.h"

#include <charconv>
#include <optional>
#include <string>

#include "eng/prefs/Prefs.h"

namespace meta {

namespace {

// Accepts a text only if from_chars consumes all of it: "12" and "-3" pass, while "12a", " 12",
// "+5", an empty text and a number too large for int give nullopt.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

void SetText(const eng::Handle<eng::ui::Label>& field, int value) {
    if (eng::ui::Label* label = field.Get()) label->SetText(std::to_string(value));
}

}  // namespace

ForceInternetPopupCheckMode ForceInternetPopupExample::ModeOfEntry(int entry) {
    if (entry <= 0 || entry > 3) return ForceInternetPopupCheckMode::None;
    // Entries 1, 2 and 3 become the bits 1, 2 and 4, matching Once, Timer and Level.
    return static_cast<ForceInternetPopupCheckMode>(1 << (entry - 1));
}

int ForceInternetPopupExample::EntryOfMode(ForceInternetPopupCheckMode mode) {
    // Starts at 1 because None has no bits and would match every mode. Timer with Level is 6:
    // entry 1 fails, entry 2 matches and is returned.
    for (int entry = 1; entry <= 3; ++entry)
        if (HasFlag(mode, ModeOfEntry(entry))) return entry;
    return 0;
}

void ForceInternetPopupExample::OnCreate() {
    if (eng::GameObject* lost = connectionLostToggle.Get()) lost->SetActive(false);
    Show();
    if (eng::ui::Toggle* t = enabledToggle.Get())
        t->onValueChanged.Add<&ForceInternetPopupExample::OnEnabledChanged>(this);
    if (eng::ui::Toggle* t = stopGameplayToggle.Get())
        t->onValueChanged.Add<&ForceInternetPopupExample::OnStopGameplayChanged>(this);
}

void ForceInternetPopupExample::OnDestroy() {
    if (eng::ui::Toggle* t = enabledToggle.Get())
        t->onValueChanged.Remove<&ForceInternetPopupExample::OnEnabledChanged>(this);
    if (eng::ui::Toggle* t = stopGameplayToggle.Get())
        t->onValueChanged.Remove<&ForceInternetPopupExample::OnStopGameplayChanged>(this);
}

void ForceInternetPopupExample::Show() {
    SetText(currentLevelField, eng::Prefs::GetInt(kCurrentLevelKey, 1));
    const UIForceInternetPopup* shown = popup.Get();
    const IForceInternetPopupConfig* config = shown ? shown->config.get() : nullptr;
    // The level above does not depend on the popup, so it is shown even when there is no config to
    // read.
    if (!config) return;
    // Set without notifying, so that showing a value does not count as an edit.
    if (eng::ui::Toggle* t = enabledToggle.Get()) t->SetIsOnWithoutNotify(config->Enabled());
    if (eng::ui::Toggle* t = stopGameplayToggle.Get()) t->SetIsOnWithoutNotify(config->StopGameplay());
    SetText(startAtLevelField, config->StartAtLevel());
    SetText(checkTimerField, config->CheckTimer());
    SetText(levelsIntervalField, config->LevelsInterval());
    checkModeEntry_ = EntryOfMode(config->CheckMode());
}

DefaultForceInternetPopupConfig* ForceInternetPopupExample::Fixed() const {
    const UIForceInternetPopup* shown = popup.Get();
    // The cast gives null for a config of another class as well as for a missing one, so callers
    // need a single check.
    return shown ? dynamic_cast<DefaultForceInternetPopupConfig*>(shown->config.get()) : nullptr;
}

void ForceInternetPopupExample::OnCurrentLevelChanged(std::string_view text) {
    if (const std::optional<int> level = WholeNumber(text)) eng::Prefs::SetInt(kCurrentLevelKey, *level);
}

void ForceInternetPopupExample::OnEnabledChanged(bool on) {
    if (DefaultForceInternetPopupConfig* fixed = Fixed()) fixed->enabled = on;
}

void ForceInternetPopupExample::OnStartAtLevelChanged(std::string_view text) {
    if (DefaultForceInternetPopupConfig* fixed = Fixed())
        if (const std::optional<int> level = WholeNumber(text)) fixed->startAtLevel = *level;
}

void ForceInternetPopupExample::OnCheckModeChanged(int entry) {
    // The selection is remembered even if no fixed config takes it. Where one does, the entry
    // replaces the whole set of flags, so a combination such as Timer with Level shrinks to the
    // one picked.
    checkModeEntry_ = entry;
    if (DefaultForceInternetPopupConfig* fixed = Fixed()) fixed->checkMode = ModeOfEntry(entry);
}

void ForceInternetPopupExample::OnStopGameplayChanged(bool on) {
    if (DefaultForceInternetPopupConfig* fixed = Fixed()) fixed->stopGameplay = on;
}

void ForceInternetPopupExample::OnCheckTimerChanged(std::string_view text) {
    if (DefaultForceInternetPopupConfig* fixed = Fixed())
        if (const std::optional<int> seconds = WholeNumber(text)) fixed->checkTimer = *seconds;
}

void ForceInternetPopupExample::OnLevelsIntervalChanged(std::string_view text) {
    if (DefaultForceInternetPopupConfig* fixed = Fixed())
        if (const std::optional<int> levels = WholeNumber(text)) fixed->levelsInterval = *levels;
}

}  // namespace meta

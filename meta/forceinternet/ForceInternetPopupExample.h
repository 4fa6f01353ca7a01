#pragma once

#include <string_view>

#include "eng/scene/Component.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/Widgets.h"
#include "meta/forceinternet/ForceInternetPopupCheckMode.h"
#include "meta/forceinternet/UIForceInternetPopup.h"

namespace meta {

/// A developer panel for trying the force-internet popup: the saved level and the popup's settings in fields,
/// toggles and a drop-down. The saved level is written back as it changes; the settings are written into the
/// popup's config only when it holds fixed values (remote values are the live-ops' to change).
class ForceInternetPopupExample : public eng::Component {
public:
    static constexpr std::string_view kCurrentLevelKey = "CurrentLevel";

    /// The drop-down's entries: None, then Once, Timer, Level.
    static ForceInternetPopupCheckMode ModeOfEntry(int entry);
    /// The entry that shows `mode`: its lowest flag's, or None's.
    static int EntryOfMode(ForceInternetPopupCheckMode mode);

    // The controls' changes. A text that is not a whole number changes nothing.
    void OnCurrentLevelChanged(std::string_view text);
    void OnEnabledChanged(bool on);
    void OnStartAtLevelChanged(std::string_view text);
    void OnCheckModeChanged(int entry);
    void OnStopGameplayChanged(bool on);
    void OnCheckTimerChanged(std::string_view text);
    void OnLevelsIntervalChanged(std::string_view text);

    /// The drop-down's selected entry.
    int CheckModeEntry() const { return checkModeEntry_; }

    // Designer-wired.
    eng::Handle<UIForceInternetPopup> popup;
    eng::Handle<eng::ui::Label> currentLevelField;
    eng::Handle<eng::ui::Label> startAtLevelField;
    eng::Handle<eng::ui::Label> checkTimerField;
    eng::Handle<eng::ui::Label> levelsIntervalField;
    eng::Handle<eng::ui::Toggle> enabledToggle;
    eng::Handle<eng::ui::Toggle> stopGameplayToggle;
    /// Fakes a lost connection inside the editing tool only: this program hides it.
    eng::Handle<eng::GameObject> connectionLostToggle;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // The popup's config when it holds fixed values, else none.
    DefaultForceInternetPopupConfig* Fixed() const;
    void Show();

    int checkModeEntry_ = 0;
};

}  // namespace meta

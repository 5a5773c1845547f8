#pragma once
// OK of Edit > Preferences: the edited copy replaces the environment's preferences, and what
// depends on them follows: the autosave timer, the undo levels of the project and of the open
// script editors, the script editor preferences, the preference files folder, the date from
// which the update check counts, and the preferences file itself. The frame re-applies its
// themes afterwards.
#include <functional>
#include <optional>

class CDesignDoc;
class CPreferences;

class CPreferencesApply {
public:
    // Replaces the autosave timer: minutes, or 0 to stop it.
    using SetAutosaveTimer = std::function<void(int minutes)>;

    static void Apply(CDesignDoc& doc, const CPreferences& edited, const SetAutosaveTimer& setAutosaveTimer);

    // What becomes of the autosave timer: 0 (stop) when autosave is now off; the new interval when
    // it was off before or the interval changed; nothing otherwise.
    static std::optional<int> AutosaveTimerChange(bool wasEnabled, int oldInterval, bool isEnabled,
                                                  int newInterval);
};

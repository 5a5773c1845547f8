#pragma once
// When the environment looks for a newer version of itself: every so many days (the
// preferences' "UpdateEnabled", "Frequency" and "JulianLastUpdateDate"), checked once per start.
#include <cstdint>
#include <functional>

class CPreferences;

class CUpdateCheckScheduler {
public:
    // Takes enabled, interval and last check day from the preferences (reloaded first); mode
    // 0 (by days), interval in starts 10, start counter 0.
    int LoadSettings(CPreferences& prefs);
    // Writes enabled, interval, silent and last check day back and saves the preferences.
    int SaveSettings(CPreferences& prefs);

    // Loads the settings, counts the start and, when the check is due on day today (a Julian
    // day number), stamps today and runs check; saves the settings in every case. True when
    // check ran.
    bool RunIfDue(CPreferences& prefs, uint32_t today, const std::function<void()>& check);
    // Due in mode 0 when today - last check day, as an unsigned 32-bit difference, is not below
    // the interval (a last check day after today is due); in mode 1 when the counter reached
    // the interval in starts.
    bool IsDue(uint32_t today) const;

    bool m_bEnabled = true;
    int m_nMode = 0;
    int m_nIntervalDays = 10;
    bool m_bSilent = false;
    int m_nIntervalStarts = 10;
    uint32_t m_nLastCheckDay = 0;
    int m_nStartCounter = 0;
};

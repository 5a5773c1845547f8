/*
 * Carries the update settings between the preferences and its own fields and decides from them
 * whether a check is due. RunIfDue is the whole round: load, count the start, decide, stamp, save,
 * then check.
 */
#include "shell/update_check_scheduler.h"

#include "foundation/preferences.h"

int CUpdateCheckScheduler::LoadSettings(CPreferences& prefs)
{
    prefs.Load();
    m_bEnabled = prefs.m_bUpdateEnabled != 0;
    m_nIntervalDays = prefs.m_nUpdateFrequency;
    m_bSilent = prefs.m_bUpdateHideInterface != 0;
    m_nLastCheckDay = prefs.m_nJulianLastUpdateDate;
    m_nMode = 0;
    m_nIntervalStarts = 10;
    m_nStartCounter = 0;
    return 1;
}

int CUpdateCheckScheduler::SaveSettings(CPreferences& prefs)
{
    prefs.m_bUpdateEnabled = m_bEnabled ? 1 : 0;
    prefs.m_nUpdateFrequency = m_nIntervalDays;
    prefs.m_bUpdateHideInterface = m_bSilent ? 1 : 0;
    prefs.m_nJulianLastUpdateDate = m_nLastCheckDay;
    prefs.Save();
    return 1;
}

bool CUpdateCheckScheduler::IsDue(uint32_t today) const
{
    if (!m_bEnabled)
        return false;
    // With a last check on day 100 and an interval of 10, day 109 waits and day 110 is due.
    if (m_nMode == 0)
        return today - m_nLastCheckDay >= static_cast<uint32_t>(m_nIntervalDays);
    if (m_nMode == 1)
        return m_nStartCounter >= m_nIntervalStarts;
    return false;
}

bool CUpdateCheckScheduler::RunIfDue(CPreferences& prefs, uint32_t today,
                                     const std::function<void()>& check)
{
    LoadSettings(prefs);
    ++m_nStartCounter;
    const bool due = IsDue(today);
    if (due) {
        m_nStartCounter = 0;
        m_nLastCheckDay = today;
    }
    // Saving comes before the check, so today's stamp is already stored even if the check throws.
    SaveSettings(prefs);
    if (due)
        check();
    return due;
}

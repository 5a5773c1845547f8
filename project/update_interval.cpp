/*
 * Stores the minimum time between two updates and decides whether an update may run now.
 * IsUpdateAllowed compares the clock with the last time in the registry store it is given, and an
 * approval writes the new time at once. Asking therefore has an effect: with the check on and a
 * minimum set, a second call right after an approved one is normally refused.
 */
#include "project/update_interval.h"

#include "foundation/archive.h"
#include "foundation/clock.h"
#include "foundation/notifier.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "project/record_values.h"

#include <chrono>
#include <iterator>
#include <cstdio>

RV_IMPLEMENT_SERIAL(CUpdateInterval)

namespace {

constexpr uint32_t kUpdateIntervalVersion = 1;
constexpr const char* kUpdateIntervalElement = "UpdateInterval";
constexpr const char* kTimeValue = "UI";

int64_t NowSeconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(Clock().Now().time_since_epoch()).count();
}

void ShowTooSoon(int64_t elapsed)
{
    // Splits the time already elapsed, not the time left. For 93784 seconds: 1 day, 26 - 24 = 2
    // hours, 1563 - 1560 = 3 minutes; the remaining 4 seconds are dropped.
    int64_t days = elapsed / 86400;
    int64_t hours = elapsed / 3600 - 24 * days;
    int64_t minutes = elapsed / 60 - 60 * (elapsed / 3600);
    char text[200];
    std::snprintf(text, sizeof text,
                  "Sorry not enough time has elapsed since your previous update:\r\n"
                  "Days: %02lld, Hours: %02lld, Minutes: %02lld",
                  static_cast<long long>(days), static_cast<long long>(hours),
                  static_cast<long long>(minutes));
    NotifyNotice(text);
}

} // namespace

void CUpdateInterval::Reset()
{
    *this = CUpdateInterval();
}

void CUpdateInterval::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kUpdateIntervalVersion << m_bEnableIntervalCheck << m_nMainKey << m_strSubKey
           << m_nDays << m_nHours << m_nMinutes;
        return;
    }
    // The version is read to keep the position right and is not examined.
    uint32_t version = 0;
    ar >> version >> m_bEnableIntervalCheck >> m_nMainKey >> m_strSubKey >> m_nDays >> m_nHours
       >> m_nMinutes;
}

bool CUpdateInterval::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement(kUpdateIntervalElement, nullptr, false, true))
        return false;
    doc.IntoElement();
    XMLWriteUInt(doc, "EnableIntervalCheck", m_bEnableIntervalCheck);
    XMLWriteInt(doc, "MainKey", m_nMainKey);
    XMLWriteString(doc, "SubKey", m_strSubKey);
    XMLWriteInt(doc, "Days", m_nDays);
    XMLWriteInt(doc, "Hours", m_nHours);
    XMLWriteInt(doc, "Minutes", m_nMinutes);
    doc.OutOfElement();
    return true;
}

bool CUpdateInterval::LoadXML(CXmlDocument& doc)
{
    if (!XMLFindFirstChild(doc, kUpdateIntervalElement))
        return false;
    doc.IntoElement();
    XMLReadUInt(doc, "EnableIntervalCheck", m_bEnableIntervalCheck);
    XMLReadInt(doc, "MainKey", m_nMainKey);
    XMLReadString(doc, "SubKey", m_strSubKey);
    XMLReadInt(doc, "Days", m_nDays);
    XMLReadInt(doc, "Hours", m_nHours);
    XMLReadInt(doc, "Minutes", m_nMinutes);
    doc.OutOfElement();
    return true;
}

std::string CUpdateInterval::GetMainKeyName() const
{
    static const char* const names[] = {"ClassesRoot",   "CurrentUser",     "LocalMachine", "Users",
                                        "CurrentConfig", "PerformanceData", "DynData"};
    // The key number is loaded unchecked, so both ends are tested before it indexes the table; 7
    // is the first number past the end. The table's order is the numbering itself.
    if (m_nMainKey < 0 || m_nMainKey >= static_cast<int32_t>(std::size(names)))
        return "NoName";
    return names[m_nMainKey];
}

// The minimum is the sum of its parts: a zero part does not waive the others. A stored time in
// the future gives a negative elapsed time and so counts as too soon.
bool CUpdateInterval::IsUpdateAllowed(IRegistryDWordStore& registry) const
{
    // With the check off the registry is neither read nor written, so such updates leave no time
    // behind for a later check.
    if (!m_bEnableIntervalCheck)
        return true;
    int64_t now = NowSeconds();
    uint32_t last = 0;
    // When no time can be read, the update is allowed and the write below starts the first
    // interval.
    if (registry.ReadDWord(m_nMainKey, m_strSubKey, kTimeValue, last)) {
        int64_t elapsed = now - static_cast<int64_t>(last);
        // Widened to 64 bits before multiplying, since 30000 days already exceed 32 signed bits in
        // seconds. With 1 day, 2 hours and 30 minutes the minimum is 95400: 95399 elapsed seconds
        // are refused, 95400 allowed.
        int64_t minimum = int64_t{m_nDays} * 86400 + int64_t{m_nHours} * 3600 +
                          int64_t{m_nMinutes} * 60;
        // Without the test for a positive minimum, a stored time in the future would refuse
        // updates even with all three parts zero.
        if (minimum > 0 && elapsed < minimum) {
            ShowTooSoon(elapsed);
            return false;
        }
    }
    // Records the moment of approval, not the end of the update.
    registry.WriteDWord(m_nMainKey, m_strSubKey, kTimeValue, static_cast<uint32_t>(now));
    return true;
}

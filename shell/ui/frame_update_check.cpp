/*
 * Asks for a newer version in a background job and tells the answer in message boxes. Run starts
 * the check at once or leaves it to the scheduler's day rule, Start hands the job what it needs,
 * and the job's end callback passes the results to OnDone. The onDemand flag goes along the whole
 * way and decides which outcomes are spoken.
 */
#include "shell/ui/frame_update_check.h"

#include "foundation/notifier.h"
#include "foundation/preferences.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "shell/update_check_scheduler.h"
#include "shell/update_version_check.h"

#include <memory>
#include <wx/msgdlg.h>
#include <wx/utils.h>

CFrameUpdateCheck::CFrameUpdateCheck(wxWindow& parent, CDesignDoc& doc) : m_Parent(parent), m_Doc(doc) {}

CFrameUpdateCheck::~CFrameUpdateCheck()
{
    // The stop is asked for before the wait, which would otherwise last until the check ended by
    // itself.
    m_Job.RequestStop();
    m_Job.Wait();
}

void CFrameUpdateCheck::Run(bool onDemand)
{
    // A request made while a check runs is dropped, not queued; the running check keeps the
    // onDemand value it started with.
    if (m_bRunning)
        return;
    if (onDemand) {
        Start(true);
        return;
    }
    CUpdateCheckScheduler scheduler;
    scheduler.RunIfDue(m_Doc.Environment().Preferences(), GetJulianDayToday(), [this] { Start(false); });
}

void CFrameUpdateCheck::Start(bool onDemand)
{
    const std::string url = CUpdateVersionCheck::ConfiguredAddress();
    if (url.empty()) {
        // Nothing failed: the check has nowhere to ask, and the author learns where to set it.
        if (onDemand)
            NotifyNotice("No update address is set (AppData.ini, section Updates, key CheckURL).");
        return;
    }
    m_bRunning = true;
    const std::string version = m_Doc.Environment().Folders().m_strProgramVersion;
    // Written by the check before its end is posted, read once the end has arrived.
    auto answer = std::make_shared<CUpdateAnswer>();
    auto error = std::make_shared<std::string>();
    // The check itself captures copies and shared pointers but not this object; only the end
    // callback touches the members.
    m_Job.Start(
        [url, version, answer, error](const CancelFlag& cancel, const CBackgroundJob::LogSink&) {
            return static_cast<int>(CUpdateVersionCheck::Check(url, version, answer.get(), error.get(), &cancel));
        },
        {},
        [this, answer, error, onDemand](int result) {
            // Cleared before OnDone, so IsRunning already answers false while a message box there
            // waits for the user.
            m_bRunning = false;
            OnDone(result, answer->m_strVersion, answer->m_strPage, *error, onDemand);
        });
}

void CFrameUpdateCheck::OnDone(int result, const std::string& version, const std::string& page,
                               const std::string& error, bool onDemand)
{
    switch (static_cast<EUpdateCheckResult>(result)) {
    case EUpdateCheckResult::kNewer:
        // The question names the page that Yes opens.
        if (wxMessageBox("Ravolin " + AnsiToWx(version) + " is available. Open its page now?\n\n" + AnsiToWx(page),
                         "Check for Update", wxYES_NO | wxICON_INFORMATION, &m_Parent) == wxYES)
            wxLaunchDefaultBrowser(AnsiToWx(page));
        break;
    case EUpdateCheckResult::kSame:
        if (onDemand)
            wxMessageBox("You have the latest version of Ravolin.", "Check for Update", wxOK | wxICON_INFORMATION,
                         &m_Parent);
        break;
    // Takes each result other than newer and same, so a new enum value would be reported as an
    // error until it has its own case.
    default:
        // A scheduled check that failed stays quiet; only one asked for says why.
        if (onDemand)
            wxMessageBox(AnsiToWx(error), "Update Error", wxOK | wxICON_EXCLAMATION, &m_Parent);
        break;
    }
}

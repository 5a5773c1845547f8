#pragma once
// The "Upload Test" dialog: when first shown it tests one upload location on a worker thread and
// shows each step, a progress line and the total time in its log. Cancel, Escape and the close
// box only ask the test to stop; OK closes the dialog once the test has ended. The test works on
// copies made before it starts (the location, and the given project's build constants and short
// file name), never on the project itself.
//
// A new SFTP host key is shown to the author (host, key type, both fingerprints); the key is
// trusted, and kept for later builds, only when the author answers Yes.
#include "project/upload_location.h"
#include "foundation/ui/window_job.h"

#include <wx/dialog.h>

class CDesignDoc;
class CLogEdit;
struct SHostKey;
class wxButton;

class CUploadTestDlg : public wxDialog {
public:
    // doc: the project whose constants and short file name the test uses; null for none.
    CUploadTestDlg(wxWindow* parent, const CDesignDoc* doc, const CUploadLocation& location);

    bool IsTestRunning() const { return m_bRunning; }
    bool HasTestEnded() const { return m_bEnded; }
    CLogEdit* GetLog() const { return m_pLog; }
    wxButton* GetOkButton() const { return m_pOk; }
    wxButton* GetCancelButton() const { return m_pCancel; }
    // What Cancel, Escape and the close box do while the test runs.
    void RequestCancel();

    // The host-key question; public for the tests.
    static std::string HostKeyQuestion(const SHostKey& key);

private:
    void StartTest();
    void OnReport(const std::string* text, uint32_t percent);
    void OnEnd();

    const CDesignDoc* m_pDoc;
    CUploadLocation m_Location;
    CLogEdit* m_pLog = nullptr;
    wxButton* m_pOk = nullptr;
    wxButton* m_pCancel = nullptr;
    bool m_bStarted = false;
    bool m_bRunning = false;
    bool m_bEnded = false;
    bool m_bFirstProgress = true;
    CWindowJob m_Job;  // last: its thread ends before the controls go
};

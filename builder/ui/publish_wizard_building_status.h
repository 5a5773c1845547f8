#pragma once
// The publish wizard's last page: it runs the build of the wizard's build settings on a worker as
// soon as it is shown, with the build's log and a progress bar, while the main frame keeps its
// windows off the document. Cancel asks before it stops the build; afterwards the page says how
// the build ended, lists its errors and warnings, and Finish can open the output folder and the
// publish report.
#include "builder/ui/gauge_build_progress_bar.h"
#include "builder/ui/rv_publish_property_page.h"
#include "foundation/ui/window_job.h"

#include <memory>

class CDesignDoc;
class CLogEdit;
class IFrameJobs;
class wxCheckBox;
class wxGauge;
class wxStaticText;

class CPublishWizardBuildingStatus : public CRVPublishPropertyPage {
public:
    // jobs: the frame's, told of the build the page runs and opening what it wrote; they outlive
    // the page.
    CPublishWizardBuildingStatus(wxWizard* parent, CDesignDoc& doc, IFrameJobs& jobs);
    ~CPublishWizardBuildingStatus() override;

    // Only Cancel is usable until the build has ended; the build starts once the page is shown.
    void OnSetActive() override;
    void StartBuild();
    bool IsBuilding() const { return m_Job.IsStarted(); }
    bool HasBuilt() const { return m_bBuildEnded; }
    // After a successful build: the two choices into the preferences, then the folder and the
    // report the build wrote opened as chosen, at the paths the build used. Nothing after a
    // failed one.
    void OnFinish();
    // The main frame closes or the session ends: the build is asked to stop and the wizard ends
    // as soon as it has.
    void StopAndEnd();

    wxStaticText* GetStatus() const { return m_pStatus; }
    CLogEdit* GetLog() const { return m_pLog; }
    wxGauge* GetGauge() const { return m_pGauge; }
    wxCheckBox* GetOpenFolderCheck() const { return m_pOpenFolder; }
    wxCheckBox* GetShowReportCheck() const { return m_pShowReport; }

protected:
    void WithdrawWhenBuildEnds(const std::shared_ptr<CWorkerQuestion>& question) override
    {
        m_Job.AddQuestion(question);
    }

private:
    void OnBuildEnded(int result);
    void AppendErrorsAndWarnings();

    CDesignDoc& m_Doc;
    IFrameJobs& m_FrameJobs;
    wxStaticText* m_pStatus = nullptr;
    wxGauge* m_pGauge = nullptr;
    CLogEdit* m_pLog = nullptr;
    wxCheckBox* m_pOpenFolder = nullptr;
    wxCheckBox* m_pShowReport = nullptr;
    bool m_bEndWhenBuilt = false;
    std::unique_ptr<CGaugeBuildProgressBar> m_pProgress;
    // Last: the worker has ended before the progress bar and the controls it reports to go.
    CWindowJob m_Job;
};

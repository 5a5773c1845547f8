#pragma once
// Publish > Build as a guided wizard, "Publish Wizard": the output settings, the upload
// locations, then the build itself with its log. It edits the build settings it is given (the
// main frame's working copy); of the document it writes only the upload locations (when Build is
// pressed) and the two finish choices of the preferences.
#include <cstdint>
#include <functional>
#include <wx/wizard.h>

class CDesignDoc;
class CPublishWizardBuilder;
class CPublishWizardBuildingStatus;
class CPublishWizardOutputPage;
class CPublishWizardUploadPage;
class CRVBuildData;
class IFrameCommands;
class IFrameJobs;
class CRVPublishPropertyPage;

class CPublishWizard : public wxWizard {
public:
    // jobs and commands: the frame's (the build it runs, the files it opens; the shortcuts the
    // upload list's keys follow), which outlive the wizard.
    CPublishWizard(wxWindow* parent, CDesignDoc& doc, CRVBuildData& buildData, CPublishWizardBuilder& builder,
                   IFrameJobs& jobs, IFrameCommands& commands);

    // Runs the wizard modally over the build settings: 1 for none; otherwise 1000 when it was
    // cancelled before a build ran, else the build's result (Close after a build keeps it).
    static int32_t RunPublishWizard(wxWindow* parent, CDesignDoc& doc, CRVBuildData* buildData, IFrameJobs& jobs,
                                    IFrameCommands& commands);
    // The same with the wizard made but run by run (tests answer it); run returns its end code.
    static int32_t RunPublishWizard(wxWindow* parent, CDesignDoc& doc, CRVBuildData* buildData, IFrameJobs& jobs,
                                    IFrameCommands& commands, const std::function<int(CPublishWizard&)>& run);

    // Runs from the first page; the toolkit's RunWizard(page) stays reachable.
    using wxWizard::RunWizard;
    int RunWizard();
    CPublishWizardOutputPage* GetOutputPage() const { return m_pOutput; }
    CPublishWizardUploadPage* GetUploadPage() const { return m_pUpload; }
    CPublishWizardBuildingStatus* GetBuildingPage() const { return m_pBuilding; }
    CRVPublishPropertyPage* GetShownPage() const;
    // Presses a button of the wizard as a click does (wxID_FORWARD, wxID_BACKWARD, wxID_CANCEL,
    // wxID_HELP).
    void Press(int id);

private:
    void OnPageChanging(wxWizardEvent& event);
    void OnPageChanged(wxWizardEvent& event);
    static bool LetPagesGrow(wxSizer* sizer, wxSizer* pageArea);
    void OnCancel(wxWizardEvent& event);
    void OnHelp(wxWizardEvent& event);
    void SetButtonsFor(CRVPublishPropertyPage* page);

    CDesignDoc& m_Doc;
    CRVBuildData& m_BuildData;
    CPublishWizardBuilder& m_Builder;
    CPublishWizardOutputPage* m_pOutput = nullptr;
    CPublishWizardUploadPage* m_pUpload = nullptr;
    CPublishWizardBuildingStatus* m_pBuilding = nullptr;
};

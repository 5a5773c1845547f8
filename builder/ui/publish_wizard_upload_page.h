#pragma once
// The publish wizard's second page: the upload locations of the build settings the wizard edits,
// with the Upload page's list and editing (add by kind, edit, remove, cut, copy without
// passwords, paste with IDs unique ignoring case, undo, redo). Build (its Next) stores the check
// boxes and makes this list the document's own upload locations, whatever happens afterwards.
#include "builder/ui/rv_publish_property_page.h"

class CBuildSettingsUploadPage;
class CDesignDoc;
class IFrameCommands;

class CPublishWizardUploadPage : public CRVPublishPropertyPage {
public:
    // documentBuildData: the open project's build settings (not owned), which Build writes;
    // commands: the frame's, whose shortcuts the list's keys follow.
    CPublishWizardUploadPage(wxWizard* parent, CRVBuildData& buildData, CRVBuildData& documentBuildData,
                             const CDesignDoc& doc, IFrameCommands& commands);

    void OnSetActive() override;
    bool OnWizardNext() override;
    // Back also keeps the check boxes.
    void OnLeave();

    CBuildSettingsUploadPage* GetLocations() const { return m_pLocations; }

private:
    CRVBuildData& m_DocumentBuildData;
    CBuildSettingsUploadPage* m_pLocations = nullptr;
};

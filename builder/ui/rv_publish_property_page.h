#pragma once
// A page of the publish wizard: the wizard's side picture, the build settings the wizard edits,
// the builder (the building page only), its help topic, and how it answers a Cancel (the Cancel
// or Close button, Escape, the close box).
#include <memory>
#include <string>
#include <wx/bitmap.h>
#include <wx/wizard.h>

class CPublishWizardBuilder;
class CRVBuildData;
class CWorkerQuestion;

class CRVPublishPropertyPage : public wxWizardPageSimple {
public:
    CRVPublishPropertyPage(wxWizard* parent, std::string helpTopic);

    void SetPicture(const wxBitmap& picture) { m_Picture = picture; }
    wxBitmap GetBitmap() const override { return m_Picture; }
    void SetBuildData(CRVBuildData* buildData) { m_pBuildData = buildData; }
    void SetBuilder(CPublishWizardBuilder* builder) { m_pBuilder = builder; }
    const std::string& GetHelpTopic() const { return m_strHelpTopic; }

    // The page became the shown one (the wizard's buttons are set for it).
    virtual void OnSetActive() {}
    // Next (Build on the upload page): false keeps the page.
    virtual bool OnWizardNext() { return true; }
    // While a page's build runs it asks "Are you sure you want to abort the build?" unless told
    // not to, and Yes asks the build to stop (the last build result is 1000 until the build ends
    // with its own). The question closes by itself, as No, when the build ends meanwhile. False
    // keeps the wizard open.
    bool OnQueryCancel();

protected:
    // The page whose build runs withdraws the question when the build ends.
    virtual void WithdrawWhenBuildEnds(const std::shared_ptr<CWorkerQuestion>&) {}

    CRVBuildData* m_pBuildData = nullptr;
    CPublishWizardBuilder* m_pBuilder = nullptr;
    bool m_bAskBeforeAbort = true;
    bool m_bAllowCancel = true;
    bool m_bBuildEnded = false;

private:
    bool AskToAbort();

    std::string m_strHelpTopic;
    wxBitmap m_Picture;
};

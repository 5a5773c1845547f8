#pragma once
// What a page of a CQMResizePropSheet may answer when the sheet runs as a wizard: it becomes the
// shown page (and sets the wizard buttons it allows), Back, Next and Finish (false keeps the page
// shown), and Help.
class CQMSheetPage {
public:
    virtual ~CQMSheetPage() = default;

    virtual void OnSetActive() {}
    virtual bool OnWizardBack() { return true; }
    virtual bool OnWizardNext() { return true; }
    virtual bool OnWizardFinish() { return true; }
    virtual void OnHelp() {}
};

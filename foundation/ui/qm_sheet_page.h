#pragma once
// What a page of a CQMResizePropSheet may answer. As a tab: whether it may be left (another tab
// chosen, or OK pressed); false keeps it on top, the page having said why. When the sheet runs as
// a wizard: it becomes the shown page (and sets the wizard buttons it allows), Back, Next and
// Finish (false keeps the page shown), and Help.
class CQMSheetPage {
public:
    virtual ~CQMSheetPage() = default;

    virtual bool OnKillActive() { return true; }

    virtual void OnSetActive() {}
    virtual bool OnWizardBack() { return true; }
    virtual bool OnWizardNext() { return true; }
    virtual bool OnWizardFinish() { return true; }
    virtual void OnHelp() {}
};

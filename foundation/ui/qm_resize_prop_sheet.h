#pragma once
// The resizable property sheet of the settings and editor sheets. With a placement key its
// position and size are kept in the profile (section = key, entry "WindowPlacement") and come
// back when a sheet with that key opens again; without a saved placement it opens at its
// preferred size, widened to show every tab (no larger than the work area), centred; once
// shown it grows where the toolkit's guess of the tab row left its tallest page short.
//
// As tabs, a page that implements CQMSheetPage may refuse to be left: choosing another tab and OK
// first ask the page on top (CQMSheetPage::OnKillActive). OK commits the open cell editors of
// the sheet's grids before that (COpenCellEditors); a page that refuses a typed character gets the
// keyboard focus into the box that holds it (CRefusedTextBox).
//
// In wizard mode the pages stand without tabs, one at a time, under a row of Back, Next or
// Finish, Cancel and Help; the window's caption is the shown page's, and Finish ends the sheet
// as OK. Pages that implement CQMSheetPage decide on each step; Next and Finish commit the open
// cell editors first, as OK does.
#include "foundation/wizard_sequence.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <wx/propdlg.h>

class CQMSheetPage;
class wxButton;

class CQMResizePropSheet : public wxPropertySheetDialog {
public:
    CQMResizePropSheet(wxWindow* parent, const wxString& caption, int width = -1, int height = -1);
    struct SWizardMode {};
    CQMResizePropSheet(wxWindow* parent, const wxString& caption, SWizardMode, int width = -1, int height = -1);
    ~CQMResizePropSheet() override;

    // ---- wizard mode ----
    enum : int { kWizardFinish = 12325 };
    bool IsWizard() const { return m_bWizard; }
    // Adds the wizard's button row and shows the first page; call once the pages are added.
    void CreateWizardButtons();
    // The buttons the shown page allows (CWizardSequence::kBack, kNext, kFinish).
    void SetWizardButtons(unsigned buttons);
    // Runs a wizard button as a click does (wxID_BACKWARD, wxID_FORWARD, kWizardFinish,
    // wxID_HELP); a disabled button does nothing.
    void PressWizardButton(int id);
    const CWizardSequence& GetWizard() const { return m_Wizard; }

    // The tab pictures: a strip (CBitmapStrip) with one picture per page in page order; empty
    // for none. Shown by InitPlacement.
    void SetTabBitmap(std::string name, const wxColour& mask = wxColour(0xFF, 0x00, 0xFF));

    // The sheet's initialisation once its pages are added: the tab pictures, then the placement.
    // True when a saved placement was applied.
    bool InitPlacement();
    // Writes the placement now (also done when the sheet goes).
    void SavePlacement();
    // A page that keeps the sheet's placement under a key of its own, the first time it is on top:
    // a sheet that opens on it takes the whole placement saved there (in InitPlacement, before it
    // is shown, so that it is mapped at that size), one that comes to it later only the size, so
    // that choosing the tab does not move the sheet. Saved there when the sheet is hidden.
    void SetPagePlacementKey(const wxWindow* page, std::string key);

    // OK, Cancel and Help, no Apply. Help and F1 show the help topic of the page on top.
    void CreateSheetButtons();
    void SetPageHelpTopic(wxWindow* page, std::string key);
    // The topic of the page on top; empty when it has none.
    std::string GetCurrentHelpTopic() const;
    // Asks the page on top whether it may be left (another tab, or OK); true for a page that does
    // not say. A sheet whose pages answer in another way overrides it.
    virtual bool CurrentPageMayBeLeft();

    std::string m_strPlacementKey;
    int m_nLastActivePage = 0;

protected:
    wxBookCtrlBase* CreateBookCtrl() override;

private:
    int TabRowWidth() const;
    void BindLeaveChecks();
    bool PageOnTopMayBeLeft(const std::function<bool()>& check);
    void BindPagePlacement();
    bool TakePagePlacement(bool bOpening);
    void ShowTabImages();
    void OnBookSized(wxSizeEvent& event);
    void GrowToFitPages();
    CQMSheetPage* GetWizardPage() const;
    void ShowWizardPage(int index);
    void UpdateWizardButtons();
    void OnWizardButton(wxCommandEvent& event);
    void OnWizardKey(wxKeyEvent& event);
    void EndWizard(int code);

    bool m_bWizard = false;
    CWizardSequence m_Wizard;
    wxButton* m_pBack = nullptr;
    wxButton* m_pNext = nullptr;
    wxButton* m_pFinish = nullptr;
    int m_nPreferredWidth;
    int m_nPreferredHeight;
    bool m_bSaved = false;
    std::string m_strTabBitmap;
    wxColour m_TabMask;
    bool m_bFitPending = false;
    std::map<const wxWindow*, std::string> m_helpTopics;
    std::map<const wxWindow*, std::string> m_pagePlacementKeys;
    std::set<std::string> m_takenPagePlacements; // the keys of the pages that have been on top
};

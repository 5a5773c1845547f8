#pragma once
// The "Screen Properties" sheet: the resizable sheet with OK, Cancel and Help, and a "Preview"
// button at its left that shows the screen with the values entered so far. The pages edit the
// screen itself; the sheet asks the page on top before it is left, before OK and before Cancel.
#include "foundation/ui/screen_props_page_factory.h"
#include "foundation/ui/qm_resize_prop_sheet.h"

#include <vector>
#include <wx/bookctrl.h>

class CDesignDoc;
class CVYXScreenBase;
class wxButton;

class CScreenPropsPropertySheet : public CQMResizePropSheet {
public:
    static constexpr int kPreviewButtonId = 777;

    // startPage: the page to open on (the first when there is no such page).
    CScreenPropsPropertySheet(wxWindow* parent, const wxString& caption, int startPage);

    // Adds the page under its title, with its help topic; nothing for a page without a window.
    void AddScreenPage(CScreenPropsPageFactory::SPage page);
    // Once the pages are added: the button row, the start page on top, the placement.
    void FinishPages();
    // The screen Preview shows (none: Preview does nothing).
    void SetPreviewScreen(CDesignDoc* doc, CVYXScreenBase* screen);

    // The page on top stores its controls into the screen, then the screen is previewed in
    // the project's theme and current language. Nothing when the page cannot store.
    void Preview();
    wxButton* GetPreviewButton() const { return m_pPreview; }
    // The page on top (-1 for none) and the Actions page's tab on top (-1 without that page).
    int GetActivePage() const;
    int GetActionsTabIndex() const;

    // The page on top is asked through its callback before another tab or OK.
    bool CurrentPageMayBeLeft() override;

private:
    const CScreenPropsPageFactory::SPage* PageOnTop() const;
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnCancel(wxCommandEvent& event);
    void Activate(int index);

    int m_nStartPage;
    std::vector<CScreenPropsPageFactory::SPage> m_aPages;
    wxButton* m_pPreview = nullptr;
    CDesignDoc* m_pDoc = nullptr;
    CVYXScreenBase* m_pScreen = nullptr;
};

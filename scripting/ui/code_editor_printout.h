#pragma once
// A script printed page by page as the editor shows it (colours and font).
#include <functional>
#include <vector>
#include <wx/print.h>

class wxStyledTextCtrl;

class CCodeEditorPrintout : public wxPrintout {
public:
    CCodeEditorPrintout(wxStyledTextCtrl* editor, const wxString& title);

    // Prints the editor's text through the printer and its dialog, or hands the printout to
    // runner when there is one (tests render it).
    static void Print(wxStyledTextCtrl* editor, const wxString& title,
                      const std::function<void(wxPrintout& printout)>& runner);

    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool OnPrintPage(int page) override;

private:
    wxRect PageArea();

    wxStyledTextCtrl* m_pEditor;
    // The first text position of every page.
    std::vector<int> m_aPageStarts;
};

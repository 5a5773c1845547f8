/*
 * Splits the editor's text into pages and draws them through the control's own formatting.
 * OnPreparePrinting measures first and records where each page starts; HasPage, GetPageInfo and
 * OnPrintPage then rely on that list, so it must be filled before they are called.
 */
#include "scripting/ui/code_editor_printout.h"

#include <wx/dc.h>
#include <wx/stc/stc.h>

namespace {

// The margin around the text, in device units of a 100-dpi page.
constexpr int kMargin = 50;

} // namespace

CCodeEditorPrintout::CCodeEditorPrintout(wxStyledTextCtrl* editor, const wxString& title)
    : wxPrintout(title), m_pEditor(editor)
{
}

void CCodeEditorPrintout::Print(wxStyledTextCtrl* editor, const wxString& title,
                                const std::function<void(wxPrintout& printout)>& runner)
{
    // The printout lives on the stack, so a runner must be done with it when it returns.
    CCodeEditorPrintout printout(editor, title);
    if (runner) {
        runner(printout);
        return;
    }
    wxPrinter printer;
    printer.Print(editor, &printout, true);
}

wxRect CCodeEditorPrintout::PageArea()
{
    wxRect page = GetLogicalPageRect();
    page.Deflate(kMargin);
    return page;
}

void CCodeEditorPrintout::OnPreparePrinting()
{
    m_aPageStarts.clear();
    wxDC* dc = GetDC();
    if (!dc)
        return;
    const wxRect area = PageArea();
    const int length = m_pEditor->GetLength();
    for (int start = 0; start < length;) {
        m_aPageStarts.push_back(start);
        const int next = m_pEditor->FormatRange(false, start, length, dc, dc, area, GetLogicalPageRect());
        // A page that takes in no text would repeat the same start forever.
        if (next <= start)
            break;
        start = next;
    }
    // An empty script still prints as one blank page.
    if (m_aPageStarts.empty())
        m_aPageStarts.push_back(0);
}

bool CCodeEditorPrintout::HasPage(int page)
{
    return page >= 1 && page <= static_cast<int>(m_aPageStarts.size());
}

void CCodeEditorPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = 1;
    *maxPage = static_cast<int>(m_aPageStarts.size());
    *pageFrom = 1;
    *pageTo = *maxPage;
}

bool CCodeEditorPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page))
        return false;
    // Page numbers start at 1, the list at 0. The rectangles must equal those used for measuring,
    // or text would be lost or repeated between pages.
    m_pEditor->FormatRange(true, m_aPageStarts[static_cast<size_t>(page - 1)], m_pEditor->GetLength(), dc, dc,
                           PageArea(), GetLogicalPageRect());
    return true;
}

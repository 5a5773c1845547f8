/*
 * Holds a page's help topic and shows a refusal's message before moving the focus, so the focus
 * request comes last.
 */
#include "settings/ui/project_sheet_page.h"

#include "foundation/notifier.h"

CProjectSheetPage::CProjectSheetPage(wxWindow* parent, std::string helpTopic)
    : wxPanel(parent), m_strHelpTopic(std::move(helpTopic))
{
}

void CProjectSheetPage::Refuse(wxWindow* box, const std::string& caption, const std::string& text)
{
    Notifier().Show(caption, text);
    if (box)
        box->SetFocus();
}

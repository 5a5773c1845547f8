#pragma once
// A page of the project's settings sheets (Project Settings, Resources, Languages): a panel with
// its help topic that may refuse to be left (CQMSheetPage::OnKillActive), and the "Notice" that
// refuses: the box concerned gets the focus, the author's input stays.
#include "foundation/ui/qm_sheet_page.h"

#include <string>
#include <wx/panel.h>

class CProjectSheetPage : public wxPanel, public CQMSheetPage {
public:
    CProjectSheetPage(wxWindow* parent, std::string helpTopic);

    const std::string& GetHelpTopic() const { return m_strHelpTopic; }

    // Shows the message and puts the focus on the box (none: no focus change).
    static void Refuse(wxWindow* box, const std::string& caption, const std::string& text);

private:
    std::string m_strHelpTopic;
};

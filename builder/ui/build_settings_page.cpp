#include "builder/ui/build_settings_page.h"

#include "foundation/notifier.h"
#include "shell/ui/qm_resize_prop_sheet.h"

#include <wx/bookctrl.h>
#include <wx/textctrl.h>

namespace {

bool CurrentPageMayBeLeft(CQMResizePropSheet& sheet)
{
    auto* page = dynamic_cast<CBuildSettingsPage*>(sheet.GetBookCtrl()->GetCurrentPage());
    return !page || page->OnKillActive();
}

} // namespace

CBuildSettingsPage::CBuildSettingsPage(wxWindow* parent, std::string helpTopic)
    : wxPanel(parent), m_strHelpTopic(std::move(helpTopic))
{
}

void CBuildSettingsPage::AddTo(CQMResizePropSheet& sheet, const wxString& title)
{
    sheet.GetBookCtrl()->AddPage(this, title);
    sheet.SetPageHelpTopic(this, m_strHelpTopic);
}

void CBuildSettingsPage::AttachToSheet(CQMResizePropSheet& sheet)
{
    sheet.Bind(wxEVT_INIT_DIALOG, [&sheet](wxInitDialogEvent& event) {
        wxBookCtrlBase* book = sheet.GetBookCtrl();
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (auto* page = dynamic_cast<CBuildSettingsPage*>(book->GetPage(i)))
                page->TransferDataToWindow();
        event.Skip();
    });
    sheet.Bind(wxEVT_BUTTON, [&sheet](wxCommandEvent& event) {
        if (CurrentPageMayBeLeft(sheet))
            event.Skip();
    }, wxID_OK);
    sheet.GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, [&sheet](wxBookCtrlEvent& event) {
        if (!CurrentPageMayBeLeft(sheet))
            event.Veto();
    });
}

void CBuildSettingsPage::RefuseBox(wxWindow* box, const std::string& caption, const std::string& text)
{
    Notifier().Show(caption, text);
    if (!box)
        return;
    box->SetFocus();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(box))
        edit->SelectAll();
}

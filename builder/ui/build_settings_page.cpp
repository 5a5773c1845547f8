/*
 * Puts a settings page into a property sheet's book, has the pages filled when the dialog starts,
 * and returns the user to a refused box after a notice.
 */
#include "builder/ui/build_settings_page.h"

#include "foundation/notifier.h"
#include "foundation/ui/qm_resize_prop_sheet.h"

#include <wx/bookctrl.h>
#include <wx/textctrl.h>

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
    // The handler looks the pages up when the dialog starts, so pages added after this call are
    // filled too. It holds the sheet by reference.
    sheet.Bind(wxEVT_INIT_DIALOG, [&sheet](wxInitDialogEvent& event) {
        wxBookCtrlBase* book = sheet.GetBookCtrl();
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (auto* page = dynamic_cast<CBuildSettingsPage*>(book->GetPage(i)))
                page->TransferDataToWindow();
        // Skip lets the dialog's own start handling run as well.
        event.Skip();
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

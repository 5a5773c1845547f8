/*
 * Edits one update server in a modal sheet with a single page. Edit stores the parent and picks
 * the method for the server's type; that method makes the sheet and the page, and Run loads, shows
 * and, on OK, stores them. A direct call to EditHTTP, EditFTP or EditLocal uses the parent of the
 * last Edit, or none before the first. The server list is held by reference and must outlive the
 * editor.
 */
#include "settings/ui/update_server_editor.h"

#include "project/server_file_location.h"
#include "settings/ui/update_server_settings_ftp.h"
#include "settings/ui/update_server_settings_http.h"
#include "settings/ui/update_server_settings_local.h"
#include "foundation/ui/qm_resize_prop_sheet.h"

#include <wx/artprov.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/imaglist.h>

namespace {

// A new server's tab picture, on the mask colour (204, 204, 204) so that only the drawing shows.
void ShowNewServerPicture(wxBookCtrlBase& book)
{
    wxImage picture = wxArtProvider::GetBitmap(wxART_NEW, wxART_OTHER, wxSize(16, 16)).ConvertToImage();
    if (!picture.IsOk())
        return;
    // Art may come in another size than asked for, and the image list takes 16 by 16 pictures.
    picture.Rescale(16, 16);
    auto* images = new wxImageList(16, 16);
    images->Add(wxBitmap(picture));
    // The book owns the list from here on, so it is not deleted in this code.
    book.AssignImageList(images);
    book.SetPageImage(0, 0);
}

} // namespace

CUpdateServerEditor::CUpdateServerEditor(const std::vector<std::unique_ptr<CServerFileLocation>>& servers)
    : m_servers(servers)
{
}

int CUpdateServerEditor::Edit(CServerFileLocation* entry, wxWindow* parent)
{
    m_pParent = parent;
    if (!entry)
        return IDCANCEL;
    switch (entry->m_nLocationType) {
    case CServerFileLocation::TypeHTTP: return EditHTTP(entry, false);
    case CServerFileLocation::TypeHTTPS: return EditHTTP(entry, true);
    case CServerFileLocation::TypeFTP: return EditFTP(entry);
    case CServerFileLocation::TypeLAN: return EditLocal(entry);
    default: return IDCANCEL;
    }
}

int CUpdateServerEditor::Run(CQMResizePropSheet& sheet, CUpdateServerSettingsPage& page,
                             CServerFileLocation& entry)
{
    page.LoadFrom(entry);
    sheet.CreateSheetButtons();
    sheet.GetBookCtrl()->AddPage(&page, "Settings");
    sheet.SetPageHelpTopic(&page, page.GetHelpTopic());
    // Only after AddPage, since the picture is set on page 0.
    if (m_bNewServer)
        ShowNewServerPicture(*sheet.GetBookCtrl());
    // OK waits for the page's checks.
    sheet.Bind(wxEVT_BUTTON, [&page](wxCommandEvent& event) {
        // Skip passes the click on to the sheet's own OK handling; without it the sheet stays open
        // for the user to correct the page.
        if (page.OnKillActive())
            event.Skip();
    }, wxID_OK);
    page.TransferDataToWindow();
    sheet.LayoutDialog();
    sheet.CentreOnParent();
    const int result = m_runSheet ? m_runSheet(sheet) : sheet.ShowModal();
    if (result != wxID_OK)
        return IDCANCEL;
    page.StoreInto(entry);
    return IDOK;
}

int CUpdateServerEditor::EditHTTP(CServerFileLocation* entry, bool https)
{
    if (!entry)
        return IDCANCEL;
    CQMResizePropSheet sheet(m_pParent, https ? "Ravolin Server (HTTPS)" : "Ravolin Server (HTTP)");
    // The page is a child of the sheet's book, so it is destroyed with the local sheet and needs
    // no delete; Run must be done with it before this method returns.
    auto* page = new CUpdateServerSettingsHTTP(sheet.GetBookCtrl(), m_servers);
    // Set before Run, which loads and shows the page.
    page->m_bHTTPS = https;
    return Run(sheet, *page, *entry);
}

int CUpdateServerEditor::EditFTP(CServerFileLocation* entry)
{
    if (!entry)
        return IDCANCEL;
    CQMResizePropSheet sheet(m_pParent, "Ravolin Server (FTP)");
    return Run(sheet, *new CUpdateServerSettingsFTP(sheet.GetBookCtrl(), m_servers), *entry);
}

int CUpdateServerEditor::EditLocal(CServerFileLocation* entry)
{
    if (!entry)
        return IDCANCEL;
    CQMResizePropSheet sheet(m_pParent, "Ravolin Server (LAN/Local)");
    return Run(sheet, *new CUpdateServerSettingsLocal(sheet.GetBookCtrl(), m_servers), *entry);
}

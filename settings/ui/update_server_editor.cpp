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
    picture.Rescale(16, 16);
    auto* images = new wxImageList(16, 16);
    images->Add(wxBitmap(picture));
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

bool CUpdateServerEditor::Run(CQMResizePropSheet& sheet, CUpdateServerSettingsPage& page)
{
    sheet.CreateSheetButtons();
    sheet.GetBookCtrl()->AddPage(&page, "Settings");
    sheet.SetPageHelpTopic(&page, page.GetHelpTopic());
    if (m_bNewServer)
        ShowNewServerPicture(*sheet.GetBookCtrl());
    // OK waits for the page's checks.
    sheet.Bind(wxEVT_BUTTON, [&page](wxCommandEvent& event) {
        if (page.OnKillActive())
            event.Skip();
    }, wxID_OK);
    page.TransferDataToWindow();
    sheet.LayoutDialog();
    sheet.CentreOnParent();
    const int result = m_runSheet ? m_runSheet(sheet) : sheet.ShowModal();
    return result == wxID_OK;
}

int CUpdateServerEditor::EditHTTP(CServerFileLocation* entry, bool https)
{
    if (!entry)
        return IDCANCEL;
    CQMResizePropSheet sheet(m_pParent, https ? "Ravolin Server (HTTPS)" : "Ravolin Server (HTTP)");
    auto* page = new CUpdateServerSettingsHTTP(sheet.GetBookCtrl(), m_servers);
    page->m_strName = entry->m_strTitle;
    page->m_strLocation = entry->m_strLocation;
    page->m_nTimeout = entry->m_nTimeout;
    page->m_nPort = entry->m_nPort;
    page->m_bUseAuthentication = entry->m_bUseHTTPAuthentication ? 1 : 0;
    page->m_strUserName = entry->m_strUserName;
    page->m_strPassword = entry->m_strPassword;
    page->m_bHTTPS = https;
    if (!Run(sheet, *page))
        return IDCANCEL;
    entry->m_strTitle = page->m_strName;
    entry->m_strLocation = page->m_strLocation;
    entry->m_nTimeout = page->m_nTimeout;
    entry->m_nPort = page->m_nPort;
    entry->m_bUseHTTPAuthentication = page->m_bUseAuthentication ? 1 : 0;
    entry->m_strUserName = page->m_strUserName;
    entry->m_strPassword = page->m_strPassword;
    return IDOK;
}

int CUpdateServerEditor::EditFTP(CServerFileLocation* entry)
{
    if (!entry)
        return IDCANCEL;
    CQMResizePropSheet sheet(m_pParent, "Ravolin Server (FTP)");
    auto* page = new CUpdateServerSettingsFTP(sheet.GetBookCtrl(), m_servers);
    page->m_strName = entry->m_strTitle;
    page->m_strLocation = entry->m_strLocation;
    page->m_nTimeout = entry->m_nTimeout;
    page->m_nPort = entry->m_nPort;
    page->m_strUserName = entry->m_strUserName;
    page->m_strPassword = entry->m_strPassword;
    page->m_bUsePassiveMode = entry->m_bUsePassiveMode ? 1 : 0;
    if (!Run(sheet, *page))
        return IDCANCEL;
    entry->m_strTitle = page->m_strName;
    entry->m_strLocation = page->m_strLocation;
    entry->m_nTimeout = page->m_nTimeout;
    entry->m_nPort = page->m_nPort;
    entry->m_strUserName = page->m_strUserName;
    entry->m_strPassword = page->m_strPassword;
    entry->m_bUsePassiveMode = page->m_bUsePassiveMode ? 1 : 0;
    return IDOK;
}

int CUpdateServerEditor::EditLocal(CServerFileLocation* entry)
{
    if (!entry)
        return IDCANCEL;
    CQMResizePropSheet sheet(m_pParent, "Ravolin Server (LAN/Local)");
    auto* page = new CUpdateServerSettingsLocal(sheet.GetBookCtrl(), m_servers);
    page->m_strName = entry->m_strTitle;
    page->m_strLocation = entry->m_strLocation;
    if (!Run(sheet, *page))
        return IDCANCEL;
    entry->m_strTitle = page->m_strName;
    entry->m_strLocation = page->m_strLocation;
    return IDOK;
}

#include "shell/ui/hh_ctrl.h"

#include "foundation/native_path.h"
#include "foundation/ui/focus_ring.h"
#include "foundation/notifier.h"
#include "shell/help_book_page.h"

#include <filesystem>
#include <system_error>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/sysopt.h>
#include <wx/utils.h>

namespace fs = std::filesystem;

CHHCtrl::CHHCtrl(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    // Our pages are ".htm" files: the built-in type table knows them as HTML on every system,
    // where the desktop's type database may not.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    SetName("Help");
    m_pHtml = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO);
    m_pHtml->SetName("Help page");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The page draws no focus of its own: the pane draws it around the page.
    sizer->Add(m_pHtml, 1, wxEXPAND | wxALL, CFocusRing::kWidth);
    SetSizer(sizer);
    CFocusRing::Attach(this, m_pHtml);
    m_pHtml->Bind(wxEVT_HTML_LINK_CLICKED, &CHHCtrl::OnLinkClicked, this);
}

std::optional<std::string> CHHCtrl::FindBookFolder(const std::string& helpFile)
{
    std::error_code ec;
    const fs::path folder = ToNativePath(helpFile).parent_path();
    if (!fs::is_directory(folder, ec)) {
        NotifyError("Cannot find the \"" + helpFile + "\" file. Check to see that the file exists "
                    "on your disk. If it doesn't, you need to reinstall it.");
        return std::nullopt;
    }
    return fs::canonical(folder, ec).string();
}

bool CHHCtrl::NavigateChm(const std::string& pagePath)
{
    const std::string file = HelpBookPageFile(m_strBookFolder, pagePath);
    if (file.empty() || !m_pHtml->LoadFile(wxFileName(file)))
        return false;
    m_strCurrentPage = pagePath;
    return true;
}

void CHHCtrl::OnLinkClicked(wxHtmlLinkEvent& event)
{
    const wxString href = event.GetLinkInfo().GetHref();
    if (href.StartsWith("#")) {
        event.Skip();
        return;
    }
    // Addresses with a scheme leave the pane: only our own pages are shown here.
    if (href.Find("://") != wxNOT_FOUND || href.StartsWith("mailto:")) {
        wxLaunchDefaultBrowser(href);
        return;
    }
    wxFileName target(href, wxPATH_UNIX);
    const wxString current = m_pHtml->GetOpenedPage();
    if (!target.IsAbsolute() && current.StartsWith("file:"))
        target.MakeAbsolute(wxFileName(wxFileSystem::URLToFileName(current)).GetPath());
    const std::string full = target.GetFullPath().ToStdString();
    if (full.compare(0, m_strBookFolder.size() + 1, m_strBookFolder + "/") == 0)
        NavigateChm(full.substr(m_strBookFolder.size()));
}

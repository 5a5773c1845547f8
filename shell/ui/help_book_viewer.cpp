#include "shell/ui/help_book_viewer.h"

#include "foundation/native_path.h"
#include "foundation/ui/ansi_wx_text.h"
#include "shell/help_book_page.h"
#include "shell/ui/help_controller.h"

#include <filesystem>
#include <system_error>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/sysopt.h>

namespace fs = std::filesystem;

CHelpBookViewer::CHelpBookViewer(wxWindow* parent, const std::string& helpFile) : m_pParent(parent)
{
    const fs::path file = ToNativePath(helpFile);
    std::error_code ec;
    const fs::path folder = fs::canonical(file.parent_path(), ec);
    if (ec)
        return;
    m_strBookFolder = folder.string();
    m_strBookFile = (folder / file.filename()).replace_extension(".hhp").string();
}

CHelpBookViewer::~CHelpBookViewer() = default;

bool CHelpBookViewer::LoadBook()
{
    if (m_pController)
        return true;
    std::error_code ec;
    if (m_strBookFile.empty() || !fs::is_regular_file(m_strBookFile, ec))
        return false;
    // Our pages are ".htm" files: the built-in type table knows them as HTML on every system,
    // where the desktop's type database may not.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    auto controller = std::make_unique<CHelpController>(m_pParent);
    controller->SetTitleFormat("Ravolin Help - %s");
    if (!controller->AddBook(wxFileName(PathToWx(m_strBookFile)), false))
        return false;
    m_pController = std::move(controller);
    return true;
}

bool CHelpBookViewer::DisplayTopic(const std::string& pagePath)
{
    const std::string file = HelpBookPageFile(m_strBookFolder, pagePath);
    if (file.empty() || !LoadBook())
        return false;
    // The book's pages are named relative to its folder, as its contents name them.
    const std::string relative = file.substr(m_strBookFolder.size() + 1);
    return m_pController->DisplayPage(PathToWx(relative));
}

wxHtmlHelpController* CHelpBookViewer::GetController() const
{
    return m_pController.get();
}

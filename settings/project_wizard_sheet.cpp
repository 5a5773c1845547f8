/*
 * Keeps the wizard's shared values and its page history, a stack that PushPage fills and PopPage
 * empties from the newest end. ResetState leaves the caption, parent and start page alone.
 */
#include "settings/project_wizard_sheet.h"

#include <utility>

CProjectWizardSheet::CProjectWizardSheet(std::string caption, void* parent, int startPage)
    : m_strCaption(std::move(caption)), m_pParent(parent), m_nStartPage(startPage)
{
    ResetState();
}

void CProjectWizardSheet::ResetState()
{
    m_nServerType = 0;
    m_strProductName.clear();
    m_strEncKey.clear();
    m_strThemeName.clear();
    m_strCustomTemplateName.clear();
    m_strPatchFileName.clear();
    m_nInterfaceType = 0;
    m_bSilentUntilUpdateAvailable = 0;
    m_nPatchDownloadMethod = 0;
    m_nVersionIdMethod = 0;
    m_nUpdateMethod = 0;
    m_nUploadMethod = 0;
    // Swapping with an empty vector also gives up the storage, which clear() would keep.
    std::vector<int>().swap(m_aPageHistory);
}

void CProjectWizardSheet::PushPage(int page) { m_aPageHistory.push_back(page); }

int CProjectWizardSheet::PopPage()
{
    if (m_aPageHistory.empty())
        return 0;
    // Copied before pop_back, which destroys the element.
    int page = m_aPageHistory.back();
    m_aPageHistory.pop_back();
    if (m_aPageHistory.empty())
        std::vector<int>().swap(m_aPageHistory);
    return page;
}

void CProjectWizardSheet::SetPatchFileName(const std::string& location)
{
    // A backslash counts only when there is no "/" at all: "files/a\b.exe" gives "a\b.exe". A
    // location ending in its separator gives an empty name.
    size_t cut = location.rfind('/');
    if (cut == std::string::npos)
        cut = location.rfind('\\');
    m_strPatchFileName = cut == std::string::npos ? location : location.substr(cut + 1);
}

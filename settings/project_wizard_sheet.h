#pragma once
// The state the wizard's pages share besides their own answers: copies of the branch answers
// and texts that later pages and the summary read, each written when its page is left by Next,
// and the history of the pages passed by Next, on which Back relies.
#include <cstdint>
#include <string>
#include <vector>

class CProjectWizardSheet {
public:
    static constexpr const char* kNoTemplateName = "(name not available)";

    // caption, parent (a native window handle, or null) and the index of the first page are
    // kept for the window that shows the sheet.
    CProjectWizardSheet(std::string caption = "Project Wizard", void* parent = nullptr,
                        int startPage = 0);

    // Every number 0, every text and the history empty.
    void ResetState();
    void PushPage(int page);
    // Removes and returns the last page of the history; 0 when it is empty.
    int PopPage();
    // The part of the location after its last "/", else after its last "\", else the whole text.
    void SetPatchFileName(const std::string& location);

    std::string m_strCaption;
    void* m_pParent = nullptr;
    int m_nStartPage = 0;

    int32_t m_nServerType = 0;
    std::string m_strProductName;
    std::string m_strEncKey;
    std::string m_strThemeName;
    std::string m_strCustomTemplateName;
    std::string m_strPatchFileName;
    int32_t m_nInterfaceType = 0;
    int32_t m_bSilentUntilUpdateAvailable = 0;
    int32_t m_nPatchDownloadMethod = 0;
    int32_t m_nVersionIdMethod = 0;
    int32_t m_nUpdateMethod = 0;
    int32_t m_nUploadMethod = 0;
    std::vector<int> m_aPageHistory; // oldest first
};

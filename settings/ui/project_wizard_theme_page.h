#pragma once
// The theme page: the project themes by name and a preview of the welcome screen in the theme
// selected. Looking at a theme changes only the answer; the project keeps its theme until Finish.
#include "settings/ui/project_wizard_page.h"

#include <memory>
#include <string>
#include <vector>
#include <wx/bitmap.h>

class CVYXScreenBase;
class wxChoice;
class wxPanel;

class CProjectWizardThemePage : public CProjectWizardPage {
public:
    explicit CProjectWizardThemePage(CProjectWizardDlg* wizard);
    ~CProjectWizardThemePage() override;

    bool TransferDataToWindow() override;
    wxChoice* GetThemeChoice() const { return m_pThemes; }
    // Selects the theme by its place in the list, as a choice in the list does.
    void SelectTheme(int index);
    // The preview screen (null without a welcome screen file).
    CVYXScreenBase* GetPreviewScreen() const { return m_pScreen.get(); }

private:
    void PaintPreview();

    wxChoice* m_pThemes = nullptr;
    wxPanel* m_pPreview = nullptr;
    std::vector<std::string> m_aNames;
    std::unique_ptr<CVYXScreenBase> m_pScreen;
    wxBitmap m_picture;
};

#pragma once
// The "Settings" page of the Languages sheet: the project's languages, one of them the default,
// edited in the document's own list (the sheet restores it on Cancel). Add offers the installed
// language modules the project lacks; Remove keeps the default language and marks the project
// modified at once; Set Default needs a language with a message file. The page may only be left
// with at least one language and exactly one default.
#include "settings/project_language_editor.h"
#include "settings/ui/project_sheet_page.h"
#include "settings/ui/web_page_opener.h"

#include <memory>

class CDesignDoc;
class IFrameCommands;
class CProjectLanguageListCtrl;
class wxButton;

class CLanguageManager : public CProjectSheetPage {
public:
    static constexpr const char* kMoreLanguagesAddress = "https://www.ravolin.org/languages/";

    // commands: those of the frame the sheet is opened for, whose keys the list's commands follow.
    CLanguageManager(wxWindow* parent, CDesignDoc& doc, IFrameCommands& commands);

    bool OnKillActive() override;

    void OnAdd();
    void OnRemove();
    void OnSetDefault();
    void OnUndo();
    void OnRedo();
    void OnSelectAll();
    void OnMoreLanguages();
    void UpdateButtons();

    // The shared list commands (the main frame's ids, and Set Default's) from the context menu
    // and keys.
    bool IsCommandEnabled(int command) const;
    void RunCommand(int command);

    CProjectLanguageEditor& GetEditor() { return *m_pEditor; }
    CProjectLanguageListCtrl* GetList() const { return m_pList; }
    wxButton* GetRemoveButton() const { return m_pRemove; }
    wxButton* GetSetDefaultButton() const { return m_pSetDefault; }
    CWebPageOpener& GetWebPageOpener() { return m_WebPage; }

private:
    void Refill();

    CDesignDoc& m_doc;
    IFrameCommands& m_Commands;
    CProjectLanguageListCtrl* m_pList = nullptr;
    wxButton* m_pRemove = nullptr;
    wxButton* m_pSetDefault = nullptr;
    std::unique_ptr<CProjectLanguageEditor> m_pEditor;
    CWebPageOpener m_WebPage;
};

#pragma once
// The "Includes" page of the Resources sheet: the project's global include scripts in the order
// the client loads them, edited in the document's own list (the sheet restores it on Cancel).
// Add picks a file, Edit runs "Script File Properties", Remove asks before the script that every
// project gets goes for good; the list moves, copies and pastes entries and undoes each step.
#include "settings/include_list_editor.h"
#include "settings/ui/project_sheet_page.h"

#include <functional>
#include <memory>
#include <string>

class CDesignDoc;
class IFrameCommands;
class CIncludeFilesListCtrl;
class wxButton;

class CGenDesignScriptFilesPg : public CProjectSheetPage {
public:
    // commands: those of the frame the sheet is opened for, whose keys the list's commands follow.
    CGenDesignScriptFilesPg(wxWindow* parent, CDesignDoc& doc, IFrameCommands& commands);

    void OnAdd();
    // Appends the file as Add does after its dialog.
    void AddFile(const std::string& path);
    void OnRemove();
    void OnEdit();
    void OnMoveUp();
    void OnMoveDown();
    void OnCopy();
    void OnCut();
    void OnPaste();
    void OnUndo();
    void OnRedo();
    void OnSelectAll();
    void UpdateButtons();

    // The shared list commands (the main frame's ids) from the context menu and keys.
    bool IsCommandEnabled(int command) const;
    void RunCommand(int command);

    CIncludeListEditor& GetEditor() { return *m_pEditor; }
    CIncludeFilesListCtrl* GetList() const { return m_pList; }
    wxButton* GetButton(int index) const { return m_pButtons[index]; } // Add, Remove, Edit, Up, Dn

    // The file dialog of Add, from the folder it starts in; empty when cancelled. Tests answer it.
    std::function<std::string(const std::string& startFolder)> m_ChooseFile;

private:
    void Refill();
    void SelectRow(int row);
    std::string ChooseFile(const std::string& startFolder);

    CDesignDoc& m_doc;
    IFrameCommands& m_Commands;
    CIncludeFilesListCtrl* m_pList = nullptr;
    wxButton* m_pButtons[5] = {};
    std::unique_ptr<CIncludeListEditor> m_pEditor;
};

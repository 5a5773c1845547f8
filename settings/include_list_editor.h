#pragma once
// The editing steps of the global include scripts page: the shared record-list steps, with add,
// edit, remove with its question about a required script, and the enabled state of each command.
// The page only shows the rows and runs the dialogs.
//
// History: the page's opening state is the first snapshot, so undo never goes back past it;
// each change, a move included, is one more.
//
// Clipboard: pasted scripts keep their required flag.
#include "foundation/record_list_editor.h"
#include "project/global_include_lua_file.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CIncludeListEditor : public CRecordListEditor<CGlobalIncludeLuaFile> {
public:
    static constexpr const char* kClipboardRoot = "RV20_CB_SCRIPTFILEDATA";

    enum class ECommand { Add, Edit, Remove, MoveUp, MoveDown, Cut, Copy, Paste, SelectAll, Undo, Redo };

    // Binds the model to the list (neither owned) and takes the opening snapshot.
    CIncludeListEditor(std::vector<std::unique_ptr<CGlobalIncludeLuaFile>>& list, CObjectListModel& model);

    // Where Add's file dialog starts: the profile's last script folder when there is one, else
    // the program's "Includes\Scripts" folder (stored form).
    static std::string StartFolder(const std::string& programFolder, const std::string& lastScriptFolder);

    // Appends a script the author chose (not required) and takes a snapshot; its row.
    size_t Add(const std::string& filename);
    // The row's file name becomes filename (no check) and a snapshot is taken.
    bool Edit(size_t row, const std::string& filename);

    // The required script whose removal must be confirmed first: one that the selection removes
    // with no other row naming its file (ignoring case) left behind. Each such file once, in
    // row order.
    std::vector<std::string> RequiredFilesRemoved(const std::vector<size_t>& selectedRows) const;
    // The question asked before such a file goes.
    static std::string RemoveRequiredQuestion(const std::string& filename);

    bool IsEnabled(ECommand command, const std::vector<size_t>& selectedRows) const;
};

#pragma once
// The editing steps of the global include scripts page: add, edit, remove with its question
// about a required script, move, cut, copy and paste as XML text, undo and redo, and the enabled
// state of each command. It works on the document's include list through the list control's
// model, so rows and records stay in step; the page only shows the rows and runs the dialogs.
//
// History: the page's opening state is the first snapshot, so undo never goes back past it;
// each change, a move included, is one more.
#include "project/global_include_lua_file.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CXmlDocument;
class CObjectListModel;

class CIncludeListEditor {
public:
    static constexpr const char* kClipboardRoot = "RV20_CB_SCRIPTFILEDATA";

    enum class ECommand { Add, Edit, Remove, MoveUp, MoveDown, Cut, Copy, Paste, SelectAll, Undo, Redo };

    // Binds the model to the list (neither owned) and takes the opening snapshot.
    CIncludeListEditor(std::vector<std::unique_ptr<CGlobalIncludeLuaFile>>& list, CObjectListModel& model);

    CGlobalIncludeLuaFile* GetAt(size_t row) const { return row < m_list.size() ? m_list[row].get() : nullptr; }
    size_t GetCount() const { return m_list.size(); }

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
    // Removes the selected rows' scripts and takes a snapshot; how many went.
    size_t Remove(const std::vector<size_t>& selectedRows, int* newSelection);

    // With exactly one row selected and a neighbour there: swaps them, takes a snapshot and
    // returns the moved row; -1 otherwise.
    int MoveUp(const std::vector<size_t>& selectedRows);
    int MoveDown(const std::vector<size_t>& selectedRows);

    // The clipboard text of the selected rows' scripts in list order; empty without a selection.
    std::string CopyText(const std::vector<size_t>& selectedRows) const;
    bool Copy(const std::vector<size_t>& selectedRows) const;
    // Whether the clipboard's text names the root near its start.
    static bool CanPaste();
    // Appends the text's scripts (entries that cannot be read are skipped; each keeps its
    // required flag) and takes a snapshot, also when it held none. Text that does not parse or
    // lacks the root changes nothing and takes no snapshot: nullopt.
    // Out of memory part way, the list is as before, with a message: nullopt.
    std::optional<size_t> PasteText(const std::string& text);
    std::optional<size_t> Paste();

    bool CanUndo() const;
    bool CanRedo() const;
    bool Undo();
    bool Redo();

    bool IsEnabled(ECommand command, const std::vector<size_t>& selectedRows) const;

private:
    std::optional<size_t> PasteRecords(const std::string& text);
    bool WriteRows(const std::vector<size_t>& selectedRows, CXmlDocument& doc) const;
    int Moved(int row);

    std::vector<std::unique_ptr<CGlobalIncludeLuaFile>>& m_list;
    CObjectListModel& m_model;
};

#pragma once
// The editing steps of the update servers page over the project's server list, through the list
// control's model so that rows and records stay in step: new servers by kind, add, edit, remove,
// move, copy and paste as XML text, undo and redo, and whether each command may run. The page
// shows the rows and runs the editor sheets.
//
// History: a snapshot when the editor opens, so the opening state is the oldest one Undo reaches;
// then one after every change (add, edit, remove, paste, each move).
//
// Clipboard: the root "RV_20_SERVERFILE_DATA" holding one "ServerFileLocation" per server, in list
// order, never with its password. Pasted servers are appended, each titled apart from the list and
// from the servers pasted before it (ignoring case: the editors refuse a repeated title). A text
// that does not parse or lacks the root changes nothing.
#include "project/server_file_location.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CXmlDocument;
class CObjectListModel;

class CUpdateServerListEditor {
public:
    static constexpr const char* kClipboardRoot = "RV_20_SERVERFILE_DATA";
    static constexpr const char* kPlaceholderWebFolder = "www.example.com/ravolin/";
    static constexpr const char* kPlaceholderFtpFolder = "ftp.example.com/ravolin/";

    // Binds the model to the list (neither owned) and takes the opening snapshot.
    CUpdateServerListEditor(std::vector<std::unique_ptr<CServerFileLocation>>& list, CObjectListModel& model);

    std::vector<std::unique_ptr<CServerFileLocation>>& GetList() { return m_list; }
    CServerFileLocation* GetAt(size_t row) const { return row < m_list.size() ? m_list[row].get() : nullptr; }

    // "Ravolin Server 1", or the next number of that series that no title of the list has,
    // ignoring case.
    std::string GetUniqueServerTitle() const;
    // What the add sheet of the type starts with: the proposed title, the editor page's defaults,
    // HTTP port 80, HTTPS port 443, FTP port 21 with passive mode.
    CServerFileLocation NewServer(int32_t locationType) const;

    // Appends the server and takes a snapshot; its row.
    size_t Add(const CServerFileLocation& server);
    // The row's server was changed in place by its editor: takes a snapshot.
    void Edited();
    // Removes the selected rows' servers; a snapshot when any went. How many went; *newSelection
    // as CObjectListModel::RemoveRows gives it.
    size_t Remove(const std::vector<size_t>& selectedRows, int* newSelection);
    // With one row selected and a neighbour there, swaps them and takes a snapshot; the moved
    // server's row, or -1 when nothing moved.
    int MoveUp(const std::vector<size_t>& selectedRows);
    int MoveDown(const std::vector<size_t>& selectedRows);

    // The clipboard text of the selected rows' servers; empty without a selection.
    std::string CopyText(const std::vector<size_t>& selectedRows) const;
    // Puts CopyText on the clipboard (emptied first); false, untouched, without a selection.
    bool Copy(const std::vector<size_t>& selectedRows) const;
    size_t Cut(const std::vector<size_t>& selectedRows, int* newSelection);
    // The clipboard's text starts the root within its first 72 characters.
    static bool CanPaste();
    // Appends the servers of the clipboard's text; how many. A snapshot when the text held the
    // root, none otherwise.
    size_t Paste();
    // Out of memory part way, the list is as before, with a message: 0.
    size_t PasteText(const std::string& text);

    bool CanUndo() const;
    bool CanRedo() const;
    bool Undo();
    bool Redo();

    // Whether a list command (the main frame's ids: Add..., Properties, Delete, Cut, Copy, Paste,
    // Select All, Move Up, Move Down, Undo, Redo) may run with these rows selected.
    bool IsEnabled(int command, const std::vector<size_t>& selectedRows) const;

private:
    size_t PasteRecords(const std::string& text);
    bool WriteRows(const std::vector<size_t>& selectedRows, CXmlDocument& doc) const;
    std::vector<std::string> Titles() const;
    int Moved(int row);

    std::vector<std::unique_ptr<CServerFileLocation>>& m_list;
    CObjectListModel& m_model;
};

#pragma once
// The editing steps of the update servers page over the project's server list: the shared
// record-list steps, with new servers by kind and whether each command may run. The page shows the
// rows and runs the editor sheets.
//
// History: a snapshot when the editor opens, so the opening state is the oldest one Undo reaches;
// then one after every change (add, edit, remove, paste, each move).
//
// Clipboard: the root "RV_20_SERVERFILE_DATA" holding one "ServerFileLocation" per server, in list
// order, never with its password. Pasted servers are appended, each titled apart from the list and
// from the servers pasted before it (ignoring case: the editors refuse a repeated title). A text
// that does not parse or lacks the root changes nothing.
#include "foundation/record_list_editor.h"
#include "project/server_file_location.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CUpdateServerListEditor : public CRecordListEditor<CServerFileLocation> {
public:
    static constexpr const char* kClipboardRoot = "RV_20_SERVERFILE_DATA";
    static constexpr const char* kPlaceholderWebFolder = "www.example.com/ravolin/";
    static constexpr const char* kPlaceholderFtpFolder = "ftp.example.com/ravolin/";

    // Binds the model to the list (neither owned) and takes the opening snapshot.
    CUpdateServerListEditor(std::vector<std::unique_ptr<CServerFileLocation>>& list, CObjectListModel& model);

    // "Ravolin Server 1", or the next number of that series that no title of the list has,
    // ignoring case.
    std::string GetUniqueServerTitle() const;
    // What the add sheet of the type starts with: the proposed title, the editor page's defaults,
    // HTTP port 80, HTTPS port 443, FTP port 21 with passive mode.
    CServerFileLocation NewServer(int32_t locationType) const;

    // Appends the server and takes a snapshot; its row.
    size_t Add(const CServerFileLocation& server);
    // The servers of the clipboard's text; how many, 0 when the text lacked the root.
    size_t Paste() { return CRecordListEditor::Paste().value_or(0); }
    size_t PasteText(const std::string& text) { return CRecordListEditor::PasteText(text).value_or(0); }

    // Whether a list command (the main frame's ids: Add..., Properties, Delete, Cut, Copy, Paste,
    // Select All, Move Up, Move Down, Undo, Redo) may run with these rows selected.
    bool IsEnabled(int command, const std::vector<size_t>& selectedRows) const;
};

#pragma once
// The editing steps of an upload-location list page (the Upload page of the build settings and
// the publish wizard's upload page): add by kind, edit, remove, cut, copy and paste as XML text,
// undo and redo, the enabled state of each command and the checks of the location editors. It
// works on the owner's list through the list control's model, so rows and records stay in step;
// the page only shows the rows and runs the editors.
//
// History: no snapshot is taken when the page opens, so the first change cannot be undone (only
// from the second on).
//
// Clipboard: a copied location never carries its password, and each pasted location gets an ID
// that no other location of the list has, ignoring case: publishing keeps a location's last
// upload by its ID, so two locations of one name would share it.
#include "project/upload_location.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CXmlDocument;
class CObjectListModel;

class CUploadLocationListEditor {
public:
    static constexpr const char* kClipboardRoot = "RV_20_UPLOAD_LOCATION_DATA";
    static constexpr const char* kNoNameMessage = "Please provide a name for this upload location.";
    static constexpr const char* kNameTakenCaption = "Name Already In Use";
    static constexpr const char* kNameTakenMessage =
        "An upload location with that name already exists. Please choose a unique name.";
    static constexpr const char* kNoFolderAddressMessage = "You must specify a folder address.";
    static constexpr const char* kNoFolderPathMessage = "You must specify a folder path.";

    enum class ECommand { Add, Edit, Remove, Cut, Copy, Paste, SelectAll, Undo, Redo };
    enum class ENameCheck { Ok, Empty, Taken };

    // Binds the model to the list (neither owned).
    CUploadLocationListEditor(std::vector<std::unique_ptr<CUploadLocation>>& list, CObjectListModel& model);

    std::vector<std::unique_ptr<CUploadLocation>>& GetList() { return m_list; }
    CUploadLocation* GetAt(size_t row) const { return row < m_list.size() ? m_list[row].get() : nullptr; }

    // A new location of the method: the first free name of the "Upload Location 1" series, port
    // 22 for SFTP and 21 otherwise, taking part in publishing.
    CUploadLocation NewLocation(int32_t method) const;
    // Appends the location and takes a snapshot; its row.
    size_t Add(const CUploadLocation& location);
    // Whether the location has an editor: FTP, SFTP and file copy.
    static bool CanEdit(const CUploadLocation* location);
    // Writes the editor's fields into the row's location (its method stays) and takes a snapshot.
    bool Edit(size_t row, const CUploadLocation& edited);

    // Removes the selected rows' locations and takes a snapshot; how many went. *newSelection as
    // CObjectListModel::RemoveRows gives it.
    size_t Remove(const std::vector<size_t>& selectedRows, int* newSelection);
    // The clipboard text of the selected rows' locations, in list order, without passwords; empty
    // without a selection.
    std::string CopyText(const std::vector<size_t>& selectedRows) const;
    // Puts CopyText on the clipboard; false, the clipboard untouched, without a selection.
    bool Copy(const std::vector<size_t>& selectedRows) const;
    size_t Cut(const std::vector<size_t>& selectedRows, int* newSelection);
    // Whether the clipboard's text begins with the clipboard root.
    static bool CanPaste();
    // Appends the clipboard's locations (elements that cannot be read are skipped), each with
    // an empty password and a unique ID; takes a snapshot when the text held the root. How many
    // were added.
    size_t Paste();
    // Out of memory part way, the list is as before, with a message: 0.
    size_t PasteText(const std::string& text);

    bool CanUndo() const;
    bool CanRedo() const;
    // Restores the previous or the undone state; false when nothing changed.
    bool Undo();
    bool Redo();

    // Whether the command can run with that many of the rows selected.
    bool IsEnabled(ECommand command, size_t selectedCount) const;

    // The editor's name check: the name differs from the entry name (ignoring case) and another
    // location of the list has exactly that name.
    ENameCheck CheckName(const std::string& name, const std::string& entryName) const;

private:
    size_t PasteRecords(const std::string& text);
    bool WriteRows(const std::vector<size_t>& selectedRows, CXmlDocument& doc) const;
    std::vector<std::string> Names() const;

    std::vector<std::unique_ptr<CUploadLocation>>& m_list;
    CObjectListModel& m_model;
};

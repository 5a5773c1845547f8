#pragma once
// The editing steps of an upload-location list page (the Upload page of the build settings and
// the publish wizard's upload page): the shared record-list steps, with new locations by kind,
// their edit, the enabled state of each command and the checks of the location editors. The page
// only shows the rows and runs the editors.
//
// History: no snapshot is taken when the page opens, so the first change cannot be undone (only
// from the second on).
//
// Clipboard: a copied location never carries its password, and each pasted location gets an ID
// that no other location of the list has, ignoring case: publishing keeps a location's last
// upload by its ID, so two locations of one name would share it.
#include "foundation/record_list_editor.h"
#include "project/upload_location.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CUploadLocationListEditor : public CRecordListEditor<CUploadLocation> {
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

    // A new location of the method: the first free name of the "Upload Location 1" series, port
    // 22 for SFTP and 21 otherwise, taking part in publishing.
    CUploadLocation NewLocation(int32_t method) const;
    // Appends the location and takes a snapshot; its row.
    size_t Add(const CUploadLocation& location);
    // Whether the location has an editor: FTP, SFTP and file copy.
    static bool CanEdit(const CUploadLocation* location);
    // Writes the editor's fields into the row's location (its method stays) and takes a snapshot.
    bool Edit(size_t row, const CUploadLocation& edited);

    // The clipboard's locations (elements that cannot be read are skipped), each with an empty
    // password and a unique ID; how many were added, 0 when the text lacked the root.
    size_t Paste() { return CRecordListEditor::Paste().value_or(0); }
    size_t PasteText(const std::string& text) { return CRecordListEditor::PasteText(text).value_or(0); }

    // Whether the command can run with that many of the rows selected.
    bool IsEnabled(ECommand command, size_t selectedCount) const;

    // The editor's name check: the name differs from the entry name (ignoring case) and another
    // location of the list has exactly that name.
    ENameCheck CheckName(const std::string& name, const std::string& entryName) const;
};

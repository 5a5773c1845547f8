#pragma once
// The editing steps of the project's languages page: add a language module, remove languages,
// make one the default, the enabled state of each command and the checks before the page may be
// left, over the shared record-list steps (no clipboard). The page only shows the rows and runs
// the add dialog.
//
// History: the page's opening state is the first snapshot, so undo never goes back past it.
#include "foundation/record_list_editor.h"
#include "screens/vyx_language_map.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CProjectLanguageEditor : public CRecordListEditor<CVYXLanguageMap> {
public:
    static constexpr const char* kValidationCaption = "Data Validation Error";
    static constexpr const char* kNoLanguageMessage = "You must include at least one language module in your setup.";
    static constexpr const char* kOneDefaultMessage = "You must set one language as the default language.";
    static constexpr const char* kCannotRemoveCaption = "Cannot Remove Item";
    static constexpr const char* kCannotRemoveMessage =
        "You cannot remove the default language. You must set a different language as the default before you "
        "remove the selected one.";
    static constexpr const char* kNoMessageFileMessage =
        "The selected language cannot be the default language because it does not have a messages file.";

    enum class ECommand { Add, Remove, SetDefault, SelectAll, Undo, Redo };
    enum class ESetDefault { Nothing, NoMessageFile, Done };

    // Binds the model to the list (neither owned) and takes the opening snapshot.
    CProjectLanguageEditor(std::vector<std::unique_ptr<CVYXLanguageMap>>& list, CObjectListModel& model);

    // Appends a copy of the module (its default flag as the module has it) and takes a snapshot;
    // its row.
    size_t Add(const CVYXLanguageMap& module);
    // False when a selected language is the default: then nothing may go.
    bool CanRemove(const std::vector<size_t>& selectedRows) const;
    // Removes the selected languages (none when CanRemove refuses); a snapshot when any went.
    size_t Remove(const std::vector<size_t>& selectedRows, int* newSelection);
    // Makes the one selected language the default, when it has a message file.
    ESetDefault SetDefault(const std::vector<size_t>& selectedRows);

    // Empty when the page may be left, else the message that keeps it.
    std::string CheckLeave() const;

    bool IsEnabled(ECommand command, const std::vector<size_t>& selectedRows) const;
};

/*
 * Decides whether a location editor may accept its name, and tells the user when it may not. The
 * verdict comes from the list's own check, or from a plain test for emptiness when there is no
 * list.
 */
#include "builder/ui/location_name_check.h"

#include "builder/ui/build_settings_page.h"
#include "builder/upload_location_list_editor.h"

#include <wx/textctrl.h>

bool AcceptLocationName(const CUploadLocationListEditor* list, wxTextCtrl* nameBox, const std::string& name,
                        const std::string& entryName)
{
    using ENameCheck = CUploadLocationListEditor::ENameCheck;
    // Without a list there is nothing to compare with, so a duplicate cannot be found and any name
    // that is not empty passes.
    const ENameCheck check = list ? list->CheckName(name, entryName)
                                  : (name.empty() ? ENameCheck::Empty : ENameCheck::Ok);
    if (check == ENameCheck::Empty) {
        CBuildSettingsPage::RefuseBox(nameBox, "Notice", CUploadLocationListEditor::kNoNameMessage);
        return false;
    }
    if (check == ENameCheck::Taken) {
        CBuildSettingsPage::RefuseBox(nameBox, CUploadLocationListEditor::kNameTakenCaption,
                                      CUploadLocationListEditor::kNameTakenMessage);
        return false;
    }
    return true;
}

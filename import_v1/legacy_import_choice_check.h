#pragma once
// The import dialog's checks on OK, in their order, and the completion of the output path: kept
// here so that the dialog only moves values between its controls and the choice.
#include "import_v1/legacy_import_host.h"

#include <string>

class CLegacyImportChoiceCheck {
public:
    // The box that gets the focus after a failed check.
    enum EField { FieldNone, FieldClientProject, FieldServerFile, FieldPassword, FieldOutputProject };
    static constexpr const char* kCaption = "Data Validation Error";

    // Checks the fields in order and stops at the first failure, giving its box and *message.
    // When all pass, the output path is completed and FieldNone is returned.
    static EField Validate(CLegacyImportChoice& choice, std::string* message);
    // ".rv2" appended unless the file name has that extension (any letter case); a name ending in
    // a point gets "rv2".
    static std::string CompleteOutputPath(const std::string& path);
};

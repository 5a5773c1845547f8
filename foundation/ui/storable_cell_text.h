#pragma once
// The check of a text typed into a property grid's cell, for a row whose text is stored in the
// project: a character with no place in Windows-1252 is refused by name while the cell's editor is
// open, and the editor stays with the typed text, as Return or OK left it.
class wxVariant;
class wxPGValidationInfo;

class CStorableCellText {
public:
    // For a row's ValidateValue.
    static bool Validate(const wxVariant& value, wxPGValidationInfo& info);
};

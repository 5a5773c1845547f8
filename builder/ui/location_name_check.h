#pragma once
// The name check that both location editors run when they are confirmed.
#include <string>

class CUploadLocationListEditor;
class wxTextCtrl;

// False, after the editor's message with the name box focused, for an empty name or (with a
// list) the exact name of another location.
bool AcceptLocationName(const CUploadLocationListEditor* list, wxTextCtrl* nameBox, const std::string& name,
                        const std::string& entryName);

#pragma once
// The row of OK, Cancel and Help at the foot of the program's dialogs, right-aligned; OK is the
// default button.
class wxBoxSizer;
class wxWindow;

wxBoxSizer* MakeOkCancelHelpRow(wxWindow* dialog);

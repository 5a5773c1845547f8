#pragma once
// Opens the property dialog of a Custom screen's control by its type and, after OK, writes the
// dialog's values into the control. The texts typed are stored in the screen's message tables
// while the dialog runs, so a caller that gets false gives the screen back from its own copy.
class CDesignDoc;
class CVYXCtrlBase;
class CVYXScreenCustom;
class wxWindow;

// True when the dialog ended with OK and its values were applied, and for a type without a dialog;
// false when it was cancelled. The dialog offers doc's languages.
bool RunCustomControlPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control, CVYXScreenCustom& screen);

#pragma once
// The item properties dialogs as the item-list pages open them: each fills its dialog from the
// entry (the entry's ID is the item's number), shows it modally over parent and, on OK, copies
// the dialog's fields back into the entry (the message ids stay as they are). The texts are
// edited in the screen's message tables directly, in every language chosen in the dialog; they
// stay there after Cancel too, for the page to take back. The language choice lists doc's
// languages. wxID_OK or wxID_CANCEL.
class CButtonTextInfo;
class CDesignDoc;
class CCheckBoxInfo;
class CComboElement;
class CEditElement;
class CRadioElement;
class CVYXScreenBase;
class wxWindow;

int EditButtonItem(wxWindow* parent, CDesignDoc& doc, CButtonTextInfo& item, CVYXScreenBase* screen);
int EditCheckBoxItem(wxWindow* parent, CDesignDoc& doc, CCheckBoxInfo& item, CVYXScreenBase* screen);
int EditComboBoxItem(wxWindow* parent, CDesignDoc& doc, CComboElement& item, CVYXScreenBase* screen);
// After OK the entry's Mask and Placeholder hold the texts the dialog showed.
int EditEditFieldItem(wxWindow* parent, CDesignDoc& doc, CEditElement& item, CVYXScreenBase* screen);
int EditRadioButtonItem(wxWindow* parent, CDesignDoc& doc, CRadioElement& item, CVYXScreenBase* screen);

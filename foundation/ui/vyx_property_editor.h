#pragma once
// A property-grid editor that hands each text control it makes to its row, so the row can give
// it the program's edit box (menu, insertions, spelling). One editor per kind of control: a text
// box, a text box with a drop-down list, a text box with a "..." button.
#include <wx/propgrid/editors.h>

class CVYXPropertyEditors {
public:
    static wxPGEditor* TextCtrl();
    static wxPGEditor* ComboBox();
    static wxPGEditor* TextCtrlAndButton();
};

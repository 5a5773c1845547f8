#pragma once
// The font dialog of the screen styles: face, style, size, effects, "Anti-alias" (hideable),
// "Script" (the Windows character sets by name) and a sample. It edits a copy of the
// description; GetFont gives the edited copy after OK, the original stays untouched on Cancel.
#include "foundation/qm_font.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxListBox;
class wxStaticText;

class CQMFontDialog : public wxDialog {
public:
    CQMFontDialog(wxWindow* parent, const CQMFont& font, bool showAntiAlias = true);

    const CQMFont& GetFont() const { return m_Font; }

    bool TransferDataToWindow() override;
    // False, with a message, for a size that is not a whole number of points from 1 to 1638.
    bool TransferDataFromWindow() override;

    wxListBox* GetFaceList() const { return m_pFaces; }
    wxComboBox* GetSizeBox() const { return m_pSize; }

private:
    // The description the controls show now; false when the size is not usable.
    bool ReadControls(CQMFont* font) const;
    void UpdateSample();

    CQMFont m_Font;
    wxListBox* m_pFaces = nullptr;
    wxListBox* m_pStyles = nullptr;
    wxComboBox* m_pSize = nullptr;
    wxCheckBox* m_pStrikeOut = nullptr;
    wxCheckBox* m_pUnderline = nullptr;
    wxCheckBox* m_pAntiAlias = nullptr;
    wxChoice* m_pScript = nullptr;
    wxStaticText* m_pSample = nullptr;
};

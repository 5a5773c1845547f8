/*
 * Lets the user edit a font description through lists, check boxes and a live sample. The
 * constructor builds the controls, and TransferDataToWindow fills them from m_Font when the dialog
 * is shown. ReadControls turns the controls back into a description, both for the sample after a
 * change and for TransferDataFromWindow on OK. Until OK succeeds m_Font keeps the values the
 * dialog opened with, and ReadControls compares against them to leave untouched values exactly as
 * they were.
 */
#include "foundation/ui/qm_font_dialog.h"

#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"
#include "foundation/ui/qm_font_wx.h"
#include "foundation/ui/tab_order.h"
#include "foundation/windows_char_set.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/fontenum.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

constexpr int kMaxPoints = 1638;
// The order carries meaning: an index of 2 or more is bold and an odd index is italic, so 3 is
// "Bold Italic". TransferDataToWindow and ReadControls both rely on it.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};

// Stacks a label over its control. Without stretch the control keeps its own height, as the
// one-line size and script boxes need, while the width still fills the column.
wxBoxSizer* Labelled(const wxString& label, wxWindow* control, bool stretch = true)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(CTabOrder::LabelFor(control, label), 0, wxBOTTOM, 2);
    column->Add(control, stretch ? 1 : 0, wxEXPAND);
    return column;
}

} // namespace

CQMFontDialog::CQMFontDialog(wxWindow* parent, const CQMFont& font, bool showAntiAlias)
    : wxDialog(parent, wxID_ANY, "Font", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    m_Font = font;
    wxArrayString faces = wxFontEnumerator::GetFacenames();
    // Sorted without regard to case, so that faces starting with a small letter are not gathered
    // at the end.
    faces.Sort([](const wxString& a, const wxString& b) { return a.CmpNoCase(b); });
    m_pFaces = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(200, 160), faces, wxLB_SINGLE);
    m_pStyles = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(110, 160));
    for (const char* style : kStyles)
        m_pStyles->Append(style);
    m_pSize = new wxComboBox(this, wxID_ANY, "", wxDefaultPosition, wxSize(70, -1));
    for (int points : CWindowsCharSets::GetStandardSizes())
        m_pSize->Append(wxString::Format("%d", points));

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(Labelled("&Font:", m_pFaces), 1, wxEXPAND | wxRIGHT, 8);
    lists->Add(Labelled("Font st&yle:", m_pStyles), 0, wxEXPAND | wxRIGHT, 8);
    lists->Add(Labelled("&Size:", m_pSize, false), 0, wxEXPAND);

    auto* effects = new wxStaticBoxSizer(wxVERTICAL, this, "Effects");
    m_pStrikeOut = new wxCheckBox(effects->GetStaticBox(), wxID_ANY, "Stri&keout");
    m_pUnderline = new wxCheckBox(effects->GetStaticBox(), wxID_ANY, "&Underline");
    m_pAntiAlias = new wxCheckBox(effects->GetStaticBox(), wxID_ANY, "Anti-alias");
    effects->Add(m_pStrikeOut, 0, wxALL, 3);
    effects->Add(m_pUnderline, 0, wxALL, 3);
    effects->Add(m_pAntiAlias, 0, wxALL, 3);
    // A hidden box still takes the flag in TransferDataToWindow and gives it back in ReadControls,
    // so the font's setting survives. Hiding it before the sizer is fitted also leaves no gap.
    m_pAntiAlias->Show(showAntiAlias);

    m_pScript = new wxChoice(this, wxID_ANY);
    for (const CWindowsCharSet& set : CWindowsCharSets::GetAll())
        m_pScript->Append(set.m_pszName);

    auto* sample = new wxStaticBoxSizer(wxVERTICAL, this, "Sample");
    // wxST_NO_AUTORESIZE keeps the label's size when UpdateSample gives it a larger or smaller
    // font.
    m_pSample = new wxStaticText(sample->GetStaticBox(), wxID_ANY, "AaBbYyZz", wxDefaultPosition,
                                 wxSize(-1, 60), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    sample->Add(m_pSample, 1, wxEXPAND | wxALL, 4);

    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    lower->Add(effects, 0, wxEXPAND | wxRIGHT, 8);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(sample, 1, wxEXPAND);
    right->Add(Labelled("Sc&ript:", m_pScript, false), 0, wxEXPAND | wxTOP, 6);
    lower->Add(right, 1, wxEXPAND);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(lists, 1, wxEXPAND | wxALL, 10);
    all->Add(lower, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    all->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(all);
    // Placed after the fitting, since centring depends on the final size.
    CDialogPlacement::CentreOnOpener(*this);

    // The three events are bound to every control in the list, though a control sends just the
    // kind that suits it. The anti-alias box is not in the list: the wxFont made for the sample
    // carries no such flag.
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_pFaces, m_pStyles, m_pStrikeOut,
                                                              m_pUnderline, m_pScript}) {
        control->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateSample(); });
        control->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateSample(); });
        control->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateSample(); });
    }
    // Typing in the size box and picking from its list are reported by different events.
    m_pSize->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateSample(); });
    m_pSize->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { UpdateSample(); });
}

bool CQMFontDialog::TransferDataToWindow()
{
    const wxString face = AnsiToWx(m_Font.m_strFaceName);
    // A face this machine lacks stays choosable, so OK does not change it.
    if (m_pFaces->FindString(face) == wxNOT_FOUND)
        m_pFaces->Insert(face, 0);
    m_pFaces->SetStringSelection(face);
    m_pFaces->EnsureVisible(m_pFaces->GetSelection());
    const bool bold = m_Font.m_nWeight >= 600;
    // A weight of 700 with italic selects 2 + 1 = 3, "Bold Italic"; a weight of 500 without italic
    // selects 0, "Regular".
    m_pStyles->SetSelection((bold ? 2 : 0) + (m_Font.m_bItalic ? 1 : 0));
    // The sign is forced to negative, so heights of 16 and -16 show the same point size.
    m_pSize->SetValue(wxString::Format("%d", FontHeightToPointSize(-std::abs(m_Font.m_nHeight))));
    m_pStrikeOut->SetValue(m_Font.m_bStrikeOut != 0);
    m_pUnderline->SetValue(m_Font.m_bUnderline != 0);
    m_pAntiAlias->SetValue(m_Font.m_bAntiAlias);
    const std::string script = CWindowsCharSets::GetName(m_Font.m_nCharSet);
    // A script name missing from the list is added so that it can be shown. ReadControls finds no
    // match for it in the table and so keeps the character set.
    if (m_pScript->FindString(script) == wxNOT_FOUND)
        m_pScript->Append(script);
    m_pScript->SetStringSelection(script);
    // Runs once every control holds its value, so the sample matches the whole description.
    UpdateSample();
    return true;
}

// The caller passes a copy of m_Font in *font; what the controls do not cover, such as the angle,
// stays as it came in.
bool CQMFontDialog::ReadControls(CQMFont* font) const
{
    long points = 0;
    // Checked before anything is written, so *font is unchanged on failure. An empty box, "12.5",
    // 0 and 1639 all fail.
    if (!m_pSize->GetValue().ToLong(&points) || points < 1 || points > kMaxPoints)
        return false;
    std::string face;
    // Without a selected face, or with one that cannot be converted, the face the dialog opened
    // with is kept.
    if (!WxToAnsi(m_pFaces->GetStringSelection(), &face) || face.empty())
        face = m_Font.m_strFaceName;
    font->m_strFaceName = face;
    // With nothing selected GetSelection gives -1, which is taken as "Regular".
    const int style = std::max(0, m_pStyles->GetSelection());
    // The weight is kept when the style list leaves boldness as it was.
    const bool wasBold = m_Font.m_nWeight >= 600;
    const bool bold = style >= 2;
    // A weight of 900 stays 900 under "Bold" and becomes 400 under "Regular"; 500 stays 500 under
    // "Italic" and becomes 700 under "Bold".
    font->m_nWeight = bold == wasBold ? m_Font.m_nWeight : (bold ? 700 : 400);
    font->m_bItalic = style % 2;
    // The height keeps its pixel value when the point size shown was not changed.
    if (points != FontHeightToPointSize(-std::abs(m_Font.m_nHeight)))
        font->m_nHeight = PointSizeToFontHeight(static_cast<int32_t>(points));
    font->m_bStrikeOut = m_pStrikeOut->GetValue() ? 1 : 0;
    font->m_bUnderline = m_pUnderline->GetValue() ? 1 : 0;
    font->m_bAntiAlias = m_pAntiAlias->GetValue();
    for (const CWindowsCharSet& set : CWindowsCharSets::GetAll()) {
        if (m_pScript->GetStringSelection() == set.m_pszName)
            font->m_nCharSet = set.m_nCode;
    }
    return true;
}

bool CQMFontDialog::TransferDataFromWindow()
{
    // The controls are read into a copy, so a refused size leaves m_Font as it was; returning
    // false keeps the dialog open.
    CQMFont edited = m_Font;
    if (!ReadControls(&edited)) {
        Notifier().Show("Font", "Size must be between 1 and 1638 points.");
        m_pSize->SetFocus();
        return false;
    }
    m_Font = edited;
    return true;
}

void CQMFontDialog::UpdateSample()
{
    CQMFont shown = m_Font;
    wxFont font;
    // While the size is unusable, for example half typed, the sample keeps its last font.
    if (ReadControls(&shown) && CQMFontWx::CreateGdiFont(shown, &font)) {
        m_pSample->SetFont(font);
        m_pSample->Refresh();
    }
}

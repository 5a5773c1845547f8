/*
 * Offers the project's themes by name and previews the selected one on a welcome screen loaded
 * once by the constructor. SelectTheme stores the name, applies the theme to that screen and calls
 * PaintPreview, which renders it into m_picture; the panel's paint handler then just draws the
 * stored bitmap. Resizing the panel renders the picture again.
 */
#include "settings/ui/project_wizard_theme_page.h"

#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "screens/theme_list.h"
#include "screens/vyx_screen_base.h"
#include "screens/vyx_theme_data.h"
#include "settings/project_wizard_pages.h"
#include "settings/project_wizard_theme_choice.h"
#include "settings/project_wizard_theme_preview.h"
#include "settings/ui/project_wizard_dlg.h"

#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CProjectWizardThemePage::CProjectWizardThemePage(CProjectWizardDlg* wizard) : CProjectWizardPage(wizard, kPageTheme)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Select a project &theme:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_pThemes = new wxChoice(this, wxID_ANY);
    m_pThemes->SetName("Select a project theme:");
    row->Add(m_pThemes, 1, wxALIGN_CENTER_VERTICAL);
    Column()->Add(row, 0, wxEXPAND | wxBOTTOM, 8);
    m_pPreview = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    // wxAutoBufferedPaintDC needs this style, and the paint handler clears the whole background
    // itself.
    m_pPreview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    Column()->Add(m_pPreview, 1, wxEXPAND);
    m_pPreview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(m_pPreview);
        dc.SetBackground(wxBrush(m_pPreview->GetBackgroundColour()));
        dc.Clear();
        if (m_picture.IsOk())
            dc.DrawBitmap(m_picture, (dc.GetSize().x - m_picture.GetWidth()) / 2,
                          (dc.GetSize().y - m_picture.GetHeight()) / 2, false);
    });
    m_pPreview->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skipping lets the default size handling run as well.
        event.Skip();
        PaintPreview();
    });
    m_pThemes->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { SelectTheme(m_pThemes->GetSelection()); });

    CDesignDoc& doc = Wizard()->GetDocument();
    m_aNames = CProjectWizardThemeChoice::SortedNames(doc.Environment().Themes());
    m_pScreen =
        CProjectWizardThemePreview::LoadWelcome(doc, doc.Environment().Folders().m_strScreensFolder);
    // Rows are appended in the order of m_aNames to an unsorted control, so a row number is also
    // an index into m_aNames.
    for (const std::string& name : m_aNames)
        m_pThemes->Append(AnsiToWx(name));
}

CProjectWizardThemePage::~CProjectWizardThemePage() = default;

bool CProjectWizardThemePage::TransferDataToWindow()
{
    CProjectWizardAnswers& answers = Answers();
    const int index = CProjectWizardThemeChoice::Choose(m_aNames, answers.m_strTheme);
    // Before the first selection GetSelection gives wxNOT_FOUND, so a valid index goes through
    // SelectTheme. When the row is already selected, only the name is written and the preview is
    // not rendered again.
    if (index >= 0 && index != m_pThemes->GetSelection())
        SelectTheme(index);
    else if (index >= 0)
        answers.m_strTheme = m_aNames[static_cast<size_t>(index)];
    return true;
}

void CProjectWizardThemePage::SelectTheme(int index)
{
    if (index < 0 || index >= static_cast<int>(m_aNames.size()))
        return;
    m_pThemes->SetSelection(index);
    const std::string& name = m_aNames[static_cast<size_t>(index)];
    Answers().m_strTheme = name;
    CThemeList& themes = Wizard()->GetDocument().Environment().Themes();
    const CVYXThemeData* theme = themes.FindTheme(name);
    // Without a screen or a matching theme the name is still taken; the screen, if there is one,
    // keeps the look it had.
    if (m_pScreen && theme)
        CProjectWizardThemePreview::ApplyTheme(*m_pScreen, themes, *theme);
    PaintPreview();
}

void CProjectWizardThemePage::PaintPreview()
{
    // Dropped first, so the panel is left blank if the picture cannot be made.
    m_picture = wxBitmap();
    const wxSize size = m_pPreview->GetClientSize();
    const auto& paint = Wizard()->GetServices().paintScreen;
    // The 8 pixels leave a margin of 4 on each side: a 100 by 60 panel asks for a 92 by 52
    // picture. Without the size test the request could be zero or negative.
    if (m_pScreen && paint && size.x > 8 && size.y > 8)
        m_picture = paint(*m_pScreen, size - wxSize(8, 8));
    m_pPreview->Refresh();
}

/*
 * Shows the spelling options and the list of main dictionaries. The check boxes and the custom
 * dictionary are bound to preference fields, while the dictionary list is copied by hand:
 * TransferDataToWindow fills it and TransferDataFromWindow reads it back. Browsing for a main
 * dictionary changes only the list box, so the preferences see the choice at the next transfer.
 */
#include "shell/ui/prefs_spell_checker_page.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/preferences.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/editlbox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

void CPrefsSpellCheckerPage::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* checks = new wxBoxSizer(wxVERTICAL);
    // A braced list has one element type, so the fields gathered here must all have the same type;
    // one of another type needs its own BindCheck call.
    for (const auto& [label, field] : {std::pair{"&Always suggest corrections", &m_Prefs.m_bAlwaysSuggestCorrections},
                                       std::pair{"&Suggest from main dictionaries only",
                                                 &m_Prefs.m_bSuggestFromMainDictionariesOnly},
                                       std::pair{"Ignore words in &UPPERCASE", &m_Prefs.m_bIgnoreWordsInUppercase},
                                       std::pair{"Ignore words with &numbers", &m_Prefs.m_bIgnoreWordsWithNumbers},
                                       std::pair{"Ignore &Internet and file addresses",
                                                 &m_Prefs.m_bIgnoreInternetAddresses},
                                       std::pair{"&Capitalize sentences", &m_Prefs.m_bCapitalizeSentences}})
        checks->Add(BindCheck(this, label, *field), 0, wxBOTTOM, 3);
    sizer->Add(checks, 0, wxEXPAND | wxBOTTOM, 10);

    auto* custom = new wxBoxSizer(wxHORIZONTAL);
    custom->Add(new wxStaticText(this, wxID_ANY, "Custom &Dictionary:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    custom->Add(BindPath(this, m_Prefs.m_strLastCustDict, "Custom Dictionary"), 1,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    custom->Add(MakeBrowseButton(this, [this] {
        BrowseFile(m_Prefs.m_strLastCustDict, "Custom Dictionary Files (*.dic)|*.dic|All files (*)|*", "dic");
    }));
    sizer->Add(custom, 0, wxEXPAND | wxBOTTOM, 10);

    auto* mainRow = new wxBoxSizer(wxHORIZONTAL);
    mainRow->Add(new wxStaticText(this, wxID_ANY, "&Main Dictionaries:"), 1, wxALIGN_BOTTOM);
    wxButton* browse = MakeBrowseButton(this, [this] { BrowseDictionary(); });
    mainRow->Add(browse, 0, wxALIGN_BOTTOM);
    sizer->Add(mainRow, 0, wxEXPAND | wxBOTTOM, 4);
    m_pDictionaries = new wxEditableListBox(this, wxID_ANY, "Dictionary Paths");
    m_pDictionaries->SetName("Main Dictionaries");
    sizer->Add(m_pDictionaries, 1, wxEXPAND);
    SetSizer(sizer);
}

// Needs the list box from CreateControls. SetStrings replaces the whole content, so a repeated
// call does not double the entries.
bool CPrefsSpellCheckerPage::TransferDataToWindow()
{
    CSAPrefsSubDlg::TransferDataToWindow();
    wxArrayString paths;
    for (const std::string& path : m_Prefs.m_dictionaries)
        paths.Add(PathToWx(path));
    m_pDictionaries->SetStrings(paths);
    return true;
}

bool CPrefsSpellCheckerPage::TransferDataFromWindow()
{
    // If the base class refuses, the stored dictionaries are left untouched.
    if (!CSAPrefsSubDlg::TransferDataFromWindow())
        return false;
    wxArrayString paths;
    m_pDictionaries->GetStrings(paths);
    // The vector is rebuilt from the list box in its order, so removed and edited entries need no
    // separate handling.
    m_Prefs.m_dictionaries.clear();
    for (const wxString& path : paths) {
        if (!path.empty())
            m_Prefs.m_dictionaries.push_back(WxToPath(path));
    }
    return true;
}

void CPrefsSpellCheckerPage::BrowseDictionary()
{
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString, kDictionaryFilter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxArrayString paths;
    m_pDictionaries->GetStrings(paths);
    // GetNextItem gives -1 when no row is selected.
    const long selected = m_pDictionaries->GetListCtrl()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // The list box shows a blank last row for new entries, which GetStrings leaves out. With two
    // paths, row 2 is that blank row and fails the size test, so the file is appended; row 1 would
    // be replaced.
    if (selected >= 0 && static_cast<size_t>(selected) < paths.size())
        paths[static_cast<size_t>(selected)] = dialog.GetPath();
    else
        paths.Add(dialog.GetPath());
    m_pDictionaries->SetStrings(paths);
}

/*
 * Edits copies of the editor preferences and key map on two notebook pages, so the caller's
 * objects are untouched. The controls are filled by hand when the pages are built. Colour changes
 * go into m_Prefs and key changes into m_Keys as they are made; the remaining settings are read
 * from the controls in TransferDataFromWindow, which also puts the key map into the preferences.
 */
#include "scripting/ui/editor_settings_dlg.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/book_page_room.h"
#include "foundation/ui/book_page_keys.h"
#include "foundation/ui/key_stroke_text.h"
#include "foundation/ui/tab_order.h"
#include "scripting/accelerator_key_text.h"
#include "scripting/editor_command_map.h"
#include "foundation/ui/help_topic_binding.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/fontenum.h>
#include <wx/fontpicker.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Window options by their place in the record.
constexpr size_t kColourSyntax = 0;
constexpr size_t kAutoIndent = 6;
constexpr size_t kTabExpand = 14;
// Holds a number of columns, where the three options before it are flags.
constexpr size_t kTabSize = 15;

struct SColourItem {
    const char* m_pszName;
    size_t m_nIndex; // in the record's colours
};

// The order here is the order of the entries in the colour choice, whose selection indexes this
// table directly: selecting "Numbers" gives 2, and so colour 6 of the record.
constexpr SColourItem kColourItems[] = {
    {"Window background", 0}, {"Plain text", 4}, {"Numbers", 6},      {"Keywords", 8},
    {"Operators", 10},        {"Comments", 14},  {"Strings", 16},     {"Line numbers", 26},
    {"Bookmarks", 3},
};

// The lowest byte is red: 0xFF8000 gives red 0, green 128, blue 255. A value above 0xFFFFFF is no
// plain colour and is shown as white.
wxColour ColourOf(uint32_t bgr)
{
    return bgr > 0xFFFFFF ? *wxWHITE : wxColour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The reverse of ColourOf for plain colours; the alpha part is dropped.
uint32_t BgrOf(const wxColour& colour)
{
    return colour.Red() | (colour.Green() << 8) | (colour.Blue() << 16);
}

// A text that cannot be read as a key gives a default SHotKey. The modifiers are translated one by
// one, because the two records have their own flag constants.
SHotKey HotKeyOfText(const std::string& text)
{
    SHotKey key;
    const auto accelerator = AcceleratorFromKeyText(text, 0);
    if (!accelerator)
        return key;
    key.m_nModifiers = static_cast<uint8_t>(((accelerator->m_nFlags & SAccelerator::kShift) ? SHotKey::kShift : 0) |
                                            ((accelerator->m_nFlags & SAccelerator::kControl) ? SHotKey::kCtrl : 0) |
                                            ((accelerator->m_nFlags & SAccelerator::kAlt) ? SHotKey::kAlt : 0));
    key.m_nKey = accelerator->m_nKey;
    return key;
}

std::string TextOfHotKey(const SHotKey& key)
{
    SAccelerator accelerator;
    accelerator.m_nFlags = static_cast<uint8_t>(((key.m_nModifiers & SHotKey::kShift) ? SAccelerator::kShift : 0) |
                                                ((key.m_nModifiers & SHotKey::kCtrl) ? SAccelerator::kControl : 0) |
                                                ((key.m_nModifiers & SHotKey::kAlt) ? SAccelerator::kAlt : 0));
    accelerator.m_nKey = static_cast<uint16_t>(key.m_nKey);
    const std::string text = KeyTextFromAccelerator(accelerator);
    // A key without a text still gets a row, such as "Key 255". RemoveSelectedKey relies on the
    // list having one row for each key.
    return text.empty() ? "Key " + std::to_string(key.m_nKey) : text;
}

} // namespace

// commandName may be empty, in which case CreateKeys lists the commands by number. It is stored
// before the pages are built because CreateKeys calls it.
CEditorSettingsDlg::CEditorSettingsDlg(wxWindow* parent, const wxString& caption, const CCodePreferences& preferences,
                                       const CEditorKeyMap& keys, std::function<std::string(uint32_t)> commandName)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_Prefs(preferences), m_Keys(keys), m_CommandName(std::move(commandName))
{
    auto* book = new wxNotebook(this, wxID_ANY);
    book->AddPage(CreateOptions(book), "Options");
    book->AddPage(CreateKeys(book), "Keyboard");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(book, 1, wxEXPAND | wxALL, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxHELP), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(sizer);
    CBookPageRoom::SizePages(book);
    CHelpTopicBinding::Bind(this, "EDITOR_SETTINGS");
    CBookPageKeys::Bind(this);
    CentreOnParent();
}

wxWindow* CEditorSettingsDlg::CreateOptions(wxWindow* parent)
{
    auto* page = new wxPanel(parent);
    const auto& options = m_Prefs.m_aWindowOptions;
    auto* window = new wxStaticBoxSizer(wxVERTICAL, page, "Window");
    // The check boxes are children of the static box, whose sizer lays them out; the controls in
    // the grid below belong to the page.
    wxWindow* box = window->GetStaticBox();
    m_pColourSyntax = new wxCheckBox(box, wxID_ANY, "&Colour the syntax");
    m_pColourSyntax->SetValue(options[kColourSyntax] != 0);
    m_pAutoIndent = new wxCheckBox(box, wxID_ANY, "&Indent new lines like the line above");
    m_pAutoIndent->SetValue(options[kAutoIndent] != 0);
    m_pExpandTabs = new wxCheckBox(box, wxID_ANY, "Insert &blanks for tabs");
    m_pExpandTabs->SetValue(options[kTabExpand] != 0);
    m_pLineNumbers = new wxCheckBox(box, wxID_ANY, "Show line &numbers");
    m_pLineNumbers->SetValue(m_Prefs.m_nLineNumbersEnabled != 0);
    for (wxWindow* check : {static_cast<wxWindow*>(m_pColourSyntax), static_cast<wxWindow*>(m_pAutoIndent),
                            static_cast<wxWindow*>(m_pExpandTabs), static_cast<wxWindow*>(m_pLineNumbers)})
        window->Add(check, 0, wxALL, 4);

    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    // The field takes 1 to 16; a stored size of 0 or less starts as 4.
    m_pTabSize = new wxSpinCtrl(page, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 16,
                                options[kTabSize] > 0 ? options[kTabSize] : 4);
    m_pUndoLimit = new wxSpinCtrl(page, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, -1, 10000,
                                  m_Prefs.m_nUndoLimit);
    const SCodeFont& record = m_Prefs.m_Font;
    // The record's height is in pixels of a 96-dpi screen; the picker speaks points.
    const int pixels = record.lfHeight < 0 ? -record.lfHeight : (record.lfHeight ? record.lfHeight : 12);
    // Adding 48, half of 96, rounds to the nearest point: 13 pixels give (936 + 48) / 96 = 10
    // points. The height's sign was dropped above, and a height of 0 counts as 12 pixels, or 9
    // points.
    wxFontInfo info((pixels * 72 + 48) / 96);
    info.Family(wxFONTFAMILY_TELETYPE);
    // A face this system lacks (the stored default may be one) is left to the family.
    if (wxFontEnumerator::IsValidFacename(AnsiToWx(record.lfFaceName)))
        info.FaceName(AnsiToWx(record.lfFaceName));
    const wxFont font(info);
    m_pFont = new wxFontPickerCtrl(page, wxID_ANY, font);
    m_pColourItem = new wxChoice(page, wxID_ANY);
    for (const SColourItem& item : kColourItems)
        m_pColourItem->Append(item.m_pszName);
    m_pColourItem->SetSelection(0);
    // Starts with the colour of the entry selected just above; OnColourItem keeps the two together
    // afterwards.
    m_pColour = new wxColourPickerCtrl(page, wxID_ANY, ColourOf(m_Prefs.m_aColors[kColourItems[0].m_nIndex]));
    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    colourRow->Add(m_pColourItem, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    colourRow->Add(m_pColour, 0, wxALIGN_CENTER_VERTICAL);
    // Fills the left column of the grid. Each call has to be followed by one Add for the right
    // column, or the later rows shift by a cell.
    auto label = [&](const char* text, wxWindow* control) {
        grid->Add(CTabOrder::LabelFor(control, text), 0, wxALIGN_CENTER_VERTICAL);
        control->SetName(wxString(text).AfterFirst('&').BeforeFirst(':'));
    };
    label("&Tab size:", m_pTabSize);
    grid->Add(m_pTabSize, 0);
    label("&Undo levels (-1: no limit):", m_pUndoLimit);
    grid->Add(m_pUndoLimit, 0);
    label("&Font:", m_pFont);
    grid->Add(m_pFont, 1, wxEXPAND);
    label("C&olour of:", m_pColourItem);
    grid->Add(colourRow, 1, wxEXPAND);
    m_pColourItem->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnColourItem(); });
    // One picker serves all the colour entries, so a change is stored at once; read only at OK, it
    // would keep just the colour of the entry selected last.
    m_pColour->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent& event) {
        m_Prefs.m_aColors[kColourItems[m_pColourItem->GetSelection()].m_nIndex] = BgrOf(event.GetColour());
    });

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(window, 0, wxEXPAND | wxALL, 8);
    sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    page->SetSizer(sizer);
    return page;
}

// Builds the keyboard page. m_aCommands grows in step with the choice, so a selection index finds
// its command id there.
wxWindow* CEditorSettingsDlg::CreateKeys(wxWindow* parent)
{
    auto* page = new wxPanel(parent);
    m_pCommand = new wxChoice(page, wxID_ANY);
    m_pCommand->SetName("Command");
    const CEditorCommandMap map;
    for (uint32_t command : map.GetEditorCommands()) {
        m_aCommands.push_back(command);
        m_pCommand->Append(AnsiToWx(m_CommandName ? m_CommandName(command) : std::to_string(command)));
    }
    m_pCommand->SetSelection(0);
    m_pKeys = new wxListBox(page, wxID_ANY, wxDefaultPosition, wxSize(-1, 100));
    m_pKeys->SetName("Current keys");
    // Read-only, since the field shows a recorded key stroke: OnKeyDown fills it and remembers the
    // text in m_strEnteredKey, which the Assign button uses.
    m_pNewKey = new wxTextCtrl(page, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_pNewKey->SetName("New key");
    auto* assign = new wxButton(page, wxID_ANY, "&Assign");
    auto* remove = new wxButton(page, wxID_ANY, "&Remove");
    m_pCommand->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillKeys(); });
    m_pNewKey->Bind(wxEVT_KEY_DOWN, &CEditorSettingsDlg::OnKeyDown, this);
    CBookPageKeys::LeaveToWindow(m_pNewKey);
    assign->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AssignKey(m_strEnteredKey); });
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelectedKey(); });

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(CTabOrder::LabelFor(m_pCommand, "&Command:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    sizer->Add(m_pCommand, 0, wxEXPAND | wxALL, 8);
    sizer->Add(CTabOrder::LabelFor(m_pKeys, "Current &keys:"), 0, wxLEFT | wxRIGHT, 8);
    sizer->Add(m_pKeys, 1, wxEXPAND | wxALL, 8);
    sizer->Add(CTabOrder::LabelFor(m_pNewKey, "&Press new shortcut key:"), 0, wxLEFT | wxRIGHT, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pNewKey, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(assign, 0, wxRIGHT, 6);
    row->Add(remove, 0);
    sizer->Add(row, 0, wxEXPAND | wxALL, 8);
    page->SetSizer(sizer);
    // Needs the command choice and the key list, and the selection set above, to show the first
    // command's keys.
    FillKeys();
    return page;
}

// 0 stands for no selection; AssignKey refuses to bind to it.
uint32_t CEditorSettingsDlg::GetSelectedCommand() const
{
    const int selection = m_pCommand->GetSelection();
    return selection == wxNOT_FOUND ? 0 : m_aCommands[static_cast<size_t>(selection)];
}

// Rows follow the order of GetHotKeys, which RemoveSelectedKey depends on to turn a row into a
// key.
void CEditorSettingsDlg::FillKeys()
{
    m_pKeys->Clear();
    for (const SHotKey& key : m_Keys.GetHotKeys(GetSelectedCommand()))
        m_pKeys->Append(wxString::FromUTF8(TextOfHotKey(key)));
}

void CEditorSettingsDlg::OnColourItem()
{
    m_pColour->SetColour(ColourOf(m_Prefs.m_aColors[kColourItems[m_pColourItem->GetSelection()].m_nIndex]));
}

// Records the stroke in place of typing it. A plain Tab is passed on so that the keyboard can
// still leave the field; other strokes are not skipped and go no further.
void CEditorSettingsDlg::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_TAB && !event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    // Escape drops the recorded key.
    const bool drop = CBookPageKeys::IsDropKey(event);
    const std::string key = drop ? std::string() : KeyStrokeText(event);
    // A stroke that yields no text leaves the earlier recorded key in place.
    if (key.empty() && !drop)
        return;
    m_strEnteredKey = key;
    m_pNewKey->ChangeValue(wxString::FromUTF8(m_strEnteredKey));
}

// False, with nothing changed, when no key has been recorded, the text is not a key, or no command
// is selected. The binding goes into m_Keys and reaches the preferences only at OK.
bool CEditorSettingsDlg::AssignKey(const std::string& keyText)
{
    const SHotKey key = HotKeyOfText(keyText);
    if (key.m_nKey == 0 || !GetSelectedCommand())
        return false;
    m_Keys.Bind(key, GetSelectedCommand());
    FillKeys();
    return true;
}

bool CEditorSettingsDlg::RemoveSelectedKey()
{
    const int selection = m_pKeys->GetSelection();
    // The keys are fetched again in the order FillKeys listed them, and the row is checked against
    // their number before it is used as an index.
    const std::vector<SHotKey> keys = m_Keys.GetHotKeys(GetSelectedCommand());
    if (selection == wxNOT_FOUND || selection >= static_cast<int>(keys.size()))
        return false;
    m_Keys.Unbind(keys[static_cast<size_t>(selection)]);
    FillKeys();
    return true;
}

// The dialog calls this when OK is pressed and closes because it returns true. Cancel does not
// come here, so m_Prefs then keeps its earlier options, font and key map.
bool CEditorSettingsDlg::TransferDataFromWindow()
{
    auto& options = m_Prefs.m_aWindowOptions;
    options[kColourSyntax] = m_pColourSyntax->GetValue() ? 1 : 0;
    options[kAutoIndent] = m_pAutoIndent->GetValue() ? 1 : 0;
    options[kTabExpand] = m_pExpandTabs->GetValue() ? 1 : 0;
    options[kTabSize] = m_pTabSize->GetValue();
    m_Prefs.m_nLineNumbersEnabled = m_pLineNumbers->GetValue() ? 1 : 0;
    m_Prefs.m_nUndoLimit = m_pUndoLimit->GetValue();
    const wxFont font = m_pFont->GetSelectedFont();
    // Without a valid font the stored one stays; likewise a face name that cannot be converted
    // leaves the stored name.
    if (font.IsOk()) {
        std::string face;
        if (WxToAnsi(font.GetFaceName(), &face))
            m_Prefs.m_Font.lfFaceName = face;
        // Back to 96-dpi pixels, rounded by adding half of 72: 10 points give (960 + 36) / 72 =
        // 13, stored as -13. CreateOptions turns 13 pixels into 10 points again.
        m_Prefs.m_Font.lfHeight = -((font.GetPointSize() * 96 + 36) / 72);
        // The weight is reduced to two values: bold or heavier becomes 700, anything lighter 400.
        m_Prefs.m_Font.lfWeight = font.GetWeight() >= wxFONTWEIGHT_BOLD ? 700 : 400;
        m_Prefs.m_Font.lfItalic = font.GetStyle() == wxFONTSTYLE_ITALIC ? 1 : 0;
    }
    m_Prefs.m_KeyMap = m_Keys;
    return true;
}

#include "scripting/ui/qm_code_editor_wnd.h"

#include "foundation/preferences.h"

#include "platform/ansi_text.h"
#include "foundation/clipboard.h"
#include "foundation/line_ends.h"
#include "foundation/lua_string.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/bitmap_strip.h"
#include "foundation/ui/book_page_keys.h"
#include "foundation/ui/frame_commands.h"
#include "foundation/ui/frame_help.h"
#include "foundation/ui/inner_editor_keys.h"
#include "foundation/ui/key_stroke_text.h"
#include "foundation/ui/popups_before_modal.h"
#include "foundation/ui/wx_clipboard.h"
#include "project/action_template_list.h"
#include "project/code_template.h"
#include "project/code_template_list.h"
#include "project/vyx_action.h"
#include "scripting/accelerator_key_text.h"
#include "scripting/action_call_check.h"
#include "scripting/action_call_parser.h"
#include "scripting/action_wizard_insertion.h"
#include "scripting/code_template_insertion.h"
#include "scripting/editor_help_topic.h"
#include "scripting/ui/action_wizard_sheet.h"
#include "scripting/ui/code_editor_drop_target.h"
#include "scripting/ui/code_editor_printout.h"
#include "scripting/ui/edit_action_sheet.h"
#include "scripting/ui/editor_settings_dlg.h"
#include "scripting/editor_command_map.h"
#include "foundation/main_frame_command_table.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/insert_value_dlg.h"
#include "foundation/ui/shell_folder_dialog.h"

#include <climits>
#include <cstring>
#include <new>
#include <optional>
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

using namespace MainFrameCommand;

namespace {

// The script text goes into and is compared with the control in pieces of this many bytes.
constexpr size_t kTextPiece = 1 << 20;

constexpr int kLineNumberMargin = 0;
constexpr int kBookmarkMargin = 1;
constexpr int kBookmarkMarker = 1;
constexpr int kBookmarkMarginWidth = 16;
// The changes the control tells (see SetupLanguage).
constexpr int kModificationEvents = wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT | wxSTC_MOD_INSERTCHECK;

constexpr const char* kLuaKeywords =
    "and end in local return break false for nil then do function not until else if or while "
    "elseif in repeat true this";

// The editor's own commands and the control's. Plain commands are run by message.
struct SControlCommand {
    int m_nCode;
    int m_nMessage;
};

// The editor's paste (PasteText), which leaves the control's for the cases only it handles.
constexpr int kPasteCode = 140;

constexpr SControlCommand kControlCommands[] = {
    {137, wxSTC_CMD_SELECTALL}, {195, wxSTC_CMD_CLEAR},      {197, wxSTC_CMD_CUT},
    {198, wxSTC_CMD_COPY},      {125, wxSTC_CMD_UPPERCASE}, {147, wxSTC_CMD_LOWERCASE},
};

// The control's keys for editing; they go, so only the editor's table binds them.
constexpr std::pair<int, int> kControlEditKeys[] = {
    {'Z', wxSTC_KEYMOD_CTRL}, {'Y', wxSTC_KEYMOD_CTRL}, {'X', wxSTC_KEYMOD_CTRL},
    {'C', wxSTC_KEYMOD_CTRL}, {'V', wxSTC_KEYMOD_CTRL}, {'A', wxSTC_KEYMOD_CTRL},
    {'L', wxSTC_KEYMOD_CTRL}, {'T', wxSTC_KEYMOD_CTRL}, {'D', wxSTC_KEYMOD_CTRL},
    {'U', wxSTC_KEYMOD_CTRL}, {'U', wxSTC_KEYMOD_CTRL | wxSTC_KEYMOD_SHIFT},
    {'Z', wxSTC_KEYMOD_CTRL | wxSTC_KEYMOD_SHIFT}, {'L', wxSTC_KEYMOD_CTRL | wxSTC_KEYMOD_SHIFT},
    {'T', wxSTC_KEYMOD_CTRL | wxSTC_KEYMOD_SHIFT}, {wxSTC_KEY_BACK, wxSTC_KEYMOD_ALT},
    {wxSTC_KEY_BACK, wxSTC_KEYMOD_ALT | wxSTC_KEYMOD_SHIFT}, {wxSTC_KEY_DELETE, wxSTC_KEYMOD_SHIFT},
    {wxSTC_KEY_INSERT, wxSTC_KEYMOD_CTRL}, {wxSTC_KEY_INSERT, wxSTC_KEYMOD_SHIFT},
    {wxSTC_KEY_INSERT, 0}, {wxSTC_KEY_DELETE, 0},
};

// The hot key of a key press, by way of its toolkit key text.
SHotKey HotKeyOf(const wxKeyEvent& event)
{
    SHotKey key;
    const std::string text = KeyStrokeText(event);
    if (text.empty())
        return key; // a modifier alone is no key stroke
    const auto accelerator = AcceleratorFromKeyText(text, 0);
    if (!accelerator)
        return key;
    key.m_nModifiers = static_cast<uint8_t>(((accelerator->m_nFlags & SAccelerator::kShift) ? SHotKey::kShift : 0) |
                                            ((accelerator->m_nFlags & SAccelerator::kControl) ? SHotKey::kCtrl : 0) |
                                            ((accelerator->m_nFlags & SAccelerator::kAlt) ? SHotKey::kAlt : 0));
    key.m_nKey = accelerator->m_nKey;
    return key;
}

// The room a key's change is given before the control makes it, and what a refusal says.
constexpr size_t kRoomForAKey = 64;
constexpr const char* kKeyRefused = "the key was not taken";

// The keys other than characters with which the control changes the text.
bool IsEditingKey(int code)
{
    return code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == WXK_TAB || code == WXK_BACK ||
           code == WXK_DELETE || code == WXK_NUMPAD_DELETE;
}

// The editor's own blink, while it blinks.
constexpr int kCaretBlinkMs = 500;

} // namespace

CQMCodeEditorWnd::CQMCodeEditorWnd(wxWindow* parent, wxWindowID id, IFrameHelp& help, IFrameCommands& commands)
    : wxStyledTextCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME | wxWANTS_CHARS),
      m_FrameHelp(help), m_FrameCommands(commands), m_Look(*this, kLineNumberMargin, kBookmarkMarker),
      m_CaretBlink(*this, [this](bool bBlink) { SetCaretPeriod(bBlink ? kCaretBlinkMs : 0); })
{
    SetName("Script editor");
    // The caret blinks while the program is idle. Each blink's paint makes a device context,
    // which asks the window for its font and colours: held here, they are at hand, where the
    // toolkit would make a new widget each time to tell a control's defaults. The text is drawn
    // in its own styles.
    SetOwnFont(GetFont());
    SetOwnForegroundColour(GetForegroundColour());
    SetOwnBackgroundColour(GetBackgroundColour());
    SetDropTarget(new CCodeEditorDropTarget(this, [this](const std::string& path) { m_ScriptFiles.DropFile(path); }));
    SetupLanguage();
    Bind(wxEVT_CHAR_HOOK, &CQMCodeEditorWnd::OnCharHook, this);
    Bind(wxEVT_KEY_DOWN, &CQMCodeEditorWnd::OnKeyDown, this);
    Bind(wxEVT_CHAR, &CQMCodeEditorWnd::OnChar, this);
    Bind(wxEVT_STC_CHARADDED, &CQMCodeEditorWnd::OnCharAdded, this);
    Bind(wxEVT_STC_MODIFIED, &CQMCodeEditorWnd::OnModified, this);
    Bind(wxEVT_STC_UPDATEUI, &CQMCodeEditorWnd::OnUpdateUI, this);
    Bind(wxEVT_STC_MACRORECORD, &CCodeEditorMacros::OnMacroRecord, &m_Macros);
    Bind(wxEVT_STC_AUTOCOMP_SELECTION_CHANGE, &CQMCodeEditorWnd::OnAutoCompSelectionChange, this);
    Bind(wxEVT_STC_DOUBLECLICK, &CQMCodeEditorWnd::OnDoubleClick, this);
    Bind(wxEVT_CONTEXT_MENU, &CQMCodeEditorWnd::OnContextMenu, this);
    Bind(wxEVT_HELP, &CQMCodeEditorWnd::OnHelp, this);
    // The completion list floats over every window: it goes with the focus, and before a modal
    // window opens.
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        if (AutoCompActive())
            AutoCompCancel();
    });
    CPopupsBeforeModal::CloseOnModal(this, [this] {
        if (AutoCompActive())
            AutoCompCancel();
    });
}

CQMCodeEditorWnd::~CQMCodeEditorWnd() = default;

CEditorKeyMap& CQMCodeEditorWnd::SharedKeyMap()
{
    static CEditorKeyMap keys = [] {
        CEditorKeyMap defaults;
        defaults.ApplyProgramDefaults();
        return defaults;
    }();
    return keys;
}

void CQMCodeEditorWnd::SetupLanguage()
{
    SetLexer(wxSTC_LEX_LUA);
    SetKeyWords(0, kLuaKeywords);
    // The control keeps every step; the undo counter applies the limit.
    SetUndoCollection(true);
    // Only inserts and deletes are told, and each insert before it is made (to refuse what the
    // project cannot store): the control otherwise reports every change of a fold level or style
    // while it draws, and the text before each insert, each converted for the event.
    SetModEventMask(kModificationEvents);
    SetEOLMode(wxSTC_EOL_CRLF);
    // The view may scroll past the last line. Held at the end, where its last line sits at the
    // bottom, each typed key set a scroll position that the toolkit pulled back by a line once
    // both scroll bars showed; the bars came and went, and the editor was resized and painted
    // whole at every key.
    SetEndAtLastLine(false);
    SetMarginType(kLineNumberMargin, wxSTC_MARGIN_NUMBER);
    SetMarginType(kBookmarkMargin, wxSTC_MARGIN_SYMBOL);
    SetMarginMask(kBookmarkMargin, 1 << kBookmarkMarker);
    SetMarginSensitive(kBookmarkMargin, true);
    MarkerDefine(kBookmarkMarker, wxSTC_MARK_ROUNDRECT);
    SetMarginWidth(kBookmarkMargin, 0);
    // The text starts right at the margins. With the control's blank pixel in between, each
    // repaint of a line (the caret's blink twice a second) took in that pixel, which the control
    // paints as part of the margins: it drew the line's number again at every blink.
    SetMarginLeft(0);
    AutoCompSetIgnoreCase(true);
    // The list goes once the word typed matches none of its items.
    AutoCompSetAutoHide(true);
    AutoCompSetSeparator('\n');
    AutoCompSetTypeSeparator(CCodeEditorCompletion::kListTypeSeparator);
    const std::vector<wxBitmap> pictures = CBitmapStrip::Load("code_list.png", *wxWHITE);
    for (size_t kind = 0; kind < pictures.size(); ++kind)
        RegisterImage(static_cast<int>(kind), pictures[kind]);
    ClearControlKeys();
    // Line numbers are on until the preferences say otherwise.
    m_Prefs.m_nLineNumbersEnabled = 1;
    ApplyPreferences();
}

void CQMCodeEditorWnd::ClearControlKeys()
{
    for (const auto& [key, modifiers] : kControlEditKeys)
        CmdKeyClear(key, modifiers);
}

void CQMCodeEditorWnd::ApplyPreferences()
{
    const auto& options = m_Prefs.m_aWindowOptions;
    // Option indexes as in the file: 0 COLORSYNTAX, 3/4 scroll bars, 6 AUTOINDENTMODE,
    // 10 COLUMNSEL, 14 TABEXPAND, 15 TABSIZE.
    SetLexer(options[0] ? wxSTC_LEX_LUA : wxSTC_LEX_NULL);
    SetUseHorizontalScrollBar(options[3] != 0);
    SetUseVerticalScrollBar(options[4] != 0);
    SetMouseSelectionRectangularSwitch(options[10] != 0);
    SetUseTabs(options[14] == 0);
    SetTabWidth(options[15] > 0 ? options[15] : 4);
    m_Undo.SetLimit(m_Prefs.m_nUndoLimit);
    m_Look.Apply(m_Prefs);
    Colourise(0, -1);
}

void CQMCodeEditorWnd::SetUndoLimit(int levels)
{
    m_Prefs.m_nUndoLimit = levels;
    m_Undo.SetLimit(levels);
}

void CQMCodeEditorWnd::LoadPreferences()
{
    if (m_strPreferencesPath.empty())
        return;
    m_Prefs.Load(m_strPreferencesPath);
    SharedKeyMap() = m_Prefs.m_KeyMap;
    ApplyPreferences();
}

bool CQMCodeEditorWnd::SavePreferences()
{
    if (m_strPreferencesPath.empty())
        return false;
    auto& options = m_Prefs.m_aWindowOptions;
    options[3] = GetUseHorizontalScrollBar() ? 1 : 0;
    options[4] = GetUseVerticalScrollBar() ? 1 : 0;
    options[14] = GetUseTabs() ? 0 : 1;
    options[15] = GetTabWidth();
    m_Prefs.m_KeyMap = SharedKeyMap();
    return m_Prefs.Save(m_strPreferencesPath);
}

// ---- text ----

std::string CQMCodeEditorWnd::GetScriptText() const
{
    std::string text;
    WxToAnsi(GetText(), &text);
    return text;
}

void CQMCodeEditorWnd::SetScriptText(const std::string& text)
{
    // Stored text needs no check before it goes in, and a long one is not converted for it.
    m_bApplyingText = true;
    SetReadOnly(false);
    m_bTextRefused = !TakeScriptText(text);
    SetReadOnly(m_bTextRefused);
    m_bApplyingText = false;
    if (text.size() >= CCodeEditorStylePages::kWorthIt && !m_bTextRefused)
        m_StylePages.Track(*this);
    else
        m_StylePages.Forget();
    if (CSharedText* mirrored = m_Mirror.GetText(); mirrored && &mirrored->Get() != &text)
        *mirrored = text;
    m_Mirror.Reset();
    EmptyUndoBuffer();
    m_Undo.Reset();
    m_bEmptyUndoStep = false;
    // An empty editor over a script would let one typed character stand for the whole of it.
    if (m_bTextRefused)
        Notifier().Show("Error", "Out of memory while showing the script \"" + m_strScriptName +
                                     "\" (" + std::to_string(text.size()) +
                                     " bytes). It is kept in the project as it is, but cannot be edited here.");
}

bool CQMCodeEditorWnd::TakeScriptText(const std::string& text)
{
    // The text goes in as UTF-8 piece by piece and without the control's notices: converted whole
    // (to a wxString, and again for the notice) it would cost many times its size at once. The
    // control reports memory it could not get in its status instead of throwing.
    const int mask = GetModEventMask();
    SetModEventMask(0);
    // Nor does the control keep a copy of the text for its undo history: the history starts
    // empty after the text is set.
    SetUndoCollection(false);
    SetStatus(wxSTC_STATUS_OK);
    bool taken = true;
    try {
        ClearAll();
        // Room for the whole text at once and a piece more, rather than the pieces growing it
        // step by step: a text that filled the room to the last byte would be copied whole into a
        // larger one at its last piece (or at the first key typed after it), twice its size at once.
        const size_t room = CAnsiTextMirror::Utf8SizeOf(text) + kTextPiece;
        if (room < INT_MAX)
            Allocate(static_cast<int>(room));
        // Nothing is styled yet: the style bytes are zeros, as large as the text, given back
        // piece by piece as they are made.
        const bool bReleaseStyles = text.size() >= CCodeEditorStylePages::kWorthIt;
        for (size_t at = 0; taken && at < text.size(); at += kTextPiece) {
            const std::string utf8 = AnsiToUtf8(std::string_view(text).substr(at, kTextPiece));
            const auto from = static_cast<size_t>(GetLength());
            AppendTextRaw(utf8.data(), static_cast<int>(utf8.size()));
            taken = GetStatus() == wxSTC_STATUS_OK;
            if (taken && bReleaseStyles)
                CCodeEditorStylePages::ReleaseUnstyled(*this, from);
        }
    } catch (const std::bad_alloc&) {
        taken = false;
    }
    if (!taken) {
        SetStatus(wxSTC_STATUS_OK);
        ClearAll();
    }
    SetUndoCollection(true);
    SetModEventMask(mask);
    return taken;
}

bool CQMCodeEditorWnd::HoldsScriptText(const std::string& text) const
{
    auto* self = const_cast<CQMCodeEditorWnd*>(this);
    const size_t length = static_cast<size_t>(GetLength());
    size_t position = 0;
    for (size_t at = 0; at < text.size(); at += kTextPiece) {
        const std::string utf8 = AnsiToUtf8(std::string_view(text).substr(at, kTextPiece));
        if (position + utf8.size() > length)
            return false;
        const wxCharBuffer held =
            self->GetTextRangeRaw(static_cast<int>(position), static_cast<int>(position + utf8.size()));
        if (held.length() != utf8.size() || std::memcmp(held.data(), utf8.data(), utf8.size()) != 0)
            return false;
        position += utf8.size();
    }
    return position == length;
}

std::string CQMCodeEditorWnd::CurrentLineText(int line) const
{
    wxString text = GetLine(line);
    while (!text.empty() && (text.Last() == '\n' || text.Last() == '\r'))
        text.RemoveLast();
    return WxToAnsiForReading(text);
}

std::string CQMCodeEditorWnd::GetCaretLine(int* column) const
{
    auto* self = const_cast<CQMCodeEditorWnd*>(this);
    const int line = LineFromPosition(GetCurrentPos());
    if (column)
        *column = self->CountCharacters(PositionFromLine(line), GetCurrentPos());
    return CurrentLineText(line);
}

int CQMCodeEditorWnd::LineColumnToPosition(int line, int column) const
{
    return const_cast<CQMCodeEditorWnd*>(this)->PositionRelative(PositionFromLine(line), column);
}

void CQMCodeEditorWnd::ReplaceLineRange(int line, int start, int end, const std::string& text)
{
    SetSelection(LineColumnToPosition(line, start), LineColumnToPosition(line, end));
    ReplaceSelectionRecorded(AnsiToWx(text));
}

void CQMCodeEditorWnd::InsertAtSelection(const std::string& text)
{
    ReplaceSelectionRecorded(AnsiToWx(text));
    EnsureCaretVisible();
}

void CQMCodeEditorWnd::PasteText()
{
    // A recorded macro keeps the control's own paste step; the control alone pastes into
    // several selections.
    if (m_Macros.IsRecording() || GetSelections() > 1 || SelectionIsRectangle()) {
        Paste();
        return;
    }
    // A paste after one still under way comes after it.
    if (m_ForeignPaste.IsBusy()) {
        m_ForeignPaste.Start();
        return;
    }
    // The program's own copies hold the bytes themselves: no conversion, nothing refused.
    if (const std::optional<std::string> own = Clipboard().GetData(CWxClipboard::kPrivateFormat)) {
        InsertPastedText(AnyLineEndToCrLf(*own));
        return;
    }
    m_ForeignPaste.Start();
}

void CQMCodeEditorWnd::PasteOtherText()
{
    wxTextDataObject data;
    {
        wxTheClipboard->UsePrimarySelection(false);
        const wxClipboardLocker lock;
        if (!lock || !wxTheClipboard->GetData(data))
            return;
    }
    std::string bytes;
    if (!PastedTextToAnsiOrRefuse(data.GetText(), &bytes))
        return;
    InsertPastedText(AnyLineEndToCrLf(bytes));
}

void CQMCodeEditorWnd::InsertPastedText(const std::string& ansi)
{
    InsertPastedText(ansi, AnsiToUtf8(ansi));
}

void CQMCodeEditorWnd::InsertPastedText(std::string ansi, const std::string& utf8)
{
    const int start = GetSelectionStart();
    const int end = GetSelectionEnd();
    if (GetReadOnly() || (ansi.empty() && start == end))
        return;
    if (!PrepareChange(ansi.size(), "nothing was pasted"))
        return;
    // The control's notices would convert the whole inserted text once more: the change is told
    // here instead, from the bytes at hand.
    const int mask = GetModEventMask();
    SetModEventMask(0);
    BeginUndoAction();
    SetTargetRange(start, end);
    ReplaceTargetRaw(utf8.data(), static_cast<int>(utf8.size()));
    EndUndoAction();
    SetModEventMask(mask);
    KeepRoomForTyping(utf8.size());
    GotoPos(start + static_cast<int>(utf8.size()));
    m_Undo.OnEdit();
    m_bEmptyUndoStep = false;
    if (m_Mirror.GetText()) {
        m_Mirror.Erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
        m_Mirror.InsertTaken(static_cast<size_t>(start), std::move(ansi));
    }
    if (m_TextChanged)
        m_TextChanged();
}

void CQMCodeEditorWnd::ReplaceSelectionRecorded(const wxString& text)
{
    // Refused before the selection goes, so that the text stays whole (Replace in the Find dialog).
    std::string storable;
    if (!WxToAnsiOrRefuse(text, &storable, this))
        return;
    m_Macros.SetText(text);
    ReplaceSelection(text);
    m_Macros.ClearText();
}

void CQMCodeEditorWnd::InsertTextRecorded(int position, const wxString& text)
{
    m_Macros.SetText(text);
    InsertText(position, text);
    m_Macros.ClearText();
}

void CQMCodeEditorWnd::ShowEditorSettings()
{
    // Each editor command by the text of its menu command.
    auto nameOf = [this](uint32_t code) {
        const CEditorCommandMap map;
        for (size_t i = 0; i < CEditorCommandMap::kPairCount; ++i) {
            if (map.GetEditorCommands()[i] != code)
                continue;
            std::string text = m_FrameCommands.GetCommandText(map.GetMenuIds()[i]);
            if (!text.empty()) {
                std::erase(text, '&');
                return text;
            }
        }
        return "Command " + std::to_string(code);
    };
    CEditorSettingsDlg dialog(this, AnsiToWx(m_strSettingsCaption), m_Prefs, SharedKeyMap(), nameOf);
    if (dialog.ShowModal() == wxID_OK)
        ApplySettings(dialog.GetPreferences(), dialog.GetKeys());
    SetFocus();
}

void CQMCodeEditorWnd::ApplySettings(const CCodePreferences& preferences, const CEditorKeyMap& keys)
{
    m_Prefs = preferences;
    SharedKeyMap() = keys;
    ApplyPreferences();
    SavePreferences();
    if (m_SettingsChanged)
        m_SettingsChanged();
}

// ---- events ----

void CQMCodeEditorWnd::OnChar(wxKeyEvent& event)
{
    // A typed character the project cannot store is refused before the control sees it, so that
    // neither it nor the selection it would replace changes the text or its undo history.
    const wxUniChar typed = event.GetUnicodeKey();
    std::string ignored;
    if (typed.GetValue() < 0x20 || event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    if (!WxToStorableAnsi(wxString(typed), &ignored)) {
        RefuseCharacter(typed);
        return;
    }
    if (GetReadOnly() || PrepareChange(kRoomForAKey, kKeyRefused))
        event.Skip();
}

void CQMCodeEditorWnd::OnModified(wxStyledTextEvent& event)
{
    event.Skip();
    const int type = event.GetModificationType();
    if (type & wxSTC_MOD_INSERTCHECK) {
        RefuseUnstorableInsert(event.GetText());
        return;
    }
    if (type & wxSTC_PERFORMED_USER)
        CountUndoStep(type, event.GetLength());
    // Told once a step is done (the notices before one are not asked for).
    if (type & (wxSTC_PERFORMED_UNDO | wxSTC_PERFORMED_REDO))
        m_bStepTaken = true;
    // A refused insertion goes on as one of nothing: no change.
    if (!(type & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) || m_bApplyingText || event.GetLength() == 0)
        return;
    m_bStepChangedText = true;
    m_StylePages.Follow(*this);
    // Prepared before the change, the mirror takes no memory; should it fail all the same, the
    // failure must not leave the control inside its notice, and the editor shows the script
    // again as the document holds it.
    try {
        MirrorChange(event);
    } catch (const std::bad_alloc&) {
        CallAfter([this] { ShowScriptAfterFailedChange(); });
        return;
    }
    // Not inside the control's notice of the insert: its buffers are not moved under it.
    if ((type & wxSTC_MOD_INSERTTEXT) && static_cast<size_t>(event.GetLength()) >= CAnsiTextMirror::kRoomAfterLargeInsert)
        CallAfter([this, length = static_cast<size_t>(event.GetLength())] { KeepRoomForTyping(length); });
    if (m_TextChanged)
        m_TextChanged();
}

// The control records a refused insertion as an insertion of nothing: a step of its own when it
// starts one, which counts only once a change joins it, so that Undo is offered for real steps only.
void CQMCodeEditorWnd::CountUndoStep(int type, int length)
{
    if (length == 0)
        m_Undo.OnEmptyEdit();
    if (type & wxSTC_STARTACTION) {
        m_bEmptyUndoStep = length == 0;
        if (!m_bEmptyUndoStep)
            m_Undo.OnEdit();
        return;
    }
    if (m_bEmptyUndoStep && length > 0) {
        m_bEmptyUndoStep = false;
        m_Undo.OnEdit();
    }
}

// Any other way in (a drop from another program, the control's own paste): the text is taken out
// of the insertion before it is made, so no undo step holds it (the control still records an
// empty one, which Undo and Redo pass over).
void CQMCodeEditorWnd::RefuseUnstorableInsert(const wxString& text)
{
    std::string ignored;
    if (m_bApplyingText)
        return;
    if (WxToStorableAnsi(text, &ignored)) {
        // Any other way in (a drop, the control's own paste) finds its memory here, or is
        // refused as the keys are.
        if (!PrepareChange(ignored.size(), "the text was not inserted"))
            ChangeInsertion(0, wxString());
        return;
    }
    ChangeInsertion(0, wxString());
    // No message box inside the control's notice; one for a burst of refusals.
    if (m_bRefusalShowing)
        return;
    m_bRefusalShowing = true;
    // A text of more than one character says where its refused one lies.
    CallAfter([this, found = FindUnstorableCharacters(text), single = text.length() == 1] {
        if (single)
            RefuseCharacter(wxUniChar(static_cast<wxUint32>(found.first)));
        else
            RefusePastedText(found);
        m_bRefusalShowing = false;
    });
}

bool CQMCodeEditorWnd::PrepareChange(size_t bytes, const char* refused)
{
    try {
        m_Mirror.PrepareChange(bytes);
        return true;
    } catch (const std::bad_alloc&) {
    }
    // Not inside the control's notice: the box comes after it.
    CallAfter([this, what = std::string(refused)] {
        Notifier().Show("Error", "Out of memory in the script \"" + m_strScriptName + "\": " + what +
                                     ". The script and the editor are as they were.");
    });
    return false;
}

void CQMCodeEditorWnd::ShowScriptAfterFailedChange()
{
    CSharedText* mirrored = m_Mirror.GetText();
    if (!mirrored)
        return;
    SetScriptText(mirrored->Get());
    Notifier().Show("Error", "Out of memory while changing the script \"" + m_strScriptName +
                                 "\": the change was not taken, and the editor shows the script as it was.");
}

// The control grows its buffers by a share of the text before the insert: after a large paste
// into a short text they are full, and the next key would copy the whole text into larger ones.
// A large insert (and only that) makes the room at once.
void CQMCodeEditorWnd::KeepRoomForTyping(size_t inserted)
{
    if (inserted < CAnsiTextMirror::kRoomAfterLargeInsert)
        return;
    const size_t room = static_cast<size_t>(GetLength()) + CAnsiTextMirror::kRoomAfterLargeInsert;
    if (room >= INT_MAX)
        return;
    // Room is a help, not a need: without the memory for it the control stays as it is.
    Allocate(static_cast<int>(room));
    if (GetStatus() != wxSTC_STATUS_OK)
        SetStatus(wxSTC_STATUS_OK);
}

void CQMCodeEditorWnd::MirrorChange(const wxStyledTextEvent& event)
{
    CSharedText* mirrored = m_Mirror.GetText();
    if (!mirrored)
        return;
    const auto position = static_cast<size_t>(event.GetPosition());
    if (event.GetModificationType() & wxSTC_MOD_DELETETEXT) {
        m_Mirror.Erase(position, static_cast<size_t>(event.GetLength()));
        return;
    }
    // The insert check lets in only what the code page can store.
    std::string bytes;
    WxToAnsi(event.GetText(), &bytes);
    m_Mirror.Insert(position, bytes);
}

void CQMCodeEditorWnd::OnUpdateUI(wxStyledTextEvent& event)
{
    event.Skip();
    if (!(event.GetUpdated() & (wxSTC_UPDATE_SELECTION | wxSTC_UPDATE_CONTENT)))
        return;
    m_Completion.UpdateCallTip();
    // The control sends this while it paints; the status bar repaints at once when its text
    // changes, and the margin's width lays the view out anew, neither of which may happen inside
    // another paint, so both follow after it. Every change of the text comes this way, however
    // it was made.
    if (m_bTipRefreshPending)
        return;
    m_bTipRefreshPending = true;
    CallAfter([this] {
        m_bTipRefreshPending = false;
        m_Look.FitLineNumbers();
        RefreshActionTip();
    });
}

void CQMCodeEditorWnd::OnCharHook(wxKeyEvent& event)
{
    // Escape and Return stay with an open completion list or call tip, never reaching the dialog.
    if (CInnerEditorKeys::KeepInside(event, this))
        return;
    // The hook reaches the editor before the sheet or frame around it, whose F1 shows their own
    // page: an editor that shows action help takes F1 itself.
    if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers() && m_ActionHelp) {
        ShowHelp();
        return;
    }
    // A tab-turning key that the editor's key map gives a command stays the editor's: the hook
    // goes no higher, and the key comes on to the editor.
    if (CBookPageKeys::IsTurnKey(event) && SharedKeyMap().FindCommand(HotKeyOf(event)))
        event.StopPropagation();
    event.Skip();
}

void CQMCodeEditorWnd::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const bool ctrlSpace = code == WXK_SPACE && event.ControlDown() && !event.ShiftDown();
    if (m_Completion.OnKeyDown(code, ctrlSpace))
        return;
    const uint32_t command = SharedKeyMap().FindCommand(HotKeyOf(event));
    if (command && !AutoCompActive() && RunEditorCommand(static_cast<int>(command)))
        return;
    // A key the control takes that changes the text finds the memory for the change first, or
    // goes no further (a character, in OnChar).
    if (IsEditingKey(code) && !GetReadOnly() && !PrepareChange(kRoomForAKey, kKeyRefused))
        return;
    event.Skip();
}

void CQMCodeEditorWnd::OnCharAdded(wxStyledTextEvent& event)
{
    event.Skip();
    const int ch = event.GetKey();
    m_Macros.RecordTypedCharacter(ch);
    if (ch == '\n' && m_Prefs.m_aWindowOptions[6]) {
        // A new line starts with the indentation of the line above.
        const int line = LineFromPosition(GetCurrentPos());
        if (line > 0) {
            m_Macros.SetPaused(true);
            SetLineIndentation(line, GetLineIndentation(line - 1));
            GotoPos(GetLineIndentPosition(line));
            m_Macros.SetPaused(false);
        }
        return;
    }
    m_Completion.OnCharAdded(ch);
}

void CQMCodeEditorWnd::OnAutoCompSelectionChange(wxStyledTextEvent& event)
{
    const std::string tip = m_Completion.GetListTip(AutoCompGetCurrent(), event.GetText());
    if (tip.empty())
        return;
    if (m_pTipWindow)
        m_pTipWindow->ChangeValue(AnsiToWx(tip));
    if (m_bStatusBar)
        m_FrameHelp.SetStatusText(AnsiToWx(tip));
}

void CQMCodeEditorWnd::OnDoubleClick(wxStyledTextEvent& event)
{
    event.Skip();
    if (wxGetKeyState(WXK_CONTROL) || GetDoubleClickEdit())
        CallAfter([this] { OnEditAction(); });
}

void CQMCodeEditorWnd::OnHelp(wxHelpEvent&)
{
    ShowHelp();
}

// ---- commands ----

bool CQMCodeEditorWnd::RunEditorCommand(int code)
{
    m_Macros.RecordEditorCommand(code);
    if (code == kPasteCode) {
        PasteText();
        return true;
    }
    for (const SControlCommand& command : kControlCommands) {
        if (command.m_nCode == code) {
            CmdKeyExecute(command.m_nMessage);
            return true;
        }
    }
    if (code >= 214 && code <= 223) {
        m_Macros.Play(code - 214);
        return true;
    }
    switch (code) {
    case 129: return RunMenuCommand(kEditUndo);
    case 139: return RunMenuCommand(kEditRedo);
    case 178: case 176: m_Finder.ShowDialog(false); return true;
    case 169: m_Finder.ShowDialog(true); return true;
    case 177: m_Finder.FindAgain(); return true;
    case 185: SetViewWhiteSpace(GetViewWhiteSpace() ? wxSTC_WS_INVISIBLE : wxSTC_WS_VISIBLEALWAYS); return true;
    case 204: ToggleBookmark(); return true;
    case 207: ClearBookmarks(); return true;
    case 205: case 206: case 208: case 209: {
        const int line = LineFromPosition(GetCurrentPos());
        const int mask = 1 << kBookmarkMarker;
        int target = -1;
        if (code == 208) target = MarkerNext(0, mask);
        if (code == 209) target = MarkerPrevious(GetLineCount(), mask);
        if (code == 206) target = MarkerNext(line + 1, mask);
        if (code == 205) target = line > 0 ? MarkerPrevious(line - 1, mask) : -1;
        if (target >= 0)
            GotoLine(target);
        return true;
    }
    case 213: m_Macros.ToggleRecording(); return true;
    case 224: ShowEditorSettings(); return true;
    case 242: m_Completion.ShowCodeList(); return true;
    case 243: m_Completion.ShowCallTip(); return true;
    case kCmdEditAction: OnEditAction(); return true;
    case kCmdSyntaxCheck: SyntaxCheck(true); return true;
    case kCmdToggleDoubleClick: SetDoubleClickEdit(!GetDoubleClickEdit()); return true;
    case kCmdImportScript: m_ScriptFiles.ChooseScriptFile(true, false); return true;
    case kCmdExportScript: m_ScriptFiles.ChooseExportFile(); return true;
    case kCmdPrint: PrintScript(); return true;
    case kCmdInsertVariable: ChooseAndInsertVariable(); return true;
    case kCmdInsertFilePath: ChooseAndInsertFilePath(); return true;
    case kCmdInsertFolderPath: ChooseAndInsertFolderPath(); return true;
    case kCmdActionWizard: OnActionWizard(); return true;
    case kCmdImportRegistry: OnImportRegistryValues(); return true;
    case kCmdImportRegFile: OnImportRegFile(); return true;
    default: return false;
    }
}

// The steps of nothing that refused insertions left in the control's history are passed over, so
// that each Undo or Redo takes back or puts again a change that shows.
bool CQMCodeEditorWnd::StepHistory(bool bUndo)
{
    // The control reports memory it could not get in its status; a handler of its notices that
    // runs out throws.
    SetStatus(wxSTC_STATUS_OK);
    bool bTaken = false;
    try {
        bTaken = TakeHistorySteps(bUndo);
    } catch (const std::bad_alloc&) {
        SetStatus(wxSTC_STATUS_BADALLOC);
    }
    if (GetStatus() == wxSTC_STATUS_OK)
        return bTaken;
    SetStatus(wxSTC_STATUS_OK);
    Notifier().Show("Error", std::string("Out of memory while ") + (bUndo ? "undoing" : "redoing") +
                                 " in the script \"" + m_strScriptName + "\".");
    return false;
}

// Each pass takes one step of the control's history, so the walk ends at the history's end at the
// latest; a step the control did not take (it failed, or refuses changes) ends it at once rather
// than being tried again and again.
bool CQMCodeEditorWnd::TakeHistorySteps(bool bUndo)
{
    do {
        m_bStepChangedText = false;
        m_bStepTaken = false;
        if (bUndo)
            Undo();
        else
            Redo();
        if (!m_bStepTaken || GetStatus() != wxSTC_STATUS_OK)
            return false;
    } while (!m_bStepChangedText && (bUndo ? CanUndo() : CanRedo()));
    return true;
}

bool CQMCodeEditorWnd::RunMenuCommand(int command)
{
    if (command >= kFirstTemplateCommand && command <= kLastTemplateCommand) {
        InsertCodeTemplate(command);
        return true;
    }
    if (command >= kMacroPlayFirst && command < kMacroPlayFirst + CEditorMacro::kCount) {
        m_Macros.Play(command - kMacroPlayFirst);
        return true;
    }
    switch (command) {
    case kEditUndo:
        if (!CanUndo() || !m_Undo.CanUndo())
            return false;
        if (StepHistory(true))
            m_Undo.OnUndo();
        return true;
    case kEditRedo:
        if (!CanRedo() || !m_Undo.CanRedo())
            return false;
        if (StepHistory(false))
            m_Undo.OnRedo();
        return true;
    case kEditCut: Cut(); return true;
    case kEditCopy: Copy(); return true;
    case kEditPaste: PasteText(); return true;
    case kEditDelete: return RunEditorCommand(195);
    case kEditSelectAll: return RunEditorCommand(137);
    case kEditFind: return RunEditorCommand(178);
    case kEditReplace: return RunEditorCommand(169);
    case 32799: return RunEditorCommand(125);
    case 32800: return RunEditorCommand(147);
    case kShowWhitespace: return RunEditorCommand(185);
    case kBookmarkToggle: return RunEditorCommand(204);
    case kBookmarkClearAll: return RunEditorCommand(207);
    case kBookmarkFirst: return RunEditorCommand(208);
    case kBookmarkPrevious: return RunEditorCommand(205);
    case kBookmarkNext: return RunEditorCommand(206);
    case kBookmarkLast: return RunEditorCommand(209);
    case kMacroRecord: return RunEditorCommand(213);
    case kEditAction: return RunEditorCommand(kCmdEditAction);
    case kActionWizard: return RunEditorCommand(kCmdActionWizard);
    case kSyntaxCheck: return RunEditorCommand(kCmdSyntaxCheck);
    case kDoubleClickEdit: return RunEditorCommand(kCmdToggleDoubleClick);
    case kEditorImport: m_ScriptFiles.ChooseScriptFile(true, false); return true;
    case kImportRegistryValues: return RunEditorCommand(kCmdImportRegistry);
    case kImportRegFile: return RunEditorCommand(kCmdImportRegFile);
    case 33219: m_ScriptFiles.ChooseScriptFile(false, true); return true;
    case kEditorExport: case 33220: m_ScriptFiles.ChooseExportFile(); return true;
    case kFilePrint: case 33221: return RunEditorCommand(kCmdPrint);
    case kInsertVariable: return RunEditorCommand(kCmdInsertVariable);
    case kInsertFilePath: return RunEditorCommand(kCmdInsertFilePath);
    case kInsertFolderPath: return RunEditorCommand(kCmdInsertFolderPath);
    case kViewHelpFile: ShowHelp(); return true;
    case kEditorSettings: return RunEditorCommand(224);
    default: return false;
    }
}

bool CQMCodeEditorWnd::IsMenuCommandEnabled(int command) const
{
    auto* self = const_cast<CQMCodeEditorWnd*>(this);
    switch (command) {
    case kEditUndo: return self->CanUndo() && m_Undo.CanUndo();
    case kEditRedo: return self->CanRedo() && m_Undo.CanRedo();
    case kEditCut: return self->CanCut();
    case kEditCopy: return self->CanCopy();
    // Asked at every update of the menus and tools: the clipboard's formats alone. A text that
    // cannot be stored is refused when it is pasted.
    case kEditPaste: return !GetReadOnly() && Clipboard().HasText();
    case kEditAction: return !GetActionAtCaret().m_strName.empty();
    case kImportRegistryValues: return CanImportRegistryValues();
    default: return true;
    }
}

bool CQMCodeEditorWnd::IsMenuCommandChecked(int command) const
{
    if (command == kShowWhitespace)
        return GetViewWhiteSpace() != wxSTC_WS_INVISIBLE;
    if (command == kDoubleClickEdit)
        return GetDoubleClickEdit();
    return false;
}

bool CQMCodeEditorWnd::GetDoubleClickEdit() const
{
    return (m_pPreferences ? m_pPreferences->m_bDoubleClickEditsAction : m_nDoubleClick) != 0;
}

// Written when changed: a program that ends without saving its preferences keeps it.
void CQMCodeEditorWnd::SetDoubleClickEdit(bool on)
{
    if (!m_pPreferences) {
        m_nDoubleClick = on ? 1 : 0;
        return;
    }
    m_pPreferences->m_bDoubleClickEditsAction = on ? 1 : 0;
    m_pPreferences->Save();
}

// ---- bookmarks ----

void CQMCodeEditorWnd::ApplyBookmarks(const std::vector<uint32_t>& lines)
{
    MarkerDeleteAll(kBookmarkMarker);
    for (uint32_t line : lines)
        MarkerAdd(static_cast<int>(line), kBookmarkMarker);
    SetMarginWidth(kBookmarkMargin, GetBookmarks().empty() ? 0 : kBookmarkMarginWidth);
}

std::vector<uint32_t> CQMCodeEditorWnd::GetBookmarks() const
{
    std::vector<uint32_t> lines;
    auto* self = const_cast<CQMCodeEditorWnd*>(this);
    for (int line = self->MarkerNext(0, 1 << kBookmarkMarker); line >= 0;
         line = self->MarkerNext(line + 1, 1 << kBookmarkMarker))
        lines.push_back(static_cast<uint32_t>(line));
    return lines;
}

void CQMCodeEditorWnd::ToggleBookmark()
{
    const int line = LineFromPosition(GetCurrentPos());
    if (MarkerGet(line) & (1 << kBookmarkMarker))
        MarkerDelete(line, kBookmarkMarker);
    else
        MarkerAdd(line, kBookmarkMarker);
    SetMarginWidth(kBookmarkMargin, GetBookmarks().empty() ? 0 : kBookmarkMarginWidth);
}

void CQMCodeEditorWnd::ClearBookmarks()
{
    MarkerDeleteAll(kBookmarkMarker);
    SetMarginWidth(kBookmarkMargin, 0);
}

bool CQMCodeEditorWnd::IsBookmarkMarginShown() const
{
    return GetMarginWidth(kBookmarkMargin) > 0;
}

// ---- syntax check ----

bool CQMCodeEditorWnd::SyntaxCheck(bool report)
{
    const SLuaSyntaxResult result = CLuaSyntaxCheck::Check(GetScriptText());
    if (!result.m_bOk) {
        Notifier().Show("Syntax Error", result.GetDisplayText());
        if (result.HasLine()) {
            GotoLine(result.m_nLine - 1);
            EnsureCaretVisible();
        }
        return false;
    }
    if (!report)
        return true;
    std::string warnings;
    if (m_pCatalogue) {
        CActionCallCheck check(*m_pCatalogue);
        for (const CScriptsAndScreens* scripts : m_aProjectScripts) {
            if (scripts)
                check.AddDefinedNames(*scripts);
        }
        warnings = check.GetWarningsText(GetScriptText());
    }
    Notifier().Show("Status", "Script OK - No syntax errors were found." + warnings);
    return true;
}

// ---- action calls ----

void CQMCodeEditorWnd::SetCatalogue(const CActionTemplateList* catalogue)
{
    m_pCatalogue = catalogue;
    m_CodeList.ClearActionTemplates();
    if (catalogue)
        m_CodeList.CopyActionTemplatesSorted(*catalogue);
    m_CodeList.BuildCompletionWords();
}

SActionCallSpan CQMCodeEditorWnd::GetActionAtCaret() const
{
    int column = 0;
    const std::string line = GetCaretLine(&column);
    const CActionCallParser parser([this](const std::string& name) { return m_CodeList.FindActionTemplate(name) != nullptr; });
    return parser.GetActionNameAtCaret(line, column);
}

SActionPageSetup CQMCodeEditorWnd::PageSetup() const
{
    SActionPageSetup setup;
    setup.m_pCatalogue = m_pCatalogue;
    setup.m_strImagePath = m_strWizardImage;
    setup.m_Link = m_ActionHelp;
    setup.m_pControls = m_pControls;
    setup.m_bDialogActions = m_bDialogActions;
    setup.m_pLastChoice = m_pLastActionChoice;
    return setup;
}

int CQMCodeEditorWnd::RunSheet(CQMResizePropSheet& sheet)
{
    return m_SheetRunner ? m_SheetRunner(sheet) : sheet.ShowModal();
}

void CQMCodeEditorWnd::OnEditAction()
{
    int column = 0;
    const std::string line = GetCaretLine(&column);
    const int lineNo = LineFromPosition(GetCurrentPos());
    const CActionCallParser parser([this](const std::string& name) { return m_CodeList.FindActionTemplate(name) != nullptr; });
    CVYXAction action;
    std::string callText;
    const SActionCallSpan span = parser.ParseActionCallAtCaret(line, column, &action, callText);
    const CActionTemplate* definition = span.m_strName.empty() ? nullptr : m_CodeList.FindActionTemplate(span.m_strName);
    // A call whose ")" is on a later line is not taken: replacing the line's part would cut it.
    if (!definition || !span.m_bClosed) {
        SetFocus();
        return;
    }
    const int caret = GetCurrentPos();
    CEditActionSheet sheet(this, action, definition, PageSetup());
    if (RunSheet(sheet) == wxID_OK) {
        ReplaceLineRange(lineNo, span.m_nStart, span.m_nEnd + 1, sheet.GetCallText());
    }
    GotoPos(std::min(caret, GetLength()));
    SetFocus();
}

void CQMCodeEditorWnd::OnActionWizard()
{
    SetFocus();
    SActionPageSetup setup = PageSetup();
    CActionWizardSheet sheet(this, setup);
    if (RunSheet(sheet) != wxID_OK)
        return;
    InsertWizardText(sheet.GetInsertText());
}

void CQMCodeEditorWnd::InsertWizardText(const std::string& text)
{
    const int start = GetSelectionStart();
    const int line = LineFromPosition(start);
    const int startColumn = CountCharacters(PositionFromLine(line), start);
    ReplaceSelectionRecorded(AnsiToWx(text));
    const int lineLength = static_cast<int>(CurrentLineText(line).size());
    const SWizardInsertion plan = PlanWizardInsertion(startColumn, static_cast<int>(text.size()), lineLength);
    GotoPos(LineColumnToPosition(line, plan.m_nCaretColumn));
    if (plan.m_bLineBreak) {
        InsertTextRecorded(GetCurrentPos(), "\r\n");
        GotoPos(PositionFromLine(line + 1));
    }
}

void CQMCodeEditorWnd::ShowHelp()
{
    if (!m_ActionHelp)
        return;
    const SActionCallSpan span = GetActionAtCaret();
    if (!span.m_strName.empty()) {
        m_ActionHelp(span.m_strName);
        return;
    }
    m_FrameHelp.ShowTopic(EditorHelpTopic(m_bMainScript, m_strScriptName));
}

void CQMCodeEditorWnd::SetActionTipWindow(wxTextCtrl* tip)
{
    m_pTipWindow = tip;
    RefreshActionTip();
}

std::string CQMCodeEditorWnd::GetActionTip() const
{
    const SActionCallSpan span = GetActionAtCaret();
    const CActionTemplate* definition = span.m_strName.empty() ? nullptr : m_CodeList.FindActionTemplate(span.m_strName);
    return definition ? definition->GetPrototype() : std::string();
}

void CQMCodeEditorWnd::RefreshActionTip()
{
    if (!m_pTipWindow && !m_bStatusBar)
        return;
    const std::string prototype = GetActionTip();
    if (m_pTipWindow)
        m_pTipWindow->ChangeValue(AnsiToWx(prototype.empty() ? kIdleTip : prototype));
    if (!m_bStatusBar)
        return;
    if (prototype.empty()) {
        m_FrameHelp.SetStatusText("Press F1 for Help");
        return;
    }
    m_FrameHelp.SetStatusText(AnsiToWx(prototype + " - Press F1 for Help"));
    m_FrameHelp.ShowActionHelpInPane(GetActionAtCaret().m_strName);
}

// ---- files and inserts ----

void CQMCodeEditorWnd::ChooseAndInsertVariable()
{
    std::vector<std::string> names;
    if (m_VariableNames)
        names = m_VariableNames();
    CInsertValueDlg dialog(this, names, "Insert Variable");
    if (dialog.ShowModal() == wxID_OK)
        InsertAtSelection(dialog.GetValue());
}

void CQMCodeEditorWnd::ChooseAndInsertFilePath()
{
    wxFileDialog dialog(this, "Insert File Path", "", "*.*", "All Files (*.*)|*.*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    std::string path;
    if (WxToAnsiOrRefuse(dialog.GetPath(), &path, this))
        InsertAtSelection(EscapeLuaString(path));
}

void CQMCodeEditorWnd::ChooseAndInsertFolderPath()
{
    CShellFolderDialog dialog("Select Folder", "", this);
    if (dialog.DoModal() != CShellFolderDialog::kChosen)
        return;
    std::string path;
    if (WxToAnsiOrRefuse(PathToWx(dialog.GetPath()), &path, this))
        InsertAtSelection(EscapeLuaString(path));
}

void CQMCodeEditorWnd::InsertCodeTemplate(int command)
{
    if (!m_pTemplates)
        return;
    const CCodeTemplate* found = nullptr;
    for (const auto& codeTemplate : m_pTemplates->GetTemplates()) {
        if (codeTemplate->m_nCommandID == command)
            found = codeTemplate.get();
    }
    if (!found)
        return;
    const int first = LineFromPosition(GetSelectionStart());
    const int last = LineFromPosition(GetSelectionEnd());
    const bool selected = GetSelectionStart() != GetSelectionEnd();
    BeginUndoAction();
    for (const STemplateInsert& insert : PlanTemplateInsert(*found, first, last, selected)) {
        const int position = insert.m_bAtLineEnd ? GetLineEndPosition(insert.m_nLine) : PositionFromLine(insert.m_nLine);
        InsertTextRecorded(position, AnsiToWx(insert.m_strText));
    }
    EndUndoAction();
    EnsureVisible(first);
    GotoLine(first);
}

// ---- print ----

void CQMCodeEditorWnd::PrintScript()
{
    CCodeEditorPrintout::Print(this, AnsiToWx(m_strScriptName), m_PrintRunner);
}

// ---- context menu ----

CCodeEditorContextMenu CQMCodeEditorWnd::GetContextMenu() const
{
    CCodeEditorContextMenu::SState state;
    state.m_bRecording = m_Macros.IsRecording();
    state.m_pTemplates = m_pTemplates;
    state.m_IsEnabled = [this](int command) { return IsMenuCommandEnabled(command); };
    state.m_IsChecked = [this](int command) { return IsMenuCommandChecked(command); };
    state.m_KeysOf = [this](int command) { return m_FrameCommands.ShortcutKeysOf(command); };
    return CCodeEditorContextMenu(std::move(state));
}

void CQMCodeEditorWnd::OnContextMenu(wxContextMenuEvent&)
{
    const std::unique_ptr<wxMenu> menu = GetContextMenu().Create();
    const int chosen = GetPopupMenuSelectionFromUser(*menu);
    if (chosen != wxID_NONE)
        RunMenuCommand(CCodeEditorContextMenu::CommandOfMenuId(chosen));
    SetFocus();
}

#include "scripting/ui/code_editor_macros.h"

#include "foundation/ui/ansi_wx_text.h"
#include "scripting/code_preferences.h"

#include <wx/choicdlg.h>
#include <wx/stc/stc.h>

CCodeEditorMacros::CCodeEditorMacros(wxStyledTextCtrl& editor, CCodePreferences& preferences,
                                     std::function<void()> savePreferences, std::function<bool(int)> runEditorCommand)
    : m_Editor(editor), m_Prefs(preferences), m_SavePreferences(std::move(savePreferences)),
      m_RunEditorCommand(std::move(runEditorCommand))
{
}

void CCodeEditorMacros::ToggleRecording()
{
    if (!m_bRecording) {
        m_aRecording.clear();
        m_bRecording = true;
        m_Editor.StartRecord();
        return;
    }
    m_Editor.StopRecord();
    m_bRecording = false;
    if (m_aRecording.empty())
        return;
    const int slot = ChooseSlot();
    if (slot < 0)
        return;
    m_Prefs.m_aMacros[static_cast<size_t>(slot)] = CEditorMacro::EncodeBlock(m_aRecording);
    m_SavePreferences();
}

int CCodeEditorMacros::ChooseSlot()
{
    wxArrayString choices;
    for (int i = 0; i < CEditorMacro::kCount; ++i) {
        const auto steps = CEditorMacro::DecodeBlock(m_Prefs.m_aMacros[static_cast<size_t>(i)]);
        const bool empty = !steps || steps->empty();
        choices.Add(wxString::Format(empty ? "Macro %d (empty)" : "Macro %d", i + 1));
    }
    wxSingleChoiceDialog dialog(&m_Editor, "Keep the recorded macro as:", "Record Macro", choices);
    dialog.SetSelection(CEditorMacro::SuggestSlot(m_Prefs.m_aMacros));
    const int slot = dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
    m_Editor.SetFocus();
    return slot;
}

void CCodeEditorMacros::Play(int index)
{
    if (index < 0 || index >= CEditorMacro::kCount || m_bRecording)
        return;
    const auto steps = CEditorMacro::DecodeBlock(m_Prefs.m_aMacros[static_cast<size_t>(index)]);
    if (!steps)
        return;
    m_Editor.BeginUndoAction();
    for (const SMacroStep& step : *steps)
        PlayStep(step);
    m_Editor.EndUndoAction();
}

void CCodeEditorMacros::PlayStep(const SMacroStep& step)
{
    const int message = static_cast<int>(step.m_nCommand);
    switch (CEditorMacro::ReplayOf(step.m_nCommand)) {
    case CEditorMacro::EReplay::kPlain: m_Editor.SendMsg(message, step.m_nWParam); return;
    case CEditorMacro::EReplay::kEditorCommand: m_RunEditorCommand(message); return;
    case CEditorMacro::EReplay::kText: {
        const wxCharBuffer text = AnsiToWx(step.m_strText).utf8_str();
        const wxUIntPtr first = CEditorMacro::TakesTextLength(step.m_nCommand) ? text.length() : step.m_nWParam;
        m_Editor.SendMsg(message, first, reinterpret_cast<wxIntPtr>(text.data()));
        return;
    }
    case CEditorMacro::EReplay::kSkip: return;
    }
}

void CCodeEditorMacros::SetText(const wxString& text)
{
    m_optText.reset();
    std::string bytes;
    if (m_bRecording && WxToAnsi(text, &bytes))
        m_optText = std::move(bytes);
}

void CCodeEditorMacros::RecordTypedCharacter(int ch)
{
    if (ch != '\r' && ch != '\n') {
        // The control records the typed character right after telling of it.
        SetText(wxString(wxUniChar(static_cast<unsigned>(ch))));
        return;
    }
    // A line break is kept as the key command that makes it, so a replay indents the new line
    // as typing did; the control's records of its two characters are left out.
    m_optText.reset();
    if (ch == '\n' && m_bRecording)
        m_aRecording.push_back({wxSTC_CMD_NEWLINE, 0, {}});
}

void CCodeEditorMacros::RecordEditorCommand(int code)
{
    // The control records its own commands; the editor's that a macro replays are added here.
    if (m_bRecording && CEditorMacro::ReplayOf(static_cast<uint32_t>(code)) == CEditorMacro::EReplay::kEditorCommand)
        m_aRecording.push_back({static_cast<uint32_t>(code), 0, {}});
}

void CCodeEditorMacros::OnMacroRecord(wxStyledTextEvent& event)
{
    const auto message = static_cast<uint32_t>(event.GetMessage());
    const CEditorMacro::EReplay replay = CEditorMacro::ReplayOf(message);
    if (!m_bRecording || m_bPaused ||
        (replay != CEditorMacro::EReplay::kPlain && replay != CEditorMacro::EReplay::kText))
        return;
    SMacroStep step;
    step.m_nCommand = message;
    step.m_nWParam = static_cast<uint32_t>(event.GetWParam());
    if (replay == CEditorMacro::EReplay::kText) {
        // The record holds the text only as a pointer the toolkit cuts to 32 bits: the text comes
        // from the typed character or the editor's own insert that caused the record. Without
        // one (a character the script cannot hold), nothing is recorded.
        if (!m_optText)
            return;
        step.m_strText = std::move(*m_optText);
        m_optText.reset();
    }
    m_aRecording.push_back(std::move(step));
}

#pragma once
// The script editor's macros: recording the control's steps and the editor's own (typed text,
// inserts, its commands), keeping a recording in one of the ten slots of the preferences, and
// playing a slot back as one undo step.
#include "scripting/editor_macro.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CCodePreferences;
class wxString;
class wxStyledTextCtrl;
class wxStyledTextEvent;

class CCodeEditorMacros {
public:
    // savePreferences writes the slot kept; runEditorCommand replays an editor command step.
    CCodeEditorMacros(wxStyledTextCtrl& editor, CCodePreferences& preferences, std::function<void()> savePreferences,
                      std::function<bool(int)> runEditorCommand);
    CCodeEditorMacros(const CCodeEditorMacros&) = delete;
    CCodeEditorMacros& operator=(const CCodeEditorMacros&) = delete;

    // Starts recording, or ends it and asks which of the ten macros keeps the recording.
    void ToggleRecording();
    bool IsRecording() const { return m_bRecording; }
    void Play(int index);

    // The text of the editor's own insert about to be made; the control's record of it takes it.
    void SetText(const wxString& text);
    void ClearText() { m_optText.reset(); }
    // A character the user typed, told before the control records it.
    void RecordTypedCharacter(int ch);
    // An editor command run now; kept when a replay needs it.
    void RecordEditorCommand(int code);
    // While paused, the control's steps are not recorded (the editor's own reaction to a key).
    void SetPaused(bool paused) { m_bPaused = paused; }
    void OnMacroRecord(wxStyledTextEvent& event);

private:
    int ChooseSlot();
    void PlayStep(const SMacroStep& step);

    wxStyledTextCtrl& m_Editor;
    CCodePreferences& m_Prefs;
    std::function<void()> m_SavePreferences;
    std::function<bool(int)> m_RunEditorCommand;
    bool m_bRecording = false;
    std::vector<SMacroStep> m_aRecording;
    // The text of the next text step the control records.
    std::optional<std::string> m_optText;
    bool m_bPaused = false;
};

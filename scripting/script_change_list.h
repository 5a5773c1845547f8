#pragma once
// The texts the event script editors started with, so that a Cancel that would throw edits away
// can ask first. An entry reads its editor's text through IScriptEditorText; an editor that is
// gone counts as unchanged.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CPreferences;

class IScriptEditorText {
public:
    virtual ~IScriptEditorText() = default;
    // The editor's whole text, or nothing when its window no longer exists.
    virtual std::optional<std::string> GetEditorText() const = 0;
};

class CScriptChangeData {
public:
    CScriptChangeData(std::string startingText, const IScriptEditorText* editor);

    // The editor exists and its text differs from the starting text (letter case counts).
    bool IsChanged() const;

private:
    std::string m_strStartingText;
    const IScriptEditorText* m_pEditor;
};

class CScriptChangeList {
public:
    static constexpr const char* kConfirmText =
        "You made changes to one or more of the scripts.\r\nAre you sure that you want to cancel?\r\n\r\n"
        "Note: You can turn this confirmation off from\r\nEdit > Preferences.";

    void Add(std::string startingText, const IScriptEditorText* editor);
    void RemoveAll() { m_aEntries.clear(); }
    bool IsAnyChanged() const;
    // With "ConfirmScriptCancel" on and a changed text, asks ("Confirm", Yes/No); true when the
    // cancel must not go ahead (the answer was not Yes).
    bool ConfirmCancel(const CPreferences& preferences) const;

private:
    std::vector<CScriptChangeData> m_aEntries;
};

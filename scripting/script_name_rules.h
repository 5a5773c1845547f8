#pragma once
// The names the New Script and Rename Script dialogs accept. A refusal carries the message box's
// caption and text; the dialog shows it and stays open. Names are compared without regard to
// letter case (Windows-1252), against the client-side and the server-side scripts alike, so a
// new or renamed script never shadows another one in the case-blind lookups of the document.
#include <optional>
#include <string>
#include <vector>

struct SScriptNameRefusal {
    std::string m_strCaption;
    std::string m_strText;

    bool operator==(const SScriptNameRefusal&) const = default;
};

class CScriptNameRules {
public:
    static constexpr const char* kEmptyText = "Please enter a script name.";
    static constexpr const char* kExistsText =
        "A script with that name already exists. Please choose a unique script name.";
    static constexpr const char* kReservedText = "That name is reserved. Please choose a unique script name.";
    static constexpr const char* kRefusalCaption = "Script Already Exists";

    // takenNames: every client-side and server-side script's name.
    explicit CScriptNameRules(std::vector<std::string> takenNames) : m_aTaken(std::move(takenNames)) {}

    // A new script's name: not empty, not taken, not one of the two fixed names.
    std::optional<SScriptNameRefusal> CheckNewName(const std::string& name) const;
    // A script's new name: not empty, not a fixed name, not another script's name; its own name
    // in other letters' case is accepted.
    std::optional<SScriptNameRefusal> CheckRename(const std::string& oldName, const std::string& newName) const;

private:
    bool IsTaken(const std::string& name) const;

    std::vector<std::string> m_aTaken;
};

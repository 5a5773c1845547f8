#pragma once
// The rows of the action argument grid without a window: which row each argument of a definition
// gets (plain text, drop-down, multi-line, screen list), the values it offers, how a picked
// screen list refreshes the "Screens" rows after it, and the check that writes the values back
// into the call.
#include <string>
#include <vector>

class CActionTemplate;
class CVYXAction;

// One control of the screen being scripted, as the code editor lists them.
struct SScriptControl {
    std::string m_strType; // "Button", "CheckBox", ...
    std::string m_strName;
};
using CScriptControlList = std::vector<SScriptControl>;

// Where the grid finds the project's screen lists, screens and update servers.
class IArgumentGridSource {
public:
    virtual ~IArgumentGridSource() = default;
    virtual void GetScreenListNames(std::vector<std::string>& names) const = 0;
    virtual void GetScreenNamesOfList(std::vector<std::string>& names, const std::string& list) const = 0;
    virtual void GetUpdateServerTitles(std::vector<std::string>& titles) const = 0;
};

struct SArgumentRow {
    enum class EKind {
        kText,       // typed text only
        kDropDown,   // typed text, or a value picked from m_aChoices
        kMultiLine,  // typed text, or a "..." box for several lines
        kScreenList, // a drop-down whose pick refreshes the "Screens" rows
    };
    static constexpr int kResultRow = -1;

    std::string m_strCaption;
    std::string m_strDescription;
    std::string m_strValue;
    EKind m_eKind = EKind::kText;
    std::vector<std::string> m_aChoices;
    // The argument's index in the definition, or kResultRow.
    int m_nArgument = kResultRow;
    std::string m_strDataType;
};

class CActionArgumentRows {
public:
    static constexpr const char* kResultCaption = "ResultVariable";
    static constexpr const char* kResultDescription = "The name of the variable to store the result in.";

    // One row per argument (none for "color"), in order, then "ResultVariable" when the action
    // returns a value. Values come from the call; empty screen, server and control values get
    // the first offered one as the rows are built. controls and source may be null.
    static std::vector<SArgumentRow> Build(const CVYXAction& call, const CActionTemplate& definition,
                                           const CScriptControlList* controls,
                                           const IArgumentGridSource* source);

    // After a screen list was picked: the "Screens" rows offer its screens, and those holding a
    // quoted screen name or nothing take its first screen. A list without screens changes nothing.
    static void OnScreenListChanged(std::vector<SArgumentRow>& rows, const std::string& list,
                                    const IArgumentGridSource* source);

    // Writes every row's value at its argument's place in the call (arguments without a row keep
    // theirs) and, for an action that returns a value, the result variable. False with the first
    // refusal's message; the values stay as typed either way.
    static bool Validate(const std::vector<SArgumentRow>& rows, const CActionTemplate& definition,
                         CVYXAction& call, std::string& message);
};

#pragma once
// One call of a catalogue action as the author fills it in: the action's name, the text of each
// argument, the variables that receive its results, and a condition and error mode kept with it.
// The call produces its Lua line; it never parses script text.
//
// Argument texts are Lua source as they stand in the call: a string literal keeps its quotes and
// escapes, a variable or expression stands bare. They are written into the line unchanged.
//
// Binary form: a 32-bit 1, Name, the argument list and the return-variable list (text lists);
// Cond and ErrMode are not part of it. XML form: "VYXAction" with "Name", "Cond", "ErrMode",
// "Arguments" ("Arg" items) and "ReturnVariables" ("Var" items), in that order.
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>
#include <vector>

class CActionTemplate;
class CXmlDocument;

class CVYXAction : public CSerialObject {
    RV_DECLARE_SERIAL(CVYXAction)
public:
    static constexpr const char* kNoAction = "-- None --";
    // The call whose first argument is a free line of script.
    static constexpr const char* kScriptAction = "Script";

    CVYXAction() = default;

    // Resets the call to the definition: its name, the easy-mode defaults as argument texts and,
    // when it returns something (a type that is neither empty nor "nil"), the return variable
    // "result"; a "nil" action offers no result row to remove it from. Cond and ErrMode stay.
    // Nothing happens for null.
    void InitFromTemplate(const CActionTemplate* definition);

    // "a,b = Name(arg1, arg2)"; empty for "-- None --", the first argument for "Script".
    std::string GetScriptText() const;
    // As GetScriptText, but the arguments follow the definition's: an empty text of a "string"
    // argument is written as "", texts beyond the definition's arguments are left out. For null
    // it is GetScriptText.
    std::string GetScriptTextForTemplate(const CActionTemplate* definition) const;

    // The text at a 0-based index; empty out of range.
    std::string GetArgument(int index) const;
    std::string GetReturnVariable(int index) const;

    void Serialize(CArchive& ar) override;
    // Adds "VYXAction" after the child position.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads the "VYXAction" at the child position, or the current element when that is one. Both
    // lists are emptied first; missing fields keep their values. False when "Name" is missing.
    bool LoadXML(CXmlDocument& doc);

    std::string m_strName = kNoAction;
    std::vector<std::string> m_aArguments;
    std::vector<std::string> m_aReturnVariables;
    std::string m_strCond;
    int32_t m_nErrMode = 0;

private:
    // "a,b = " for the non-empty return variables; empty when there are none.
    std::string GetAssignment() const;
};

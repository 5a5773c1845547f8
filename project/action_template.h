#pragma once
// One action of the catalogue: a Lua function that the client runtime provides, with its
// description, return type and arguments, read from a definition file's "Action" element or from
// the action XML of a plug-in. Copies are deep (the script editor keeps its own).
#include "project/action_argument.h"

#include <string>
#include <vector>

class CXmlDocument;

// Where a definition came from.
enum : int {
    kActionOriginFile = 0,   // a definition file of the program's actions folder
    kActionOriginPlugin = 2, // the action XML of a plug-in
};

class CActionTemplate {
public:
    CActionTemplate() = default;
    virtual ~CActionTemplate() = default;
    CActionTemplate(const CActionTemplate&) = default;
    CActionTemplate& operator=(const CActionTemplate&) = default;

    // Reads the "Action" element at the child position (entering it and leaving it again as the
    // child position, so the caller's next search for a sibling "Action" goes on after it), or the
    // current element when that is an "Action". Arguments without "Name" are left out. False when
    // "Name" is missing or there is no "Action" to read.
    bool LoadXML(CXmlDocument& doc);

    // "ReturnValueType Name(Type Name = Default, ...)": the type and its blank only when the type
    // is not empty, " = Default" only for a non-empty default.
    std::string GetPrototype() const;
    // The group an action is offered under: the name before its last "." (the whole name when it
    // holds none), so "Dialog.Message" is in "Dialog".
    std::string GetCategory() const;

    std::string m_strName = "Unknown";
    std::string m_strDescription;
    std::vector<CActionArgument> m_aArguments;
    std::string m_strReturnValueType = "nil";
    int m_nOrigin = kActionOriginFile;
    // For plug-in actions: the plug-in as projects list it (its path below the plug-ins folder).
    std::string m_strPluginName;
};

// Ends a call or prototype text: every trailing "," and " " is removed (an empty last argument
// vanishes with them), then ")" is appended.
std::string CloseArgumentList(std::string text);

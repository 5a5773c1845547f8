#pragma once
// One argument of a catalogue action: what the prototypes and reports show of it (Type, Default)
// and the settings of the wizard's easy mode (the value a new call starts with, the editor the
// argument grid uses and the constraint its value check applies).
//
// Constraints are "none" or two bounds separated by ",": for strings a minimum and a maximum
// length in bytes ("*" as the maximum: no limit), for numbers a minimum and a maximum value ("*"
// for either: no limit).
#include <string>

class CXmlDocument;

class CActionArgument {
public:
    CActionArgument() = default;
    virtual ~CActionArgument() = default;

    // Reads the "Arg" element at the child position (entering it and leaving it again as the
    // child position), or the current element when that is an "Arg". Missing fields keep their
    // defaults; false when "Name" is missing or there is no "Arg" to read.
    bool LoadXML(CXmlDocument& doc);

    // The value check of the easy-mode data type: "string" and "multiline" check the length,
    // "number" the value; any other data type accepts everything. False with the reason in
    // message.
    bool Validate(const std::string& value, std::string& message) const;
    bool CheckStringConstraint(const std::string& value, std::string& message) const;
    bool CheckNumberConstraint(const std::string& value, std::string& message) const;

    // True when name may receive a result: a letter or "_" first, then letters, digits, "_",
    // ".", "[" and "]". An empty name passes.
    static bool IsValidVariableName(const std::string& name, std::string& message);

    std::string m_strName = "arg";
    std::string m_strDescription;
    std::string m_strType = "string";
    std::string m_strDefault;
    int m_nRequired = 1;
    std::string m_strEasyDefault;
    std::string m_strEasyDataType = "string";
    std::string m_strEasyConstraints = "none";

private:
    void ReadEasyMode(CXmlDocument& doc);
};

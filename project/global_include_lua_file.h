#pragma once
// One global include script of the project: a Lua file that the client loads before every other
// script. The build reads the file's text into the entry on its working copy; the text travels
// to the client in the binary form only and is never written to the project file.
//
// Binary form: a 32-bit 1, Required (32 bits), Filename, Script. XML form:
// "GlobalIncludeScriptFile" holding "Filename" and "QMReq" (Required, decimal).
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

class CSessionVarList;
class CXmlDocument;

class CGlobalIncludeLuaFile : public CSerialObject {
    RV_DECLARE_SERIAL(CGlobalIncludeLuaFile)
public:
    CGlobalIncludeLuaFile() = default;

    void Serialize(CArchive& ar) override;
    // Adds "GlobalIncludeScriptFile" after the child position; false when the document has no
    // element to add it to.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads the "GlobalIncludeScriptFile" at the child position, else the first child of that
    // name; a missing value keeps its field. False, nothing changed, when there is none.
    bool LoadXML(CXmlDocument& doc);

    // Filename becomes its expansion through the list (build constants such as "#RVDIR#").
    void ExpandVariables(const CSessionVarList& vars);

    int32_t m_nRequired = 0;   // 1 for the include the environment adds to every new project
    std::string m_strFilename; // stored form; may hold build constants
    std::string m_strScript;   // the file's text, loaded by the build
};

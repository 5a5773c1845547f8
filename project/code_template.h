#pragma once
// One code template of the script editor: a named piece of Lua put before (Top) and, for a
// wrapping template, after (Bottom) the selection. XML form: "Template" holding "Name", "Type"
// ("wrap" for a wrapping template), "Top" and "Bottom".
#include <string>

class CXmlDocument;

class CCodeTemplate {
public:
    // Reads the "Template" at the child position (entering it) or the current element when that
    // is one; either way the cursor ends at the parent with the template as child position.
    // "Name" and "Top" are required: false without them or without a "Template" to read. Only
    // the exact text "wrap" in "Type" sets Wrap.
    bool LoadXML(CXmlDocument& doc);

    std::string m_strName;
    int m_nWrap = 0; // 1 when the template wraps the selection
    std::string m_strTop;
    std::string m_strBottom;
    int m_nCommandID = 0; // the editor's menu command; given by the list
};

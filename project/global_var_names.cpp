/*
 * Fills the list of names from the XML file when it is first asked for and still empty.
 */
#include "project/global_var_names.h"

#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

const std::vector<std::string>& CGlobalVarNames::GetNames()
{
    if (m_aNames.empty())
        Read();
    return m_aNames;
}

void CGlobalVarNames::Read()
{
    CXmlDocument doc;
    if (!doc.LoadFile(m_strPath) || !doc.FindElement("Globals"))
        return;
    while (doc.FindChildElement("GlobalVar")) {
        doc.IntoElement();
        std::string name;
        // A variable without a name offers nothing to insert.
        if (XMLReadString(doc, "Name", name))
            m_aNames.push_back(name);
        // Stepping back out lets the next search go on among the children of "Globals".
        doc.OutOfElement();
    }
}

/*
 * Loads one action definition from XML and derives its display texts. LoadXML fills the fields
 * that GetPrototype and GetCategory later read. It appends arguments without clearing, so it
 * expects a fresh object.
 */
#include "project/action_template.h"

#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "project/record_element_scope.h"
#include "project/record_values.h"

bool CActionTemplate::LoadXML(CXmlDocument& doc)
{
    CRecordElementScope scope(doc, "Action");
    if (!scope.IsOpen() || !XMLReadString(doc, "Name", m_strName))
        return false;
    XMLReadString(doc, "Description", m_strDescription);
    XMLReadString(doc, "ReturnValueType", m_strReturnValueType);
    // An action without an argument list is complete.
    if (!XMLFindFirstChild(doc, "Arguments"))
        return true;
    doc.IntoElement();
    while (doc.FindChildElement("Arg")) {
        // A new object for each element, so fields missing in one keep the defaults, not its
        // predecessor's values.
        CActionArgument argument;
        if (argument.LoadXML(doc))
            m_aArguments.push_back(std::move(argument));
    }
    doc.OutOfElement();
    return true;
}

std::string CActionTemplate::GetPrototype() const
{
    std::string text;
    if (!m_strReturnValueType.empty())
        text = m_strReturnValueType + " ";
    text += m_strName + "(";
    for (const CActionArgument& argument : m_aArguments) {
        text += argument.m_strType + " " + argument.m_strName;
        if (!argument.m_strDefault.empty())
            text += " = " + argument.m_strDefault;
        // Added after the last argument too; CloseArgumentList strips it, while the "(" of an
        // empty list stops the stripping.
        text += ", ";
    }
    return CloseArgumentList(std::move(text));
}

std::string CActionTemplate::GetCategory() const
{
    size_t dot = m_strName.rfind('.');
    return dot == std::string::npos ? m_strName : m_strName.substr(0, dot);
}

std::string CloseArgumentList(std::string text)
{
    // "Foo(a, , " becomes "Foo(a)"; a text of only commas and blanks becomes ")".
    size_t end = text.find_last_not_of(", ");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text + ")";
}

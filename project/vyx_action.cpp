/*
 * Builds the Lua line of a filled-in action and carries the action through the archive and the XML
 * document. Both script methods start the line with GetAssignment, the name and "(", append each
 * argument followed by ", " and hand the text to CloseArgumentList. Arguments are matched to a
 * definition by position alone, so the order of m_aArguments must follow the definition's.
 */
#include "project/vyx_action.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "project/action_template.h"
#include "project/record_element_scope.h"

RV_IMPLEMENT_SERIAL(CVYXAction)

namespace {

constexpr uint32_t kActionVersion = 1;

std::string TextAt(const std::vector<std::string>& texts, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= texts.size())
        return {};
    return texts[static_cast<size_t>(index)];
}

} // namespace

void CVYXAction::InitFromTemplate(const CActionTemplate* definition)
{
    if (!definition)
        return;
    m_aArguments.clear();
    m_aReturnVariables.clear();
    // The name is taken over before the test below, so a reset to "-- None --" ends with that name
    // and two empty lists.
    m_strName = definition->m_strName;
    if (m_strName == kNoAction)
        return;
    for (const CActionArgument& argument : definition->m_aArguments)
        m_aArguments.push_back(argument.m_strEasyDefault);
    const std::string& type = definition->m_strReturnValueType;
    if (!type.empty() && type != "nil")
        m_aReturnVariables.push_back("result");
}

std::string CVYXAction::GetAssignment() const
{
    std::string text;
    for (const std::string& variable : m_aReturnVariables) {
        // Empty names are skipped: "a", "" and "b" give "a,b," here, and "a,b = " once the last
        // comma is gone.
        if (!variable.empty())
            text += variable + ",";
    }
    while (!text.empty() && text.back() == ',')
        text.pop_back();
    return text.empty() ? text : text + " = ";
}

std::string CVYXAction::GetScriptText() const
{
    if (m_strName == kNoAction)
        return {};
    // The script line is returned as it stands: no assignment is put before it, even when return
    // variables are set, and it is empty when there is no argument.
    if (m_strName == kScriptAction)
        return GetArgument(0);
    std::string text = GetAssignment() + m_strName + "(";
    for (const std::string& argument : m_aArguments)
        text += argument + ", ";
    return CloseArgumentList(std::move(text));
}

std::string CVYXAction::GetScriptTextForTemplate(const CActionTemplate* definition) const
{
    // The two special names do not have the form of a call, so the definition has no say in their
    // text.
    if (!definition || m_strName == kNoAction || m_strName == kScriptAction)
        return GetScriptText();
    std::string text = GetAssignment() + m_strName + "(";
    const auto& arguments = definition->m_aArguments;
    // The shorter list ends the loop: with three defined arguments and two texts, two are written
    // and the third is not filled in.
    for (size_t i = 0; i < arguments.size() && i < m_aArguments.size(); ++i) {
        // Without the quotes an empty first string would give "Name(, 2)", which Lua cannot parse.
        // Texts of other types are written as they stand.
        bool emptyString = m_aArguments[i].empty() && arguments[i].m_strType == "string";
        text += (emptyString ? "\"\"" : m_aArguments[i]) + ", ";
    }
    return CloseArgumentList(std::move(text));
}

std::string CVYXAction::GetArgument(int index) const
{
    return TextAt(m_aArguments, index);
}

std::string CVYXAction::GetReturnVariable(int index) const
{
    return TextAt(m_aReturnVariables, index);
}

void CVYXAction::Serialize(CArchive& ar)
{
    // There is no branch for loading and storing, so the order of these calls is the layout for
    // both; moving one breaks stored data.
    ar.ExchangeVersion(kActionVersion);
    ar.Exchange(m_strName);
    ar.ExchangeStringList(m_aArguments);
    ar.ExchangeStringList(m_aReturnVariables);
}

bool CVYXAction::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement("VYXAction", nullptr, false, true))
        return false;
    doc.IntoElement();
    XMLWriteString(doc, "Name", m_strName);
    XMLWriteString(doc, "Cond", m_strCond);
    XMLWriteInt(doc, "ErrMode", m_nErrMode);
    XMLWriteStringList(doc, &m_aArguments, "Arguments", "Arg");
    XMLWriteStringList(doc, &m_aReturnVariables, "ReturnVariables", "Var");
    doc.OutOfElement();
    return true;
}

// "ReturnVariables" is searched after "Arguments" when that exists, as the two are written.
bool CVYXAction::LoadXML(CXmlDocument& doc)
{
    // The lists are emptied before the element is looked for, so they are empty after a false
    // return as well.
    m_aArguments.clear();
    m_aReturnVariables.clear();
    CRecordElementScope scope(doc, "VYXAction");
    if (!scope.IsOpen() || !XMLReadString(doc, "Name", m_strName))
        return false;
    XMLReadString(doc, "Cond", m_strCond);
    XMLReadInt(doc, "ErrMode", m_nErrMode);
    XMLReadStringList(doc, &m_aArguments, "Arguments", "Arg");
    // A call without this element is complete and simply has no return variables, hence true.
    if (!doc.FindChildElement("ReturnVariables"))
        return true;
    doc.IntoElement();
    // Each "Var" adds an entry even when its text is empty, which keeps the later variables at
    // their index.
    while (doc.FindChildElement("Var"))
        m_aReturnVariables.push_back(doc.GetChildText());
    doc.OutOfElement();
    return true;
}

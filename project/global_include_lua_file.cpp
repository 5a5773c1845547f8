/*
 * Moves one include entry between memory and its two stored forms. The archive carries the script
 * text as well, while the XML holds only the file name and the Required value.
 */
#include "project/global_include_lua_file.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/session_var_list.h"

RV_IMPLEMENT_SERIAL(CGlobalIncludeLuaFile)

namespace {

constexpr uint32_t kGlobalIncludeVersion = 1;
constexpr const char* kGlobalIncludeElement = "GlobalIncludeScriptFile";

} // namespace

void CGlobalIncludeLuaFile::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kGlobalIncludeVersion << m_nRequired << m_strFilename << m_strScript;
        return;
    }
    // The version is read to reach the fields behind it and is not compared.
    uint32_t version = 0;
    ar >> version >> m_nRequired >> m_strFilename >> m_strScript;
}

bool CGlobalIncludeLuaFile::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement(kGlobalIncludeElement, nullptr, false, true))
        return false;
    // Going in and out must stay paired, so that the caller finds the document at the level it
    // left it.
    doc.IntoElement();
    XMLWriteString(doc, "Filename", m_strFilename);
    XMLWriteInt(doc, "QMReq", m_nRequired);
    doc.OutOfElement();
    return true;
}

bool CGlobalIncludeLuaFile::LoadXML(CXmlDocument& doc)
{
    if (!XMLGoToElem(doc, kGlobalIncludeElement))
        return false;
    doc.IntoElement();
    XMLReadString(doc, "Filename", m_strFilename);
    XMLReadInt(doc, "QMReq", m_nRequired);
    doc.OutOfElement();
    return true;
}

void CGlobalIncludeLuaFile::ExpandVariables(const CSessionVarList& vars)
{
    // The expanded name replaces the stored one, so saving this entry afterwards would write the
    // full path, not the constant.
    m_strFilename = vars.Expand(m_strFilename);
}

/*
 * Holds the server record of a project: the shared scripts and screen lists plus the data file and
 * executable settings. Construction fills in defaults, after which the record goes through either
 * the binary archive or XML. Both forms put the shared lists first. In XML the remaining fields
 * are split between two child elements, each read by its own helper, and each step into an element
 * is paired with a step out so that the cursor ends where the caller expects it.
 */
#include "project/server_file_data.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "project/record_values.h"
#include "project/screen_list_data.h"

RV_IMPLEMENT_SERIAL(CServerFileData)

namespace {

constexpr uint32_t kServerFileDataVersion = 1;

} // namespace

const char* const CServerFileData::kDefaultServerScript =
    "---------------------------------------------------------------\r\n"
    "-- The purpose of the Server Script is to detect the installed\r\n"
    "-- version, decide if an update is available, and then perform\r\n"
    "-- the update if required.\r\n"
    "---------------------------------------------------------------\r\n";

CServerFileData::CServerFileData()
{
    ResetDefaults();
}

CServerFileData::~CServerFileData() = default;

void CServerFileData::ResetDefaults()
{
    // Only the screen lists need clearing here, since resetting to the default script already
    // deletes the old scripts.
    m_aScreenLists.clear();
    AddDefaultServerScript();
    // A new or emptied project has had no build; another project's archive list must not
    // carry over into it.
    m_ZipCRCInfo.RemoveAll();
    m_strCurrentDatLocation.clear();
    m_strCurrentEXEVersion.clear();
    m_strCurrentEXELocation.clear();
    m_strBuildDataSignature.clear();
    m_nClientFailRule = 0;
    m_nDatFailRule = 2;
}

void CServerFileData::AddDefaultServerScript()
{
    ResetToOneScript(kServerScriptName, kDefaultServerScript);
}

void CServerFileData::ExpandVariables(const CSessionVarList& vars)
{
    ExpandScriptsAndScreens(vars);
}

// One sequence serves both directions, so the order of these calls, and of the arguments to the
// last one, is the binary layout and must stay the same for stored data to load.
void CServerFileData::Serialize(CArchive& ar)
{
    ar.ExchangeVersion(kServerFileDataVersion);
    SerializeScriptsAndScreens(ar);
    m_ZipCRCInfo.Serialize(ar);
    ar.Exchange(m_strCurrentDatLocation, m_nDatFailRule, m_strCurrentEXEVersion,
                m_strCurrentEXELocation, m_nClientFailRule, m_strBuildDataSignature);
}

bool CServerFileData::SaveXML(CXmlDocument& doc, const SScreenListContext& context) const
{
    // When the record's element cannot be added, nothing has been entered yet, so returning here
    // leaves no step out owed.
    if (!doc.AddElement(kElement, nullptr, false, true))
        return false;
    doc.IntoElement();
    SaveScriptsAndScreensXML(doc, context);

    doc.AddElement("DatFile", nullptr, false, true);
    doc.IntoElement();
    m_ZipCRCInfo.SaveXML(doc);
    XMLWriteString(doc, "CurrentDatLocation", m_strCurrentDatLocation);
    XMLWriteInt(doc, "DatFailRule", m_nDatFailRule);
    doc.OutOfElement();

    doc.AddElement("EXEFile", nullptr, false, true);
    doc.IntoElement();
    XMLWriteString(doc, "CurrentEXEVersion", m_strCurrentEXEVersion);
    XMLWriteString(doc, "CurrentEXELocation", m_strCurrentEXELocation);
    XMLWriteInt(doc, "ClientFailRule", m_nClientFailRule);
    XMLWriteString(doc, "BuildDataSignature", m_strBuildDataSignature);
    doc.OutOfElement();

    // Leaves the record's own element, so the cursor stands on it again and whatever the caller
    // adds next becomes its sibling, not its child.
    doc.OutOfElement();
    return true;
}

bool CServerFileData::LoadXML(CXmlDocument& doc, std::vector<std::string>* pProblems,
                          const SScreenListContext& context)
{
    // Without the element the record keeps its present contents, scripts and screen lists
    // included.
    if (!XMLGoToElem(doc, kElement))
        return false;
    doc.IntoElement();
    LoadScriptsAndScreensXML(doc, pProblems, context);
    ReadDatFile(doc);
    ReadEXEFile(doc);
    doc.OutOfElement();
    return true;
}

// A missing element returns before any member is touched: on a newly constructed record, for
// example, m_nDatFailRule then stays 2.
void CServerFileData::ReadDatFile(CXmlDocument& doc)
{
    if (!XMLFindFirstChild(doc, "DatFile"))
        return;
    doc.IntoElement();
    m_ZipCRCInfo.LoadXML(doc);
    XMLReadString(doc, "CurrentDatLocation", m_strCurrentDatLocation);
    XMLReadInt(doc, "DatFailRule", m_nDatFailRule);
    doc.OutOfElement();
}

// As with the data file, a missing element leaves these four members as they were, so loading into
// a used record can keep its earlier values.
void CServerFileData::ReadEXEFile(CXmlDocument& doc)
{
    if (!XMLFindFirstChild(doc, "EXEFile"))
        return;
    doc.IntoElement();
    XMLReadString(doc, "CurrentEXEVersion", m_strCurrentEXEVersion);
    XMLReadString(doc, "CurrentEXELocation", m_strCurrentEXELocation);
    XMLReadInt(doc, "ClientFailRule", m_nClientFailRule);
    XMLReadString(doc, "BuildDataSignature", m_strBuildDataSignature);
    doc.OutOfElement();
}

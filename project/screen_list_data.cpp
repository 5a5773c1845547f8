/*
 * Stores one named screen list in an archive or an XML element and reads it back. It handles the
 * name and the expanded flag itself and leaves the screens to the archive's list calls or to the
 * shared XML list functions, to which it hands the context unread.
 */
#include "project/screen_list_data.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/vyx_screen_base.h"

RV_IMPLEMENT_SERIAL(CScreenListData)

namespace {

constexpr uint32_t kScreenListVersion = 1;
constexpr const char* kScreenListElement = "ScreenList";
constexpr const char* kScreensElement = "RV20Screens";

} // namespace

CScreenListData::CScreenListData() = default;
CScreenListData::~CScreenListData() = default;

void CScreenListData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kScreenListVersion << m_strName << m_bExpanded;
        // Each screen is a record of its own: an undo checkpoint takes over those not changed.
        ar.WriteRecordList(m_aScreens);
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_strName >> m_bExpanded;
    m_aScreens.clear();
    ar.ReadObjectList(m_aScreens);
}

bool CScreenListData::SaveXML(CXmlDocument& doc, const SScreenListContext& context) const
{
    if (!doc.AddElement(kScreenListElement, nullptr, false, true))
        return false;
    doc.IntoElement();
    XMLWriteString(doc, "Name", m_strName);
    XMLWriteUInt(doc, "Expanded", m_bExpanded);
    XMLWriteObList(doc, &m_aScreens, kScreensElement, context);
    doc.OutOfElement();
    return true;
}

bool CScreenListData::LoadXML(CXmlDocument& doc, std::vector<std::string>* pProblems,
                              const SScreenListContext& context)
{
    if (!XMLGoToElem(doc, kScreenListElement))
        return false;
    doc.IntoElement();
    XMLReadString(doc, "Name", m_strName);
    XMLReadUInt(doc, "Expanded", m_bExpanded);
    // Collected apart from pProblems, which may already hold other lists' entries, so that only
    // this list's get the prefix. In a list named "Main" an entry becomes: Screen list "Main":
    // Screen 3 has no "Type" and was left out.
    std::vector<std::string> problems;
    // A missing "RV20Screens" leaves the list empty and still counts as read.
    XMLReadScreenList(doc, &m_aScreens, kScreensElement, &problems, context);
    doc.OutOfElement();
    if (pProblems) {
        for (const std::string& problem : problems)
            pProblems->push_back("Screen list \"" + m_strName + "\": " + problem);
    }
    return true;
}

void CScreenListData::ExpandVariables(const CSessionVarList& vars)
{
    // Entries are used without a null check; XMLReadScreenList adds only screens it could make.
    for (const auto& screen : m_aScreens)
        screen->ExpandAllTexts(vars);
}

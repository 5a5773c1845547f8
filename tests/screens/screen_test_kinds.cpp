/*
 * Gives the test control its binary and XML forms, the test screen its type and default event, and
 * swaps the test control into CControlFactory for a limited time. The binary form carries its own
 * version after the base part; the XML form is read field by field, by index into KindFields.
 */
#include "tests/screens/screen_test_kinds.h"

#include "foundation/archive.h"
#include "foundation/xml_values.h"

RV_IMPLEMENT_SERIAL(CTestCtrl)

void CTestCtrl::Serialize(CArchive& ar)
{
    CVYXCtrlBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << uint32_t{1} << m_strCaption;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion >> m_strCaption;
}

std::span<const std::string_view> CTestCtrl::KindFields() const
{
    // The order is a contract with ReadKindField, which takes index 0 as the caption and the other
    // index as the file path.
    static constexpr std::string_view kElements[] = {"Caption", "FilePath"};
    return kElements;
}

void CTestCtrl::ReadKindField(CXmlDocument& doc, int nField)
{
    if (nField == 0) {
        doc.GetChildText(m_strCaption);
        return;
    }
    doc.GetChildText(m_strFilePath);
    m_bFilePathRead = true;
}

bool CTestCtrl::SaveKindXML(CXmlDocument& doc) const
{
    return XMLWriteString(doc, "Caption", m_strCaption);
}

bool CTestCtrl::TakeLegacyFilePath(std::string& path)
{
    if (!m_bFilePathRead)
        return false;
    // Clearing the flag hands the path out once; a second call returns false until the element is
    // read again.
    m_bFilePathRead = false;
    path = m_strFilePath;
    return true;
}

CScopedTestKinds::CScopedTestKinds(std::initializer_list<int32_t> types)
{
    for (int32_t nType : types) {
        // The former creator has to be fetched before Register replaces it, because the destructor
        // puts it back.
        m_saved[nType] = CControlFactory::GetCreator(nType);
        CControlFactory::Register(nType, [nType] { return std::make_unique<CTestCtrl>(nType); });
    }
}

CScopedTestKinds::~CScopedTestKinds()
{
    for (auto& [nType, creator] : m_saved)
        CControlFactory::Register(nType, creator);
}

CTestScreen::CTestScreen(int32_t nType) : m_nKindType(nType)
{
    CTestScreen::Reset();
}

void CTestScreen::Reset()
{
    CVYXScreenBase::Reset();
    // Set after the base Reset, so that the type given to the constructor is the one that remains.
    m_nType = m_nKindType;
}

void CTestScreen::AddDefaultEvents()
{
    AddEvent("On Preload", "", "-- preload");
}

CTestCtrl& CTestScreen::AddControl(int32_t nType, int32_t nID)
{
    m_aControls.push_back(std::make_unique<CTestCtrl>(nType, nID));
    return static_cast<CTestCtrl&>(*m_aControls.back());
}

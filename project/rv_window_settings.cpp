/*
 * Stores the task bar settings in an archive or in an XML element and reads them back. The archive
 * form depends on order alone, so the storing and the reading chain must list the same fields
 * alike, while the XML form finds its fields by name.
 */
#include "project/rv_window_settings.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "project/record_values.h"

RV_IMPLEMENT_SERIAL(CRVWindowSettings)

namespace {

constexpr uint32_t kWindowSettingsVersion = 1;
constexpr const char* kWindowSettingsElement = "RVWindowSettings";

} // namespace

// Assigns a fresh object, so the member initialisers in the class remain the only place that sets
// the defaults.
void CRVWindowSettings::Reset()
{
    *this = CRVWindowSettings();
}

void CRVWindowSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kWindowSettingsVersion << m_strTaskbarTitle << m_nTaskbarVisibility
           << m_bUseCustomIcon << m_strCustomIcon;
        return;
    }
    // Read only to step past the leading word; its value decides nothing.
    uint32_t version = 0;
    ar >> version >> m_strTaskbarTitle >> m_nTaskbarVisibility >> m_bUseCustomIcon
       >> m_strCustomIcon;
}

bool CRVWindowSettings::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement(kWindowSettingsElement, nullptr, false, true))
        return false;
    doc.IntoElement();
    XMLWriteString(doc, "TaskbarTitle", m_strTaskbarTitle);
    XMLWriteInt(doc, "TaskbarVisibility", m_nTaskbarVisibility);
    XMLWriteUInt(doc, "UseCustomIcon", m_bUseCustomIcon);
    // LoadXML looks for this same name, so changing one side alone would leave the icon file
    // unread.
    XMLWriteString(doc, "m_strCustomIcon", m_strCustomIcon);
    doc.OutOfElement();
    return true;
}

bool CRVWindowSettings::LoadXML(CXmlDocument& doc)
{
    if (!XMLFindFirstChild(doc, kWindowSettingsElement))
        return false;
    doc.IntoElement();
    XMLReadString(doc, "TaskbarTitle", m_strTaskbarTitle);
    XMLReadInt(doc, "TaskbarVisibility", m_nTaskbarVisibility);
    XMLReadUInt(doc, "UseCustomIcon", m_bUseCustomIcon);
    XMLReadString(doc, "m_strCustomIcon", m_strCustomIcon);
    doc.OutOfElement();
    return true;
}

/*
 * Stores a theme in binary and XML form, and copies serializable objects by writing one to a byte
 * string and reading it back into the other.
 */
#include "screens/vyx_theme_data.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

RV_IMPLEMENT_SERIAL(CVYXThemeData)

void CVYXThemeData::Serialize(CArchive& ar)
{
    ar.ExchangeVersion(1);
    ar.Exchange(m_bIsDefault, m_strName, m_strFilePath, m_strFolder);
    m_StyleData.Serialize(ar);
}

bool CVYXThemeData::SaveXML(CXmlDocument& doc) const
{
    XMLWriteString(doc, "Name", m_strName);
    XMLWriteInt(doc, "IsDefault", m_bIsDefault);
    m_StyleData.SaveXML(doc);
    return true;
}

void CopyBySerialize(const CSerialObject& source, CSerialObject& target)
{
    std::string bytes;
    {
        CArchive store(bytes);
        // Serialize serves both directions; storing leaves the object as it is.
        const_cast<CSerialObject&>(source).Serialize(store);
    }
    CArchive load{std::string_view(bytes)};
    // Reads the fields in the order source wrote them, so target must be of the same kind as
    // source.
    target.Serialize(load);
}

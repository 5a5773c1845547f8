/*
 * Moves one name and CRC pair through the archive and the XML document, name first in both forms.
 */
#include "project/zip_file_crc_data.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

RV_IMPLEMENT_SERIAL(CZipFileCRCData)

void CZipFileCRCData::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strFN << m_nCRC;
    else
        ar >> m_strFN >> m_nCRC;
}

bool CZipFileCRCData::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement("ZipFileCRCData", nullptr, false, true))
        return false;
    doc.IntoElement();
    XMLWriteString(doc, "FN", m_strFN);
    // The unsigned writer is needed because a CRC uses all 32 bits: 4000000000 does not fit an
    // int32_t.
    XMLWriteDWord(doc, "CRC", m_nCRC);
    doc.OutOfElement();
    return true;
}

bool CZipFileCRCData::LoadXML(CXmlDocument& doc)
{
    // Leaving before IntoElement keeps the document's depth and both fields as they were.
    if (!XMLGoToElem(doc, "ZipFileCRCData"))
        return false;
    doc.IntoElement();
    XMLReadString(doc, "FN", m_strFN);
    XMLReadDWord(doc, "CRC", m_nCRC);
    doc.OutOfElement();
    return true;
}

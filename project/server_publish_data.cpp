/*
 * Fills, writes and reads the record of what a publish sent and when. Stamp marks the record valid
 * and SaveXML refuses one without that mark, so a record that was only read is not written out.
 * LoadXML passes over the three sections in turn, each with its own reader. The client publish day
 * and the build signature are not stamped but come from the caller.
 */
#include "project/server_publish_data.h"

#include "foundation/file_version_info.h"
#include "foundation/native_path.h"
#include "foundation/preferences.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

CServerPublishData::CServerPublishData(const std::string& clientExePath)
{
    Stamp(clientExePath);
}

void CServerPublishData::Stamp(const std::string& clientExePath)
{
    m_bValid = 1;
    // The clock is read once and the text copied, so the two publish days agree even when midnight
    // passes during the call.
    m_strToday = std::to_string(GetJulianDayToday());
    m_strServerFilePublishDate = m_strToday;
    m_strDataPublishDate = m_strToday;
    m_strClientVersion = CFileVersionInfo().GetFileVersion(ToNativePath(clientExePath));
}

bool CServerPublishData::SaveXML(CXmlDocument& doc) const
{
    // The valid mark is tested first, so an unstamped record leaves the document untouched.
    if (!m_bValid || !doc.AddElement("RV20ServerData"))
        return false;

    // Each section is entered, filled and left again, so that the next one lands beside it and not
    // inside it.
    doc.AddElement("ClientExe", nullptr, false, true);
    doc.IntoElement();
    XMLWriteString(doc, "Version", m_strClientVersion);
    XMLWriteString(doc, "LastPublishDate", m_strClientPublishDate);
    XMLWriteString(doc, "BuildDataSignature", m_strBuildDataSignature);
    doc.OutOfElement();

    doc.AddElement("ClientData", nullptr, false, true);
    doc.IntoElement();
    XMLWriteString(doc, "LastPublishDate", m_strDataPublishDate);
    m_crcInfo.SaveXML(doc);
    doc.OutOfElement();

    doc.AddElement("ServerFile", nullptr, false, true);
    doc.IntoElement();
    XMLWriteString(doc, "LastPublishDate", m_strServerFilePublishDate);
    doc.OutOfElement();
    return true;
}

bool CServerPublishData::LoadXML(CXmlDocument& doc)
{
    if (!doc.FindElement("RV20ServerData"))
        return false;
    // LastPublishDate occurs in all three sections; only the element a reader has entered tells
    // them apart.
    ReadClientExe(doc);
    ReadClientData(doc);
    ReadServerFile(doc);
    return true;
}

void CServerPublishData::ReadClientExe(CXmlDocument& doc)
{
    if (!XMLGoToElem(doc, "ClientExe"))
        return;
    doc.IntoElement();
    XMLReadString(doc, "Version", m_strClientVersion);
    XMLReadString(doc, "LastPublishDate", m_strClientPublishDate);
    XMLReadString(doc, "BuildDataSignature", m_strBuildDataSignature);
    doc.OutOfElement();
}

void CServerPublishData::ReadClientData(CXmlDocument& doc)
{
    if (!XMLGoToElem(doc, "ClientData"))
        return;
    doc.IntoElement();
    XMLReadString(doc, "LastPublishDate", m_strDataPublishDate);
    m_crcInfo.LoadXML(doc);
    doc.OutOfElement();
}

void CServerPublishData::ReadServerFile(CXmlDocument& doc)
{
    if (!XMLGoToElem(doc, "ServerFile"))
        return;
    doc.IntoElement();
    XMLReadString(doc, "LastPublishDate", m_strServerFilePublishDate);
    doc.OutOfElement();
}

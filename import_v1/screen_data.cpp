/*
 * Holds a wizard screen that can be loaded from an archive or an INI file and written out as text.
 * In the archive the messages follow the fixed fields as an object list. LoadINI gathers its input
 * before changing members, and its messages are added to those already present.
 */
#include "import_v1/screen_data.h"

#include "import_v1/ini_section_reader.h"
#include "import_v1/record_fields.h"

#include "foundation/ini_text.h"

#include <cstdlib>

namespace v1 {

RV_IMPLEMENT_SERIAL(CScreenData)

namespace {

constexpr std::size_t kMaxDescriptionChars = 1000;

// A number as the platform's profile reader takes it: the leading sign and digits, else 0.
uint32_t ProfileNumber(const CIniText& ini, const char* key)
{
    // strtol stops at the first character that does not fit, so "12ab" gives 12 and "abc" gives 0.
    // A negative number wraps: "-1" is kept as 4294967295.
    std::string text = ini.GetString("ScreenSpecs", key, "0");
    return static_cast<uint32_t>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

// The list owns its messages, so each one is cloned; m_TextLoss is not carried over and starts at
// its default.
CScreenData::CScreenData(const CScreenData& other)
    : CSerialObject(other), m_nID(other.m_nID), m_strDescription(other.m_strDescription),
      m_bIsWizard(other.m_bIsWizard), m_strImageSource(other.m_strImageSource),
      m_lstMessages(CopyList(other.m_lstMessages))
{
}

void CScreenData::Serialize(CArchive& ar)
{
    CTextLossScope loss(ar, m_TextLoss);
    SerializeBody(ar, m_nID, m_strDescription, m_bIsWizard, m_strImageSource);
    SerializeList(ar, m_lstMessages);
}

bool CScreenData::LoadINI(const std::string& path, bool withImage)
{
    std::string text;
    std::vector<std::string> entries;
    // Both reads finish before any member is set, so a false result leaves the screen as it was.
    if (!ReadIniSectionEntries(entries, path, "Messages") || !ReadIniFile(path, text))
        return false;
    CIniText ini(std::move(text));
    m_nID = ProfileNumber(ini, "ID");
    m_strDescription = ini.GetString("ScreenSpecs", "Description", "Unknown");
    // The limit counts bytes of the std::string, so 1200 bytes are cut to the first 1000.
    if (m_strDescription.size() > kMaxDescriptionChars)
        m_strDescription.resize(kMaxDescriptionChars);
    m_bIsWizard = ProfileNumber(ini, "IsWizard");
    if (withImage)
        m_strImageSource = ini.GetString("ScreenSpecs", "ImageSource", "Unknown");
    for (const std::string& entry : entries) {
        if (entry.empty())
            continue;
        auto message = std::make_unique<CScreenMessage>();
        SplitIniEntry(entry, message->m_strID, message->m_strText);
        m_lstMessages.push_back(std::move(message));
    }
    return true;
}

std::string CScreenData::GetText() const
{
    // The signed cast undoes the wrap from loading: 4294967295 is printed as -1.
    std::string text = "ID=" + std::to_string(static_cast<int32_t>(m_nID)) + "\r\n";
    text += "Description=" + m_strDescription + "\r\n";
    text += "IsWizard=" + std::to_string(static_cast<int32_t>(m_bIsWizard)) + "\r\n";
    text += "ImageSource=" + m_strImageSource + "\r\n";
    text += "Messages:\r\n";
    for (const auto& message : m_lstMessages)
        text += message->m_strID + "=" + message->m_strText + "\r\n";
    return text;
}

} // namespace v1

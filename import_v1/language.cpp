/*
 * Moves a language and its messages between the archive, an INI file and memory. In the INI form
 * one section holds the identifier, and every other section name becomes the group of the messages
 * below it. Loading gathers everything before it touches the object, and saving edits the file's
 * text in memory before it writes, so a failure in either leaves the target as it was.
 */
#include "import_v1/language.h"

#include "import_v1/ini_section_reader.h"
#include "import_v1/record_fields.h"
#include "import_v1/text_loss.h"

#include "platform/ansi_text.h"
#include "foundation/atomic_file.h"
#include "foundation/ini_text.h"
#include "foundation/notifier.h"

#include <cstdlib>
#include <filesystem>

namespace v1 {

RV_IMPLEMENT_SERIAL(CLanguage)

namespace {

constexpr const char* kInfoSection = "LanguageInfo";
constexpr const char* kIdKey = "LanguageID";
// What a missing identifier reads as; no language has it.
constexpr const char* kMissingId = "9999";

// Gives false so that a caller can show the error and leave in one statement.
bool Refuse(const std::string& text)
{
    NotifyError(text);
    return false;
}

} // namespace

CLanguage::CLanguage(const CLanguage& other)
    : CSerialObject(other), m_nLanguageID(other.m_nLanguageID), m_bDefault(other.m_bDefault),
      m_lstMessages(CopyList(other.m_lstMessages))
{
}

void CLanguage::Serialize(CArchive& ar)
{
    // The identifier must be handled first: when loading, the code page for the messages below is
    // chosen from the value just read.
    SerializeBody(ar, m_nLanguageID, m_bDefault);
    // Each language's messages were written in its own code page.
    CByteTextCodePageScope codePage(ar, AnsiCodePageOfLanguage(m_nLanguageID));
    SerializeList(ar, m_lstMessages);
}

bool CLanguage::LoadINI(const std::string& path, bool clear)
{
    if (path.empty())
        return Refuse("Filename string is empty.");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Refuse("Filename is not there.");
    std::vector<std::string> sections;
    std::string text;
    if (!ReadIniSectionNames(&sections, path) || !ReadIniFile(path, text))
        return Refuse("Failed to get all sections.");
    std::string id = CIniText(std::move(text)).GetString(kInfoSection, kIdKey, kMissingId);
    long value = std::strtol(id.c_str(), nullptr, 10);
    // Compared as numbers, so a file that really says 9999 is refused like one without the key.
    if (value == std::strtol(kMissingId, nullptr, 10))
        return Refuse("Failed to get language ID.");

    // Collected apart from m_lstMessages; no failure return follows the loop, so the object
    // changes only once everything has been read.
    std::vector<std::unique_ptr<CMessage>> read;
    for (const std::string& section : sections) {
        std::vector<std::string> entries;
        if (AnsiEqualNoCase(section, kInfoSection) || !ReadIniSection(&entries, path, section))
            continue;
        for (size_t i = 0; i + 1 < entries.size(); i += 2)
            read.push_back(std::make_unique<CMessage>(section, entries[i], entries[i + 1]));
    }
    m_nLanguageID = static_cast<uint32_t>(value);
    if (clear)
        m_lstMessages.clear();
    for (auto& message : read)
        m_lstMessages.push_back(std::move(message));
    return true;
}

bool CLanguage::SaveINI(const std::string& path) const
{
    if (path.empty())
        return Refuse("Export error:\n\nFilename is empty.");
    std::string text, error;
    if (!ReadIniFile(path, text, &error))
        return Refuse("Export error:\n\n" + error);
    CIniText ini(std::move(text));
    bool stored = ini.SetString(kInfoSection, kIdKey, std::to_string(m_nLanguageID), &error);
    // Ends at the first entry that cannot be stored, which keeps that entry's error text for the
    // message below.
    for (size_t i = 0; stored && i < m_lstMessages.size(); ++i) {
        const CMessage& message = *m_lstMessages[i];
        stored = ini.SetString(message.m_strSection, message.m_strKey, message.m_strText, &error);
    }
    if (!stored || !WriteFileAtomic(path, ini.GetText(), &error))
        return Refuse("Export error:\n\n" + error);
    return true;
}

} // namespace v1

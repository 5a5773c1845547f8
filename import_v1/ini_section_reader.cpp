/*
 * Reads whole INI sections, or the section names, into flat text lists that callers walk. Both
 * public list readers load and parse the file anew on each call through one helper and then apply
 * the same size limit, so no state is shared between calls. ReadIniSection builds on the raw
 * entries: it splits each one and stores key and value side by side, so key i is at 2i and its
 * value at 2i + 1.
 */
#include "import_v1/ini_section_reader.h"

#include "foundation/ini_text.h"

#include <filesystem>

namespace v1 {

namespace {

bool ReadIni(const std::string& path, CIniText& ini)
{
    // With an error_code the check reports a bad path by returning false instead of throwing.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return false;
    std::string text;
    if (!ReadIniFile(path, text))
        return false;
    ini = CIniText(std::move(text));
    return true;
}

// Keeps the texts that fit in the buffer, each followed by its zero byte.
void KeepWhatFits(std::vector<std::string>& texts)
{
    std::size_t used = 0;
    std::size_t kept = 0;
    // Stops at the first text that does not fit, so later shorter ones go too. A single text of
    // 31999 characters uses exactly 32000 with its zero byte and stays; one of 32000 does not.
    for (; kept < texts.size(); ++kept) {
        used += texts[kept].size() + 1;
        if (used > kMaxIniSectionChars)
            break;
    }
    texts.resize(kept);
}

} // namespace

void SplitIniEntry(std::string_view entry, std::string& key, std::string& value)
{
    std::size_t equals = entry.find('=');
    // Without '=' the count is npos, so the whole entry becomes the key and the value stays empty.
    key.assign(entry.substr(0, equals));
    value.clear();
    if (equals != std::string_view::npos)
        for (char c : entry.substr(equals + 1))
            if (c != '=')
                value += c;
    if (key.size() > kMaxIniKeyChars)
        key.resize(kMaxIniKeyChars);
    if (value.size() > kMaxIniValueChars)
        value.resize(kMaxIniValueChars);
}

bool ReadIniSectionEntries(std::vector<std::string>& entries, const std::string& path,
                           std::string_view section)
{
    CIniText ini;
    if (!ReadIni(path, ini))
        return false;
    entries = ini.GetSectionLines(section);
    KeepWhatFits(entries);
    return true;
}

bool ReadIniSection(std::vector<std::string>* list, const std::string& path,
                    const std::string& section)
{
    std::vector<std::string> entries;
    if (!list || section.empty() || !ReadIniSectionEntries(entries, path, section))
        return false;
    list->clear();
    for (const std::string& entry : entries) {
        if (entry.empty())
            continue;
        std::string key, value;
        SplitIniEntry(entry, key, value);
        list->push_back(std::move(key));
        list->push_back(std::move(value));
    }
    return true;
}

bool ReadIniSectionNames(std::vector<std::string>* list, const std::string& path)
{
    CIniText ini;
    if (!list || !ReadIni(path, ini))
        return false;
    *list = ini.GetSectionNames();
    KeepWhatFits(*list);
    return true;
}

} // namespace v1

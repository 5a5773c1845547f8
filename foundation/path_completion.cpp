/*
 * Keeps one candidate list, filled from given texts or by reading a folder, and filters it against
 * the typed text. Update picks its way by mode: start folder first, then path, then list; of these
 * only path mode reads the disk. ReadFolder replaces the candidates and remembers the folder, so
 * typing on within it just filters again. The mode must be set before a folder is read, since it
 * decides which entries are kept and in what form.
 */
#include "foundation/path_completion.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The bytes of multi-byte UTF-8 characters lie outside 'a' to 'z' and pass unchanged.
std::string AsciiUpper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

bool LessNoCase(const std::string& a, const std::string& b)
{
    return AsciiUpper(a) < AsciiUpper(b);
}

} // namespace

void CPathCompletion::SetStrings(std::vector<std::string> texts)
{
    m_aCandidates = std::move(texts);
    std::stable_sort(m_aCandidates.begin(), m_aCandidates.end(), LessNoCase);
}

void CPathCompletion::AddString(const std::string& text)
{
    // Goes in at the end, unsorted; Match sorts what it returns.
    m_aCandidates.push_back(text);
}

void CPathCompletion::RemoveAll()
{
    m_aCandidates.clear();
    m_strLastFolder.clear();
}

void CPathCompletion::SetStartFolder(const std::string& folder)
{
    // Forgetting the last folder forces a fresh read even when the same folder is set again.
    m_strLastFolder.clear();
    ReadFolder(folder.empty() || folder.back() == '/' ? folder : folder + "/");
}

std::vector<std::string> CPathCompletion::Update(const std::string& text, size_t caret)
{
    if (m_nMode & kStartFolder)
        return Match(m_aCandidates, text, m_nMode & kAnywhere);
    if (m_nMode & kPath) {
        if (text.size() < kMinPathLength || caret != text.size())
            return {};
        std::error_code ec;
        // A half-typed name such as "/usr/lo" usually does not exist, so the candidates read for
        // "/usr/" stay in use.
        if (fs::exists(fs::path(text), ec))
            ReadFolder(text);
        return Match(m_aCandidates, text, m_nMode & kAnywhere);
    }
    if (m_nMode & kList)
        return Match(m_aCandidates, text, m_nMode & kAnywhere);
    return {};
}

void CPathCompletion::ReadFolder(const std::string& text)
{
    // A text that does not end in "/" stands for its folder.
    const size_t slash = text.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
    // A folder that gave no candidates is read again the next time.
    if (folder.empty() || (folder == m_strLastFolder && !m_aCandidates.empty()))
        return;
    m_strLastFolder = folder;
    ++m_nFolderReads;
    m_aCandidates.clear();
    std::error_code ec;
    fs::directory_iterator entries(fs::path(folder), fs::directory_options::skip_permission_denied, ec);
    // The limit counts the entries kept, not those skipped. An error ends the loop and leaves what
    // was gathered so far.
    for (; !ec && entries != fs::directory_iterator() && m_aCandidates.size() < kMaxEntries;
         entries.increment(ec)) {
        const std::string name = entries->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::error_code typeError;
        // An entry whose type cannot be read counts as a file.
        const bool isFolder = entries->is_directory(typeError);
        if (isFolder ? (m_nMode & kNoFolders) != 0 : (m_nMode & kNoFiles) != 0)
            continue;
        // Path mode keeps the folder in front, so that "/usr/l" matches "/usr/lib/" from its
        // start.
        if (m_nMode & kStartFolder)
            m_aCandidates.push_back(name);
        else
            m_aCandidates.push_back(folder + name + (isFolder ? "/" : ""));
    }
}

std::string CPathCompletion::CompletionText(const std::string& row) const
{
    if ((m_nMode & kPath) && row.size() > 1 && row.back() == '/')
        return row.substr(0, row.size() - 1);
    return row;
}

std::vector<std::string> CPathCompletion::Match(const std::vector<std::string>& candidates,
                                                const std::string& text, bool anywhere)
{
    if (text.empty())
        return {};
    const std::string wanted = AsciiUpper(text);
    std::vector<std::string> matches;
    for (const std::string& candidate : candidates) {
        const size_t at = AsciiUpper(candidate).find(wanted);
        // "lib" is found in "/usr/lib/" at 5, so it matches only with anywhere.
        if (at == 0 || (anywhere && at != std::string::npos))
            matches.push_back(candidate);
    }
    std::stable_sort(matches.begin(), matches.end(), LessNoCase);
    return matches;
}

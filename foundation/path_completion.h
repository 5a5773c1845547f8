#pragma once
// What the completion list of a text box offers: candidates from a list of texts, or the entries
// of the folder being typed ("/" separates; a name with a leading dot is hidden), matched
// against the text in any letter case, either at the start or anywhere. Texts are UTF-8 here, as
// file names are; letter case is folded for the ASCII letters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CPathCompletion {
public:
    // The mode flags of the text box.
    enum : uint32_t {
        kList = 1,           // the whole text against the candidate list
        kPath = 4,           // the entries of the folder being typed
        kStartFolder = 8,    // the entry names of a fixed folder
        kNavigationOpens = 16,
        kAnywhere = 32,      // a candidate matches when it contains the text
        kNoFolders = 0x10000,
        kNoFiles = 0x20000,
    };
    // A folder lists at most this many entries, so a huge folder cannot stall typing.
    static constexpr size_t kMaxEntries = 2000;
    static constexpr size_t kMinPathLength = 3;

    // 16 alone means list completion as well.
    void SetMode(uint32_t mode) { m_nMode = mode == kNavigationOpens ? kNavigationOpens | kList : mode; }
    uint32_t GetMode() const { return m_nMode; }

    // Replaces the candidates, sorted in any letter case.
    void SetStrings(std::vector<std::string> texts);
    void AddString(const std::string& text);
    void RemoveAll();
    const std::vector<std::string>& GetCandidates() const { return m_aCandidates; }

    // Start-folder mode: the candidates become the folder's entry names.
    void SetStartFolder(const std::string& folder);

    // The texts to list for the box's text with the caret at that byte; empty hides the list.
    // In path mode a text under three bytes, or with the caret before its end, lists nothing;
    // a text that names an existing file or folder has its folder read first.
    std::vector<std::string> Update(const std::string& text, size_t caret);

    // Every candidate (navigation keys in an empty box).
    std::vector<std::string> GetAll() const { return m_aCandidates; }

    // The text a chosen row puts into the box: in path mode without a final "/".
    std::string CompletionText(const std::string& row) const;

    // The candidates that begin with (or, with kAnywhere, contain) the text, in any letter case,
    // sorted in any letter case; nothing for an empty text.
    static std::vector<std::string> Match(const std::vector<std::string>& candidates,
                                          const std::string& text, bool anywhere);

    // How many times a folder was read (a folder is read once per change of folder).
    size_t GetFolderReads() const { return m_nFolderReads; }

private:
    void ReadFolder(const std::string& text);

    uint32_t m_nMode = kList;
    std::vector<std::string> m_aCandidates;
    std::string m_strLastFolder;
    size_t m_nFolderReads = 0;
};

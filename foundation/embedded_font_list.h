#pragma once
// The fonts the build collects from the project's screens and stores in the client data file, so
// that the client draws with them also where they are not installed. Excluded faces and fonts
// whose licence forbids embedding are left out.
#include "foundation/qm_ttf_info.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CMemFile;

class CEmbeddedFontList {
public:
    CEmbeddedFontList() = default;
    virtual ~CEmbeddedFontList() = default;

    // Deletes the collected fonts and empties the excluded names.
    void RemoveAll();

    // Stores the installed font that key describes (face name, weight, italic flag, character
    // set). False when an equal font is collected already, the face is excluded (ignoring case),
    // no installed font has that family, its file cannot be read, or it may not be embedded; the
    // last one is told to the user.
    bool AddFont(const CQMTTFInfo& key);

    // The fonts as an object list of CQMTTFInfo.
    void Serialize(CArchive& ar);
    // The same form as a new file (replaced atomically); false with *error when it cannot be
    // written.
    bool SaveToFile(const std::filesystem::path& path, std::string* error = nullptr);
    // The same form written at the file's position.
    void SaveToOpenFile(CMemFile& file);

    // Makes the fonts that are not installed usable by this program (application fonts): each
    // one's data is written to "<face>.TFT" in folder (a native path, made when missing), or in a
    // new folder "_qm_tmpfnt_<n>" of the temporary folder when folder is empty. Faces sharing a
    // name (ignoring case) get "_1", "_2" on their file names. False when no folder could be
    // made.
    bool InstallTemporaryCopies(const std::string& folder = {});
    // Takes back every copy installed and deletes its file, then the folder.
    void RemoveTemporaryCopies();

    // Face names never embedded; the build fills them from the preferences.
    std::vector<std::string>& GetExcludedNames() { return m_aExcludedNames; }
    const std::vector<std::unique_ptr<CQMTTFInfo>>& GetFonts() const { return m_aFonts; }

private:
    bool IsCollected(const CQMTTFInfo& key) const;
    bool IsExcluded(const std::string& face) const;
    std::vector<std::string> MakeUniqueNames() const;
    bool MakeTempFontFolder();
    void InstallTemporaryCopy(CQMTTFInfo& font, const std::string& baseName);

    std::vector<std::string> m_aExcludedNames;
    std::vector<std::unique_ptr<CQMTTFInfo>> m_aFonts;
    std::string m_strTempFontFolder;
};

#pragma once
// A collection of fonts by face: for each, the path of its font file and a numbered data-file
// name ("font1.dat", "font2.dat", ...). Common system faces are never listed.
#include "foundation/serial_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFontManagerInfo : public CSerialObject {
    RV_DECLARE_SERIAL(CFontManagerInfo)
public:
    // Binary form, without a version word: face name, font file path, data-file name.
    void Serialize(CArchive& ar) override;

    std::string m_strFaceName;
    std::string m_strFilePath;
    std::string m_strDataFileName;
};

class CFontManager : public CSerialObject {
    RV_DECLARE_SERIAL(CFontManager)
public:
    // Lists the face with its font file; false (nothing added) for an empty, common or already
    // listed face, or one whose font file cannot be found.
    bool AddFont(const std::string& face);
    // True when an entry's face equals face ignoring case.
    bool Contains(const std::string& face) const;
    // Deletes the entries; numbering starts again at 1.
    void RemoveAll();
    size_t GetCount() const { return m_aEntries.size(); }
    // The data-file name pattern; its first "%d" takes the entry's number.
    void SetFileNameFormat(const std::string& format) { m_strFileNameFormat = format; }

    // The entries as an object list of CFontManagerInfo (reading appends).
    void Serialize(CArchive& ar) override;

    // The installed font file of the face's regular style, or "Error".
    std::string GetFontFilePath(const std::string& face) const;
    // The file of the face in that style (e.g. "Bold") when a style is given and installed, else
    // GetFontFilePath; "Error" when neither is found.
    std::string GetStyledFontFilePath(const std::string& face, const std::string& style) const;
    // The first "*.ttf" file of the user's fonts folder whose TrueType family name equals face
    // ignoring case, or "Error". Finds fonts the font index has not taken in yet.
    std::string FindFontFileByName(const std::string& face) const;
    // $XDG_DATA_HOME/fonts (when absolute), else $HOME/.local/share/fonts; "" without a home.
    static std::string GetFontsFolder();

    const std::vector<std::unique_ptr<CFontManagerInfo>>& GetEntries() const { return m_aEntries; }

private:
    std::string MakeDataFileName() const;

    std::vector<std::unique_ptr<CFontManagerInfo>> m_aEntries;
    int32_t m_nNextNumber = 1;
    std::string m_strFileNameFormat = "font%d.dat";
};

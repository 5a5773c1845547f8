#pragma once
// "updateinfo.dat", the data file inside a version-1.0 server file: two unused doublewords, the
// password, four unused texts, the password-protection flag, an unused text and number, then
// the list of product versions. Anything after the list is ignored.
#include "import_v1/version_data.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace v1 {

class CServerDataFile {
public:
    // Reads the file's bytes. Returns empty text on success, else the archive's error text; the
    // versions read before the failure stay in the list.
    // The versions' byte texts come in through the code page (that of the client project's
    // language).
    std::string Load(std::string_view bytes, uint32_t codePage = kWesternCodePage);
    // The bytes of the file, as test fixtures need them.
    std::string Store();

    // With protection on, only an entered password equal to the stored one (letter case
    // included) passes, so nothing entered fails even when the stored password is empty. With
    // protection off anything passes.
    bool AcceptsPassword(bool passwordEntered, const std::string& password) const;

    std::string m_strServerPassword;
    std::string m_strServerText1;
    std::string m_strServerText2;
    std::string m_strServerText3;
    std::string m_strServerText4;
    uint32_t m_bPasswordProtected = 0;
    std::string m_strServerText5;
    uint32_t m_nServerNumber = 0;
    std::vector<std::unique_ptr<CVersionData>> m_lstVersions;

private:
    void Serialize(CArchive& ar, uint32_t codePage);
};

} // namespace v1

#pragma once
// The product and company information of a version-1.0 client project. The members are declared
// in the order the version-1.0 designer kept them; the archive holds them in another order.
#include "import_v1/text_loss.h"
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

namespace v1 {

class CProjectInfo : public CSerialObject {
    RV_DECLARE_SERIAL(CProjectInfo)
public:
    void Serialize(CArchive& ar) override;

    std::string m_strProductName = "Product X";
    std::string m_strCompanyName = "Company X";
    std::string m_strCompanyURL = "http://www.example.com";
    std::string m_strCompanyPhone = "(555) 555-5555";
    std::string m_strCopyrightText = "Copyright (c) 2009 Company X";
    std::string m_strUpdateInfoURL = "http://www.example.com/update/updateinfo.uif";
    std::string m_strOutputFolder = "C:\\Output";
    std::string m_strDataFileName = "Update.cli";
    uint32_t m_nSpare1 = 1;
    std::string m_strClientExeName = "Update.exe";
    uint32_t m_nSpare2 = 0;
    std::string m_strSpare1;
    uint32_t m_nSpare3 = 0;
    uint32_t m_nSpare4 = 9;
    uint32_t m_bUseCustomIcon = 0;
    std::string m_strCustomIconFile;
    uint32_t m_nScreenMask = 0xFFFFFFFF;
    uint32_t m_nSpare5 = 1;
    uint32_t m_nSpare6 = 1;
    uint32_t m_nSpare7 = 0;
    uint32_t m_nSpare8 = 0;
    uint32_t m_nSpare9 = 2;
    std::string m_strSettingsKey = "Software\\%CompanyName%\\%ProductName%\\Update Settings";
    std::string m_strConnectionSettingsFile = "%SrcDir%\\connectionsettings.ini";
    uint32_t m_nSpare10 = 1;
    uint32_t m_nSpare11 = 0;
    std::string m_strHelpFile = "%SrcDir%\\confighelp.chm";
    std::string m_strSpare2 = "1";
    std::string m_strSpare3;
    // What the texts lost when the record was read.
    STextLoss m_TextLoss;
    uint32_t m_nSpare12 = 0;
    uint32_t m_nSpare13 = 0;
    uint32_t m_nSpare14 = 0;
};

} // namespace v1

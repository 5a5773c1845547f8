/*
 * Stores or loads the project record through a single field list that serves both directions.
 */
#include "import_v1/project_info.h"

#include "import_v1/record_fields.h"

namespace v1 {

RV_IMPLEMENT_SERIAL(CProjectInfo)

void CProjectInfo::Serialize(CArchive& ar)
{
    CTextLossScope loss(ar, m_TextLoss);
    // This order is the archive format and differs from the class: m_nSpare3 comes after
    // m_strClientExeName here, m_nSpare2 there. Reordering it would load values into the wrong
    // members.
    SerializeBody(ar, m_strProductName, m_strCompanyName, m_strCompanyURL, m_strCompanyPhone,
                  m_strCopyrightText, m_strUpdateInfoURL, m_strOutputFolder, m_strDataFileName,
                  m_nSpare1, m_strClientExeName, m_nSpare3, m_nScreenMask, m_nSpare4,
                  m_bUseCustomIcon, m_strCustomIconFile, m_nSpare5, m_nSpare6, m_nSpare8,
                  m_nSpare9, m_strSettingsKey, m_strConnectionSettingsFile, m_nSpare7, m_nSpare10,
                  m_nSpare11, m_strHelpFile, m_strSpare2, m_strSpare1, m_strSpare3, m_nSpare12,
                  m_nSpare13, m_nSpare2, m_nSpare14);
}

} // namespace v1

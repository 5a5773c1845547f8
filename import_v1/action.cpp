/*
 * Reads or writes one action record by passing its fields to SerializeBody in archive order, with
 * a scope around it that is tied to m_TextLoss.
 */
#include "import_v1/action.h"

#include "import_v1/record_fields.h"

namespace v1 {

RV_IMPLEMENT_SERIAL(CAction)

void CAction::Serialize(CArchive& ar)
{
    CTextLossScope loss(ar, m_TextLoss);
    // The order of these arguments is the file format: m_nSpare5 comes right after m_nRootKey
    // here, though it is declared later. Moving one would shift the fields after it.
    SerializeBody(ar, m_nType, m_strServer, m_strFileName, m_strPassword, m_strUserName,
                  m_strLocalFolder, m_bVerifySize, m_nSpare1, m_bVerifyCRC, m_nSpare2,
                  m_strArguments, m_strFolder, m_bFlag1, m_nMode, m_strVerb, m_bFlag2, m_strAccount,
                  m_nSpare3, m_nSpare4, m_nTransferType, m_strCondition, m_strSource, m_strTarget,
                  m_strVariable, m_strDefault, m_strValue, m_bFlag3, m_strSection, m_strKey,
                  m_nRootKey, m_nSpare5, m_strPort, m_strTimeout, m_strFileCRC, m_strFileSize,
                  m_nErrorNotify, m_strErrorMessage, m_nErrorAction, m_strErrorLabel, m_nValueType,
                  m_nSpare6, m_bFlag4, m_bFlag5, m_strExtra1, m_strExtra2, m_strExtra3,
                  m_strExtra4);
    m_TextLoss.MarkSecret(m_strPassword);
}

} // namespace v1

/*
 * Reads and writes one version test and renders it as text in three forms: a type name, a one-line
 * summary and a multi-line description. All three switch on m_nType, which decides which of the
 * shared fields have a meaning, and a type without a case gives an empty text. A new type
 * therefore needs a case in each of them.
 */
#include "import_v1/identifier.h"

#include "import_v1/record_fields.h"
#include "import_v1/record_names.h"

namespace v1 {

RV_IMPLEMENT_SERIAL(CIdentifier)

void CIdentifier::Serialize(CArchive& ar)
{
    // The scope has to be open before the body is serialized, since it ties the archive to this
    // record's m_TextLoss until the function returns.
    CTextLossScope loss(ar, m_TextLoss);
    SerializeBody(ar, m_nType, m_strFileName, m_nRootKey, m_strSection, m_strSubKey,
                  m_strValueName, m_nOperator, m_strCompareTo, m_nSpare1, m_nSpare2);
}

std::string CIdentifier::GetTypeName() const
{
    switch (m_nType) {
    case Registry: return "Registry";
    case IniFile: return "INI File";
    case FileVersion: return "File Version";
    case FileCrc: return "File CRC";
    case Or: return "OR";
    // A comment keeps its text in m_strValueName, so its type name is the comment itself.
    case Comment: return m_strValueName;
    default: return {};
    }
}

std::string CIdentifier::GetSummary() const
{
    // The operator text and the compared value follow each other directly, without a space added
    // here.
    std::string comparison = OperatorText(m_nOperator) + m_strCompareTo;
    switch (m_nType) {
    case Registry:
        return RootKeyName(m_nRootKey) + "\\" + m_strSubKey + ": " + m_strValueName + comparison;
    case IniFile:
        return m_strFileName + ": [" + m_strSection + "]: " + m_strValueName + comparison;
    case FileVersion: return "Version of " + m_strFileName + comparison;
    case FileCrc: return "CRC of " + m_strFileName + comparison;
    default: return {};
    }
}

std::string CIdentifier::GetDescription() const
{
    std::string tail = "Operator = " + OperatorText(m_nOperator) + "\r\nCompare to = " +
                       m_strCompareTo + "\r\n";
    switch (m_nType) {
    case Registry:
        return "Type = " + GetTypeName() + "\r\nMain key = " + RootKeyName(m_nRootKey) +
               "\r\nSub key = " + m_strSubKey + "\r\nValue name = " + m_strValueName + "\r\n" + tail;
    case IniFile:
        return "Type = " + GetTypeName() + "\r\nFile name = " + m_strFileName + "\r\nSection = " +
               m_strSection + "\r\nValue name = " + m_strValueName + "\r\n" + tail;
    case FileVersion:
    case FileCrc:
        return "Type = " + GetTypeName() + "\r\nFile name = " + m_strFileName + "\r\n" + tail;
    case Or: return "Type = OR\r\nNo Arguments\r\n";
    case Comment: return "Type = Comment\r\nData = " + m_strValueName + "\r\n";
    default: return {};
    }
}

} // namespace v1

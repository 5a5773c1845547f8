/*
 * Turns a record and a column into the text a list shows there. Each cell function casts the
 * record to the one kind it knows, and a null record, another kind or an unknown column gives an
 * empty string, so callers need no check beforehand. The count by file name uses the same cast to
 * pass over other records.
 */
#include "project/record_list_cell_text.h"

#include "foundation/native_path.h"
#include "platform/ansi_text.h"
#include "project/global_include_lua_file.h"
#include "project/server_file_location.h"
#include "project/upload_location.h"
#include "screens/vyx_language_map.h"
#include "foundation/object_list_model.h"

namespace RecordListCellText {

std::string IncludeFile(const CSerialObject* record, int column)
{
    const auto* file = dynamic_cast<const CGlobalIncludeLuaFile*>(record);
    return file && column == 0 ? file->m_strFilename : std::string();
}

std::string UpdateServer(const CSerialObject* record, int column)
{
    const auto* server = dynamic_cast<const CServerFileLocation*>(record);
    if (!server)
        return {};
    switch (column) {
    case 0: return server->m_strTitle;
    case 1: return server->m_strLocation;
    case 2: return server->GetLocationTypeName();
    default: return {};
    }
}

std::string UploadLocation(const CSerialObject* record, int column)
{
    const auto* location = dynamic_cast<const CUploadLocation*>(record);
    if (!location)
        return {};
    switch (column) {
    case 0: return location->m_strID;
    case 1: return location->m_strLocation;
    case 2: return location->GetUploadMethodName();
    case 3: return location->GetLastUploadText();
    default: return {};
    }
}

std::string Language(const CSerialObject* record, const std::string& columnName)
{
    const auto* language = dynamic_cast<const CVYXLanguageMap*>(record);
    if (!language)
        return {};
    // Column names are compared exactly, letter case included: "default" matches no branch and
    // gives an empty cell.
    if (columnName == "Language")
        return language->m_strName;
    if (columnName == "Default")
        return language->m_bDefault ? "TRUE" : "";
    if (columnName == "Language File")
        return language->m_strMsgFile.empty() ? "[Same as Default Language]" : DisplayPath(language->m_strMsgFile);
    return {};
}

size_t CountIncludeFilesNamed(const CObjectListModel& list, const std::string& name, size_t start)
{
    size_t count = 0;
    // The row at start is itself counted: with 5 rows and a start of 3, rows 3 and 4 are looked
    // at. A start at or past the end gives 0.
    for (size_t row = start; row < list.GetCount(); ++row) {
        const auto* file = dynamic_cast<const CGlobalIncludeLuaFile*>(list.GetObject(row));
        if (file && AnsiEqualNoCase(file->m_strFilename, name))
            ++count;
    }
    return count;
}

} // namespace RecordListCellText

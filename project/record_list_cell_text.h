#pragma once
// What the record lists of the list pages show in each cell: include files, update servers,
// upload locations and languages. A record of another kind shows empty cells.
#include <cstddef>
#include <string>

class CSerialObject;
class CObjectListModel;

namespace RecordListCellText {

// Column 0: the include file's name.
std::string IncludeFile(const CSerialObject* record, int column);
// 0 title, 1 location, 2 the type name.
std::string UpdateServer(const CSerialObject* record, int column);
// 0 ID, 1 location, 2 the method name, 3 the last-upload text.
std::string UploadLocation(const CSerialObject* record, int column);
// By column name: "Language" the name, "Default" "TRUE" for the default language, "Language
// File" the message file ("[Same as Default Language]" without one).
std::string Language(const CSerialObject* record, const std::string& columnName);

// How many rows from the start on hold an include file of that name, in any letter case.
size_t CountIncludeFilesNamed(const CObjectListModel& list, const std::string& name, size_t start);

} // namespace RecordListCellText

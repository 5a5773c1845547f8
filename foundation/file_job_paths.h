#pragma once
// Path steps shared by the file copy and delete jobs. All paths here are native.
#include "foundation/file_info_array.h"
#include "foundation/progress.h"

#include <string>
#include <string_view>

// The folder part of a path (before its last '/'), without trailing separator; "" when none.
std::string JobFolderOf(const std::string& path);

// True when text holds a character a job path may not hold (NUL, double quote, <, > or |, plus
// the characters of `extra`).
bool HasInvalidPathChar(std::string_view text, std::string_view extra = {});

// Fills files with what source names: one record for a path without wildcards (an empty record
// when it does not exist), else the matches of the pattern in its folder (recursing and with
// folder records as asked), in search order. False when source has no folder part.
bool ListJobFiles(CFileInfoArray& files, const std::string& source, bool bRecurse,
                  bool bIncludeFolders, const CancelFlag* pCancel);

// True when files holds at least one record of an existing file (not a folder).
bool HasExistingFile(const CFileInfoArray& files);

// Removes folder when it is empty and is not `keep` (compared ignoring case).
void RemoveFolderIfEmpty(const std::string& folder, const std::string& keep);

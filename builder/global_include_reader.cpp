/*
 * Loads an include script from its name as it stands and, when that fails, from the scripts
 * folder, using one CTextFile for both attempts.
 */
#include "builder/global_include_reader.h"

#include "foundation/folder_relative_path.h"
#include "foundation/native_path.h"
#include "project/global_include_list.h"

SGlobalIncludeText CGlobalIncludeReader::Read(const CGlobalIncludeList& includes, const std::string& name,
                                              const std::string& projectFolder, const std::string& programFolder)
{
    SGlobalIncludeText read;
    CTextFile file;
    const int asNamed = file.Load(ToNativePath(ResolveAgainstFolder(name, projectFolder)));
    read.reason = file.GetReason();
    read.result = asNamed;
    if (asNamed != CTextFile::kLoaded) {
        read.result = file.Load(ToNativePath(includes.FindScriptsFolder(programFolder) + "\\" + name));
        // The result is now that of the second load, but the reason changes only if the first load
        // ended in kNoStatus; any other failure of the named file keeps its own reason.
        if (asNamed == CTextFile::kNoStatus)
            read.reason = file.GetReason();
    }
    if (read.result == CTextFile::kLoaded)
        read.text = file.GetText();
    return read;
}

// CClientContentCollector: the global include scripts and the constant definitions the client
// loads before every other script.
#include "builder/client_content_collector.h"

#include "builder/build_content.h"
#include "builder/build_log.h"
#include "builder/global_include_reader.h"
#include "foundation/native_path.h"
#include "foundation/text_file.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/screen_document.h"

#include <memory>

namespace {

// Takes off both kinds of separator, however many there are, because the caller joins "\Data\..."
// on for its error message. A folder made of separators alone becomes empty.
std::string WithoutTrailingBackslash(std::string folder)
{
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

} // namespace

// Runs before IncludeConstants: the entry that step inserts names no script file, and this loop
// would try to read it. The first script that fails ends the loop, with the entries before it
// already filled.
int32_t CClientContentCollector::IncludeGlobalScripts()
{
    m_log.LogLine("Including global script files...");
    CGlobalIncludeList& includes = m_Content.m_IncludeList;
    const std::string programFolder = m_Document.GetProgramFolder();
    for (const auto& entry : includes.GetFiles()) {
        const std::string& name = entry->m_strFilename;
        SGlobalIncludeText read =
            CGlobalIncludeReader::Read(includes, name, m_Content.m_strProjectFolder, programFolder);
        if (read.result != CTextFile::kLoaded) {
            m_log.AddError(kGlobalIncludeNotLoaded, "Failed to load global include file: " +
                                                        DisplayPath(name) + " (" + read.reason + ")");
            return kGlobalIncludeNotLoaded;
        }
        m_log.LogLine("> Script file included: " + DisplayPath(name));
        entry->m_strScript = std::move(read.text);
    }
    return 0;
}

// The entry is completed before it joins the list, so a missing constants file leaves the include
// list as it was. A second call would insert a second entry, since an earlier one is not looked
// for.
int32_t CClientContentCollector::IncludeConstants()
{
    m_log.LogLine("Including constants for build...");
    auto entry = std::make_unique<CGlobalIncludeLuaFile>();
    entry->m_strFilename = kConstantsEntryName;
    const std::string programFolder = WithoutTrailingBackslash(m_Document.GetProgramFolder());
    if (!AppendConstants(programFolder, "Data\\_constants.xml", entry->m_strScript)) {
        m_log.AddError(kConstantsFileMissing, "Could not locate constants file: " +
                                                  DisplayPath(programFolder +
                                                              "\\Data\\_constants.xml"));
        return kConstantsFileMissing;
    }
    // The control ids are welcome but not required.
    AppendConstants(programFolder, "Data\\_ctrl_IDs.xml", entry->m_strScript);
    auto& files = m_Content.m_IncludeList.GetFiles();
    files.insert(files.begin(), std::move(entry));
    return 0;
}

// Both failures return before anything is appended, so the caller's script is then unchanged. A
// "Constants" element without children is a success that adds nothing.
bool CClientContentCollector::AppendConstants(const std::string& programFolder,
                                              const std::string& relative, std::string& script)
{
    CXmlDocument doc;
    // The program's own data files are found whatever the letter case of their names on disk.
    const std::filesystem::path path =
        ResolvePathNoCase(ToNativePath(programFolder), relative);
    if (!doc.LoadFile(path.string()) || !doc.FindElement("Constants"))
        return false;
    while (doc.FindChildElement("Constant")) {
        doc.IntoElement();
        std::string name, value;
        // The outcome is kept in a flag so that OutOfElement runs even when a name or value is
        // missing; without it the next search would start inside this constant. An incomplete
        // constant is skipped without a message.
        bool bComplete = XMLReadString(doc, "Name", name) && XMLReadString(doc, "Value", value);
        doc.OutOfElement();
        // The value goes in as it stands, with no quotes added: Name "MAX" and Value "5" give
        // "MAX=5;" on a line of its own.
        if (bComplete)
            script += name + "=" + value + ";\r\n";
    }
    return true;
}

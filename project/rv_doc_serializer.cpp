#include "project/rv_doc_serializer.h"

#include "foundation/atomic_file.h"
#include "foundation/native_path.h"
#include "foundation/xml_character_place.h"
#include "foundation/xml_document.h"
#include "foundation/xml_file_preload.h"
#include "project/client_data.h"
#include "project/global_include_list.h"
#include "project/project_data.h"
#include "project/project_session_var_list.h"
#include "project/record_values.h"
#include "project/rv_doc_serialize_data.h"
#include "project/screen_lists_ahead.h"
#include "project/screen_piece_sink.h"
#include "project/server_file_data.h"
#include "screens/vyx_language_map.h"

#include <exception>
#include <filesystem>

namespace {

constexpr const char* kNotAttached = "Class has not been initialized";
constexpr const char* kEmptyPath = "Filename cannot be empty.";
constexpr const char* kNoRoot = "Failed to find main document element.";
constexpr const char* kBadIncludes = "Invalid includes list pointer.";
constexpr const char* kSaveFailed = "XML save to file failed.";

// A record's own reader or writer reported failure; the text names its element.
std::string RecordUnreadable(const char* element)
{
    return std::string("The project file has no readable \"") + element + "\" element.";
}

std::string RecordUnwritable(const char* element)
{
    return std::string("Failed to write the \"") + element + "\" element.";
}

// Where the XML broke, or why the file could not be read at all (a folder, a FIFO, no access).
std::string UnreadableXmlText(const CXmlDocument& doc)
{
    size_t line = 0, column = 0;
    if (doc.GetErrorPlace(line, column)) {
        std::string text = "Invalid XML file. Line " + std::to_string(line) + ", column " +
                           std::to_string(column);
        if (!doc.GetLastError().empty())
            text += ": " + doc.GetLastError();
        return text + ".";
    }
    return doc.GetLastError().empty() ? "Invalid XML file." : doc.GetLastError();
}

// A read-only file loses its read-only attribute before it is replaced; a file the user cannot
// change keeps it, and the replace then fails on its own.
void MakeWritable(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
}

} // namespace

bool CRVDocSerializer::Fail(std::string text)
{
    m_strLastError = std::move(text);
    return false;
}

void CRVDocSerializer::Attach(CRVDocSerializeData* data)
{
    m_strLastError.clear();
    m_pData = data;
}

// ---- writing ----

bool CRVDocSerializer::Save(const std::string& path)
{
    if (!m_pData)
        return Fail(kNotAttached);
    if (path.empty())
        return Fail(kEmptyPath);
    // The document is written to the new file as it is built. A document that cannot be built
    // has said why; an exception on the way goes on to the caller, as one from building the
    // document in memory did.
    CXmlDocument doc;
    bool bBuildFailed = false;
    std::exception_ptr buildException;
    auto write = [&](int fd) {
        try {
            CScreenPieceSink sink(fd, doc);
            bBuildFailed = !WriteDocument(doc, true, {.pSink = &sink});
            // A character the file cannot hold keeps the old file rather than vanishing.
            if (!bBuildFailed && doc.GetLeftOutCharacter()) {
                bBuildFailed = true;
                Fail(doc.LeftOutMessage() + " The project was not saved; please remove the character and save again.");
            }
            return !bBuildFailed && sink.Finish();
        } catch (...) {
            buildException = std::current_exception();
            return false;
        }
    };
    std::string error;
    bool bSaved = false;
    try {
        bSaved = ReplaceFile(path, write, error);
    } catch (const std::exception&) {
        error = std::string(kSaveFailed) + " Exception Fired and handled.";
    }
    if (buildException)
        std::rethrow_exception(buildException);
    if (bSaved || bBuildFailed)
        return bSaved;
    return Fail(error);
}

// The old file stays whole until the new one is complete beside it and renamed over it. False
// with the message in error.
bool CRVDocSerializer::ReplaceFile(const std::string& path, const std::function<bool(int fd)>& write,
                                   std::string& error)
{
    std::filesystem::path native = ToNativePath(path);
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(native, ec);
    if (std::filesystem::is_directory(status)) {
        error = "Failed to delete existing file.";
        return false;
    }
    if (std::filesystem::exists(status))
        MakeWritable(native);
    // The file and the system's reason come after the fixed text.
    if (WriteFileAtomicWith(native, write, &error))
        return true;
    error = std::string(kSaveFailed) + " " + error;
    return false;
}

bool CRVDocSerializer::WriteDocument(CXmlDocument& doc, bool bCreateRoot,
                                     const SScreenListContext& context)
{
    if (!m_pData)
        return Fail(kNotAttached);
    if (bCreateRoot) {
        std::string root = std::string("<") + kRootElement + ">\r\n</" + kRootElement + ">";
        if (!doc.SetDocumentText(root))
            return Fail("Failed to create empty XML document.");
        if (!doc.FindElement(kRootElement))
            return Fail(kNoRoot);
    }
    bool headers = doc.AddElement("ProductID", kProductID, false, true) &&
                   doc.AddElement("ProductVersion", m_pData->m_strProductVersion.c_str(), false,
                                  true) &&
                   doc.AddElement("ProductType", nullptr, false, true);
    if (!headers)
        return Fail("Failed to add main document headers.");
    return WriteRecords(doc, context);
}

bool CRVDocSerializer::WriteRecords(CXmlDocument& doc, const SScreenListContext& context)
{
    if (!m_pData->m_pClientData || !m_pData->m_pServerData || !m_pData->m_pProjectData ||
        !m_pData->m_pLanguages || !m_pData->m_pSessionVars)
        return Fail(kNotAttached);
    if (!m_pData->m_pClientData->SaveXML(doc, context))
        return Fail(RecordUnwritable("ClientData"));
    if (!m_pData->m_pServerData->SaveXML(doc, context))
        return Fail(RecordUnwritable("ServerFileData"));
    if (!m_pData->m_pProjectData->SaveXML(doc))
        return Fail(RecordUnwritable("ProjectData"));
    if (!WriteLanguages(doc) || !WriteIncludes(doc))
        return false;
    if (!m_pData->m_pSessionVars->SaveXML(doc))
        return Fail(RecordUnwritable("RV2SessionVars"));
    return true;
}

bool CRVDocSerializer::WriteLanguages(CXmlDocument& doc)
{
    if (!doc.AddElement("LangSettings", nullptr, false, true))
        return Fail(RecordUnwritable("LangSettings"));
    doc.IntoElement();
    for (const auto& language : *m_pData->m_pLanguages) {
        if (!language->SaveXML(doc))
            break;
    }
    doc.OutOfElement();
    return true;
}

bool CRVDocSerializer::WriteIncludes(CXmlDocument& doc)
{
    if (!m_pData->m_pIncludes)
        return Fail(kBadIncludes);
    if (!doc.AddElement("GlobalScriptIncludes", nullptr, false, true))
        return Fail(RecordUnwritable("GlobalScriptIncludes"));
    doc.IntoElement();
    for (const auto& include : m_pData->m_pIncludes->GetFiles()) {
        if (!include->SaveXML(doc))
            break;
    }
    doc.OutOfElement();
    return true;
}

// ---- reading ----

bool CRVDocSerializer::Load(const std::string& path)
{
    if (!m_pData)
        return Fail(kNotAttached);
    if (path.empty())
        return Fail(kEmptyPath);
    std::error_code ec;
    if (!std::filesystem::exists(ToNativePath(path), ec))
        return Fail("File not found.");
    CXmlDocument doc;
    std::unique_ptr<CXmlPreloadResult> ahead;
    if (!CXmlFilePreload::Take(path, doc, &ahead) && !doc.LoadFile(path))
        return Fail(UnreadableXmlText(doc));
    if (!ReadDocument(doc, {.pAhead = dynamic_cast<CScreenListsAhead*>(ahead.get())}))
        return false;
    NoteForbiddenCharacter(doc, path);
    return true;
}

// A file written by hand or by another program may hold a raw control character: it is kept as
// read, and the user is told where it is, since the save that would leave it out is refused.
void CRVDocSerializer::NoteForbiddenCharacter(const CXmlDocument& doc, const std::string& path)
{
    m_strLoadWarning.clear();
    const SXmlCharacterPlace place = SXmlCharacterPlace::FindIn(doc);
    if (!place.c)
        return;
    m_strLoadWarning = place.Message() + "\nIt is on line " + std::to_string(place.nLine) + " of \"" +
                       DisplayPath(path) + "\". The project is open with it, but cannot be saved until it is removed.";
}

bool CRVDocSerializer::GoToRoot(CXmlDocument& doc)
{
    return doc.GetNodeName() == kRootElement || doc.FindElement(kRootElement);
}

bool CRVDocSerializer::ReadDocument(CXmlDocument& doc, const SScreenListContext& context)
{
    if (!m_pData)
        return Fail(kNotAttached);
    if (!GoToRoot(doc))
        return Fail(kNoRoot);
    if (!XMLFindFirstChild(doc, "ProductID"))
        return Fail("Failed to find ProductID tag.");
    if (doc.GetChildText() != kProductID)
        return Fail("Not a Ravolin project file.");
    return ReadRecords(doc, context);
}

bool CRVDocSerializer::ReadRecords(CXmlDocument& doc, const SScreenListContext& context)
{
    if (!m_pData->m_pClientData || !m_pData->m_pServerData || !m_pData->m_pProjectData ||
        !m_pData->m_pLanguages || !m_pData->m_pSessionVars)
        return Fail(kNotAttached);
    if (!m_pData->m_pClientData->LoadXML(doc, nullptr, context))
        return Fail(RecordUnreadable("ClientData"));
    if (!m_pData->m_pServerData->LoadXML(doc, nullptr, context))
        return Fail(RecordUnreadable("ServerFileData"));
    if (!m_pData->m_pProjectData->LoadXML(doc))
        return Fail(RecordUnreadable("ProjectData"));
    ReadLanguages(doc);
    if (!ReadIncludes(doc))
        return false;
    // The list reads from a copy of the document, so this cursor stays where it is.
    if (!m_pData->m_pSessionVars->LoadXML(doc, true))
        return Fail(RecordUnreadable("RV2SessionVars"));
    return true;
}

void CRVDocSerializer::ReadLanguages(CXmlDocument& doc)
{
    auto& languages = *m_pData->m_pLanguages;
    languages.clear();
    if (!XMLFindFirstChild(doc, "LangSettings"))
        return;
    doc.IntoElement();
    while (doc.FindChildElement("Language")) {
        auto language = std::make_unique<CVYXLanguageMap>();
        if (language->LoadXML(doc))
            languages.push_back(std::move(language));
    }
    doc.OutOfElement();
}

bool CRVDocSerializer::ReadIncludes(CXmlDocument& doc)
{
    if (!m_pData->m_pIncludes)
        return Fail(kBadIncludes);
    auto& files = m_pData->m_pIncludes->GetFiles();
    files.clear();
    if (!XMLFindFirstChild(doc, "GlobalScriptIncludes"))
        return true;
    doc.IntoElement();
    while (doc.FindChildElement("GlobalIncludeScriptFile")) {
        auto include = std::make_unique<CGlobalIncludeLuaFile>();
        if (include->LoadXML(doc))
            files.push_back(std::move(include));
    }
    doc.OutOfElement();
    return true;
}

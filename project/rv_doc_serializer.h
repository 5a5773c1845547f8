#pragma once
// Writes the records of a CRVDocSerializeData block as a project file (".rv2") and reads them back.
//
// The file is one XML document without a declaration, root "DocumentData", whose children come in
// a fixed order: "ProductID" (the product identifier, compared exactly when reading),
// "ProductVersion" and "ProductType" (written, never read), then "ClientData", "ServerFileData",
// "ProjectData" (each required), "LangSettings" and "GlobalScriptIncludes" (written even when
// empty, optional when reading) and "RV2SessionVars".
//
// Every failure sets the last error text and returns false. The file is replaced atomically: the
// document goes into a new file beside it as it is built, its screens one at a time (see
// CScreenPieceSink) and its large texts, such as a long script, in pieces from the records' own
// strings (see CXmlFileStream), so that a save holds no copy of them; that file is renamed over
// the old one only when complete, so a failed save leaves the old file whole.
#include "project/screen_list_context.h"

#include <functional>
#include <string>

class CXmlDocument;
struct CRVDocSerializeData;

class CRVDocSerializer {
public:
    static constexpr const char* kProductID = "{215F30EC-FF33-4a8c-B2D4-22807F2EFFFE}";
    static constexpr const char* kRootElement = "DocumentData";

    CRVDocSerializer() = default;
    CRVDocSerializer(const CRVDocSerializer&) = delete;
    CRVDocSerializer& operator=(const CRVDocSerializer&) = delete;
    virtual ~CRVDocSerializer() = default;

    // Clears the last error and attaches the block (not owned); null detaches.
    void Attach(CRVDocSerializeData* data);

    // path: stored or native form.
    bool Save(const std::string& path);
    bool Load(const std::string& path);

    // The same two operations on a document in memory. With bCreateRoot clear, no root is made
    // and the elements are added as children of the document's current element. The context
    // goes to the records' screen lists.
    bool WriteDocument(CXmlDocument& doc, bool bCreateRoot, const SScreenListContext& context = {});
    bool ReadDocument(CXmlDocument& doc, const SScreenListContext& context = {});
    // Stands the cursor on the project's root element, as reading does first; false without one.
    static bool GoToRoot(CXmlDocument& doc);

    const std::string& GetLastError() const { return m_strLastError; }
    // After a Load that succeeded: what the user must know about the file read (a character it
    // holds that no saved project can), or empty.
    const std::string& GetLoadWarning() const { return m_strLoadWarning; }

private:
    bool Fail(std::string text);
    bool WriteRecords(CXmlDocument& doc, const SScreenListContext& context);
    bool WriteLanguages(CXmlDocument& doc);
    bool WriteIncludes(CXmlDocument& doc);
    bool ReadRecords(CXmlDocument& doc, const SScreenListContext& context);
    void ReadLanguages(CXmlDocument& doc);
    bool ReadIncludes(CXmlDocument& doc);
    void NoteForbiddenCharacter(const CXmlDocument& doc, const std::string& path);
    bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& write,
                     std::string& error);

    CRVDocSerializeData* m_pData = nullptr;
    std::string m_strLastError;
    std::string m_strLoadWarning;
};

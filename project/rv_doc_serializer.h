#pragma once
// Writes the records of a CRVDocSerializeData block as a project file (".rv2") and reads them back.
//
// The file is one XML document without a declaration, root "DocumentData", whose children come in
// a fixed order: "ProductID" (the product identifier, compared exactly when reading),
// "ProductVersion" and "ProductType" (written, never read), then "ClientData", "ServerFileData",
// "ProjectData" (each required), "LangSettings" and "GlobalScriptIncludes" (written even when
// empty, optional when reading) and "RV2SessionVars".
//
// Every failure sets the last error text and returns false. The whole document is built in
// memory before the file is touched, and the file is replaced atomically (a new file written
// beside it and renamed over it), so a failed save leaves the old file whole.
#include <cstddef>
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
    // and the elements are added as children of the document's current element. nExpectedBytes:
    // about how long the text will be (0 = unknown), so that it is made room for once.
    bool WriteDocument(CXmlDocument& doc, bool bCreateRoot, size_t nExpectedBytes = 0);
    bool ReadDocument(CXmlDocument& doc);

    const std::string& GetLastError() const { return m_strLastError; }

private:
    bool Fail(std::string text);
    bool WriteRecords(CXmlDocument& doc);
    bool WriteLanguages(CXmlDocument& doc);
    bool WriteIncludes(CXmlDocument& doc);
    bool ReadRecords(CXmlDocument& doc);
    void ReadLanguages(CXmlDocument& doc);
    bool ReadIncludes(CXmlDocument& doc);
    bool ReplaceFile(const std::string& path, CXmlDocument& doc);

    CRVDocSerializeData* m_pData = nullptr;
    std::string m_strLastError;
};

#pragma once
// The values of File > Properties ("Project File Properties"): the project's descriptive fields,
// which the General page edits, and the project file's statistics, which the Statistics page
// shows. The sheet edits a copy; only OK hands it back to the document.
#include <ctime>
#include <string>

class CDesignDoc;

struct CProjectFileProperties {
    static constexpr const char* kUnsaved = "Unsaved Document";
    static constexpr const char* kUnknown = "Unknown";

    // The document's fields and the statistics of its file: size in bytes, created (the file's
    // birth time where the file system keeps one), modified and accessed; "Unknown" times when
    // the file cannot be read, "Unsaved Document" throughout without a path.
    static CProjectFileProperties FromDocument(const CDesignDoc& doc);
    // OK: the fields go back into the project, the author, company, URL and e-mail into the
    // profile's "Preferences" ("LastAuthor", "LastCompany", "LastURL", "LastEmail"), an undo
    // checkpoint is taken and the project marked modified.
    void ApplyTo(CDesignDoc& doc) const;
    // "%A, %B %d, %Y - %H:%M:%S" in local time.
    static std::string FormatTime(std::time_t time);

    std::string m_strFileName;
    std::string m_strTitle;
    std::string m_strAuthor;
    std::string m_strCompany;
    std::string m_strCopyright;
    std::string m_strURL;
    std::string m_strEmail;
    std::string m_strComments;

    std::string m_strFileSize;
    std::string m_strCreated;
    std::string m_strModified;
    std::string m_strAccessed;
    std::string m_strCreatedVersion;
    std::string m_strSavedVersion;
};

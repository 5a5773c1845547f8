#pragma once
// The HTML publish report of a build: after a successful build it lists the client files, the
// server configuration files, the upload locations the files were published to and the update
// servers the client fetches from; after a failed one it lists the errors. Either page carries
// the report style sheet of the installation in its head and a footer with the program version
// and the time.
//
// Every text that comes from the project, its settings or the file system is HTML-escaped, so a
// product name, path or error text shows as written and can never add markup to the page.
#include "foundation/html_page_writer.h"

#include <chrono>
#include <string>

class CBuildPaths;
class CClientData;
class CRVBuildData;
class CSessionVarList;

class CPublishReport {
public:
    static constexpr const char* kTitle = "Ravolin Publish Report";
    static constexpr const char* kStyleSheet = "Data/report_style.css";
    static constexpr const char* kCharsetMeta =
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">";
    static constexpr const char* kMakerWebSite = "https://www.quillmere.example/";

    // programFolder: the program's data folder (stored or native form), whose style sheet goes
    // into the page head when it can be read; heading: the expanded
    // "Ravolin Publish Report - %ProductName%".
    CPublishReport(const std::string& programFolder, std::string programVersion,
                   const std::string& heading);

    // The page of a successful build. buildData: the expanded build settings; client: the
    // document's client data (its update servers); constants: the build constants, which expand
    // the addresses of the upload locations and update servers.
    void AddSuccessPage(const CRVBuildData& buildData, const CBuildPaths& paths,
                        const CClientData& client, const CSessionVarList& constants);
    // The page of a failed build: errorText holds every error's text followed by CR LF.
    void AddFailurePage(const std::string& errorText);

    // Writes the page (folders made, an older file replaced); false with *error (the file and the
    // system's reason) when it cannot be written.
    bool Write(const std::string& path, std::string* error = nullptr) const
    {
        return m_Page.WriteFile(path, error);
    }

    // The time as the build log and the report show it: "%d-%b-%y  %I:%M:%S %p", local time.
    static std::string FormatTime(std::chrono::system_clock::time_point time);
    // text with "&", "<", ">", '"' and "'" written as character references.
    static std::string HtmlEscape(const std::string& text);

private:
    void AddClientFiles(const CRVBuildData& buildData, const CBuildPaths& paths);
    void AddServerFiles(const CRVBuildData& buildData, const CBuildPaths& paths);
    void AddUploadLocations(const CRVBuildData& buildData, const CSessionVarList& constants);
    void AddUpdateServers(const CClientData& client, const CSessionVarList& constants);
    void AddFooter();
    // A paragraph "<b>label:</b> text" with the text escaped.
    void AddLabelled(const std::string& label, const std::string& text);
    // The same for a path, stored or native, with native characters shown as they are on disk.
    void AddLabelledPath(const std::string& label, const std::string& path);

    CHtmlPageWriter m_Page;
    std::string m_strProgramVersion;
};

/*
 * Builds the publish report as an HTML page, piece by piece, in one shared page writer. The
 * constructor sets the title, head and main heading; then either the success path or the failure
 * path appends its sections and closes with the footer, and the header's Write saves the result.
 * The order of the calls is the order on the page, so one object serves one report: a second call
 * would append after the first footer. Project texts, paths and error texts pass through
 * HtmlEscape on their way in, while the fixed wording goes in as markup.
 */
#include "builder/publish_report.h"

#include "builder/build_paths.h"
#include "foundation/clock.h"
#include "foundation/native_path.h"
#include "foundation/text_file.h"
#include "project/client_data.h"
#include "project/rv_build_data.h"
#include "project/server_file_location.h"
#include "project/upload_location.h"
#include "screens/session_var_list.h"

#include <ctime>

namespace {

// An output file as this system names it: slashes, UTF-8.
std::string DisplayedPath(const std::string& stored)
{
    // The result is UTF-8 while the page is Windows-1252, so it has to reach the page through
    // AddLabelledPath, which converts it; AddLabelled would write the bytes unchanged.
    return ToNativePath(stored).string();
}

constexpr int kHeading1 = CHtmlPageWriter::H1;
constexpr int kHeading2 = CHtmlPageWriter::H2;
constexpr int kHeading3 = CHtmlPageWriter::H3;
constexpr int kParagraph = CHtmlPageWriter::Paragraph;

// One row of the server file section: the extension completes both the displayed name and the
// output path, and the description is written without escaping, so it must be valid HTML as it
// stands.
struct SServerFile {
    const char* extension;
    const char* description;
};

// The array order is the order in the report. A new row appears there without further code, but it
// only describes a file; nothing here creates one.
constexpr SServerFile kServerFiles[] = {
    {".ts1", "This file contains all of your server scripts and screens."},
    {".ts2", "This file is a copy of your client data file in case it needs to be updated on the "
             "user's system."},
    {".ts3", "This file is a copy of the client executable file in case it needs to be updated "
             "on the user's system."},
};

// The style sheet file of the installation, or nothing when it cannot be read.
std::string StyleSheetText(const std::string& programFolder)
{
    CTextFile file;
    // A style sheet that fails to load leaves the head with the charset declaration alone, so a
    // missing file costs the report its styling and not its content.
    if (file.Load(ResolvePathNoCase(ToNativePath(programFolder), CPublishReport::kStyleSheet)) !=
        CTextFile::kLoaded)
        return {};
    return file.GetText();
}

// The data file's name as the report has always shown it: the client file name without its last
// three characters, then "dat".
std::string ReportedDataFileName(const std::string& clientFilename)
{
    // "client.exe" has 10 characters, so 7 are kept and the result is "client.dat". The test keeps
    // the unsigned subtraction from wrapping on a name of three characters or fewer, which gives
    // just "dat".
    const size_t keep = clientFilename.size() > 3 ? clientFilename.size() - 3 : 0;
    return clientFilename.substr(0, keep) + "dat";
}

} // namespace

CPublishReport::CPublishReport(const std::string& programFolder, std::string programVersion,
                               const std::string& heading)
    : m_strProgramVersion(std::move(programVersion))
{
    m_Page.SetTitle(kTitle);
    // Texts are Windows-1252 bytes as stored; without the declaration a browser reads them as
    // UTF-8 and shows every accented letter as a replacement character.
    m_Page.SetHeadText(std::string(kCharsetMeta) + "\r\n" + StyleSheetText(programFolder));
    m_Page.AddElement(kHeading1, HtmlEscape(heading));
}

void CPublishReport::AddSuccessPage(const CRVBuildData& buildData, const CBuildPaths& paths,
                                    const CClientData& client, const CSessionVarList& constants)
{
    // The sections only append, so these calls can be reordered to rearrange the page, but the
    // footer has to stay last.
    AddClientFiles(buildData, paths);
    AddServerFiles(buildData, paths);
    AddUploadLocations(buildData, constants);
    AddUpdateServers(client, constants);
    AddFooter();
}

void CPublishReport::AddFailurePage(const std::string& errorText)
{
    m_Page.AddElement(kHeading2, "Publishing Error");
    m_Page.AddElement(kParagraph,
                      "The following error(s) have occurred when trying to publish your project:");
    m_Page.AddElement(kParagraph, HtmlEscape(errorText));
    AddFooter();
}

void CPublishReport::AddClientFiles(const CRVBuildData& buildData, const CBuildPaths& paths)
{
    m_Page.AddElement(kHeading2, "Client Files");
    m_Page.AddElement(kParagraph, "The following files need to be distributed with your "
                                  "software to each client system:");
    m_Page.AddElement(kHeading3, HtmlEscape(buildData.m_strCliFilename));
    m_Page.AddElement(kParagraph, "<b>Description:</b> The update client executable. This is the "
                                  "application that will be run in order to update your "
                                  "software.");
    AddLabelledPath("Output Location", DisplayedPath(paths.m_strClientExecutable));
    m_Page.AddElement(kHeading3, HtmlEscape(ReportedDataFileName(buildData.m_strCliFilename)));
    m_Page.AddElement(kParagraph, "<b>Description:</b> The update client data. This file "
                                  "contains your client application's scripts, screens and "
                                  "settings.");
    AddLabelledPath("Output Location", DisplayedPath(paths.m_strClientDataFile));
}

void CPublishReport::AddServerFiles(const CRVBuildData& buildData, const CBuildPaths& paths)
{
    m_Page.AddElement(kHeading2, "Server Configuration Files");
    m_Page.AddElement(kParagraph, "The following server configuration files were generated and "
                                  "will need to be uploaded to your Ravolin Server(s):");
    for (const SServerFile& file : kServerFiles) {
        // With the short name "app" the first heading reads "app.ts1", while the path below it is
        // built from the server base, so the two need not share a name.
        m_Page.AddElement(kHeading3, HtmlEscape(buildData.m_strSvrShortName + file.extension));
        // The std::string is needed because two C string pointers cannot be joined with +.
        m_Page.AddElement(kParagraph, std::string("<b>Description:</b> ") + file.description);
        AddLabelledPath("Output Location", DisplayedPath(paths.m_strServerBase + file.extension));
    }
}

void CPublishReport::AddUploadLocations(const CRVBuildData& buildData,
                                        const CSessionVarList& constants)
{
    m_Page.AddElement(kHeading2, "Automatically Uploaded");
    // A first pass finds out whether any location is enabled, since the introduction has to be
    // chosen before the first entry is written. Null entries count as not enabled.
    bool anyEnabled = false;
    for (const auto& location : buildData.m_aUploadLocations)
        anyEnabled = anyEnabled || (location && location->m_bUpload);
    if (!anyEnabled) {
        m_Page.AddElement(kParagraph, "Your files were not automatically published to any "
                                      "Ravolin servers. You will need to manually upload them to "
                                      "your Ravolin Server(s).");
        return;
    }
    m_Page.AddElement(kParagraph,
                      "The server configuration files were automatically published to the "
                      "following locations. Generally these locations should match your Ravolin "
                      "Server locations. If they do not, you must manually upload the server "
                      "configuration files to the Ravolin Servers.");
    for (const auto& location : buildData.m_aUploadLocations) {
        // This must skip exactly what the scan above does not count; otherwise the introduction
        // could stand over an empty list.
        if (!location || !location->m_bUpload)
            continue;
        m_Page.AddElement(kHeading3, HtmlEscape(location->m_strID));
        AddLabelled("Type", location->GetUploadMethodName());
        const std::string where = constants.Expand(location->m_strLocation);
        // A copy location is a folder path and may hold characters outside the page's code page,
        // so it takes the converting route; the other methods have their expanded address escaped
        // only.
        if (location->m_nUploadMethod == CUploadLocation::MethodCopy)
            AddLabelledPath("Server Location", where);
        else
            AddLabelled("Server Location", where);
    }
}

void CPublishReport::AddUpdateServers(const CClientData& client, const CSessionVarList& constants)
{
    m_Page.AddElement(kHeading2, "Ravolin Servers");
    m_Page.AddElement(kParagraph, "The following Ravolin Servers are supported in this update. "
                                  "These are the locations that the client can attempt to "
                                  "download its server configuration files from:");
    if (client.m_aServerFileLocations.empty()) {
        m_Page.AddElement(kParagraph, "There are no Ravolin Servers in this project.");
        return;
    }
    for (const auto& server : client.m_aServerFileLocations) {
        if (!server)
            continue;
        m_Page.AddElement(kHeading3, HtmlEscape(server->m_strTitle));
        AddLabelled("Type", server->GetLocationTypeName());
        AddLabelled("Server Location", constants.Expand(server->m_strLocation));
    }
}

void CPublishReport::AddFooter()
{
    // The time is read when the footer is added, not when the page is written to disk. Only the
    // version needs escaping here, as the rest is fixed markup.
    m_Page.AddElement(kParagraph,
                      "<hr>\r\n<span style=\"color: #808080\">Publish Report Generated by Ravolin "
                      "(v. " + HtmlEscape(m_strProgramVersion) + ")<br>\r\nVisit <a href=\"" +
                          kMakerWebSite + "\">the Ravolin web site</a> for news and updates."
                          "<br>\r\n" + FormatTime(Clock().Now()) + "</span>");
}

void CPublishReport::AddLabelled(const std::string& label, const std::string& text)
{
    // Only the text is escaped; the label goes in as markup, so callers pass fixed wording.
    m_Page.AddElement(kParagraph, "<b>" + label + ":</b> " + HtmlEscape(text));
}

// A path in the page's Windows-1252: native characters the code page lacks become numeric
// references, so the page shows the folder as it is on disk.
void CPublishReport::AddLabelledPath(const std::string& label, const std::string& path)
{
    // Escaping has to come before the conversion. The other way round, the ampersand of each
    // numeric reference would itself be escaped and the reader would see the reference's code
    // instead of the character.
    m_Page.AddElement(kParagraph,
                      "<b>" + label + ":</b> " + Utf8PathToAnsi(HtmlEscape(path), HtmlReferenceFor));
}

std::string CPublishReport::FormatTime(std::chrono::system_clock::time_point time)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    // localtime_r fills this local structure instead of a shared static one, so concurrent calls
    // do not overwrite each other's result.
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    // 2:07:09 in the afternoon of 5 March 2024 gives "05-Mar-24  02:07:09 PM" in the C locale, 22
    // characters and well within the buffer. The month name and the AM/PM mark follow the
    // program's locale.
    std::strftime(text, sizeof text, "%d-%b-%y  %I:%M:%S %p", &local);
    return text;
}

std::string CPublishReport::HtmlEscape(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the input means the ampersands it writes are not escaped again, but calling it
    // on text already escaped would double them. Bytes other than these five, line breaks and
    // accented letters included, pass unchanged.
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

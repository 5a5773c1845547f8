#pragma once
// The settings of the sample project that ships in data/Samples and of the projects the build
// tests and the build benchmark generate: a product with one update server, a client that needs
// no compression or signing, an output folder beside the project file and a file-copy upload
// location inside that output folder, so that a build works on any machine.
#include "project/design_doc.h"
#include "project/rv_build_data.h"
#include "project/server_file_location.h"
#include "project/upload_location.h"

#include <memory>
#include <string>

namespace sample_project {

constexpr const char* kProductName = "Sample Product";
constexpr const char* kClientFilename = "Sample Product Update.exe";
constexpr const char* kServerPrefix = "sampleproduct";
constexpr const char* kOutputFolder = "#PROJECTFILEDIR#\\Output";
constexpr const char* kUploadID = "Local Folder";
constexpr const char* kUploadFolder = "#PROJECTFILEDIR#\\Output\\Published";

// Sets the sample's product, update server and build settings on a new project.
inline void Configure(CDesignDoc& doc)
{
    doc.SessionVars().SetVar("%ProductName%", kProductName, 10);
    doc.SessionVars().SetVar("%CompanyName%", "Sample Company", 10);

    auto server = std::make_unique<CServerFileLocation>();
    server->m_nLocationType = CServerFileLocation::TypeHTTPS;
    server->m_strTitle = "Sample Update Server";
    server->m_strLocation = "https://updates.example.com/sampleproduct/";
    doc.ClientData().m_aServerFileLocations.clear();
    doc.ClientData().m_aServerFileLocations.push_back(std::move(server));

    CRVBuildData& build = doc.ProjectData().m_BuildData;
    build.m_strCliFolder = kOutputFolder;
    build.m_strCliFilename = kClientFilename;
    build.m_strSvrShortName = kServerPrefix;
    build.m_bCompressExecutable = 0;
    auto upload = std::make_unique<CUploadLocation>();
    upload->m_strID = kUploadID;
    upload->m_nUploadMethod = CUploadLocation::MethodCopy;
    upload->m_strLocation = kUploadFolder;
    upload->m_bUpload = 1;
    build.m_aUploadLocations.clear();
    build.m_aUploadLocations.push_back(std::move(upload));
}

// A new project in English with the sample's settings: what the build benchmarks generate into.
inline void StartNewProject(CDesignDoc& doc)
{
    doc.Environment().Preferences().m_defaultLanguages = {"English"};
    doc.Environment().Preferences().m_strDefaultLang = "English";
    doc.OnNewDocument();
    Configure(doc);
}

} // namespace sample_project

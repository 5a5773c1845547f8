#pragma once
// The paths of one build, made once from the expanded build settings and used by every later
// step: where the client executable, the client data file, the server files and the publish
// report go, and the folders the steps work in.
//
// Paths keep the stored form (backslashes) of the settings they are made from.
#include <string>

class CRVBuildData;

class CBuildPaths {
public:
    static constexpr const char* kReportSuffix = " Publish Report.htm";
    // The longest report file name, in bytes: ReportFileNameOf cuts the product name so that it
    // and kReportSuffix fit. The file systems take 255; the temporary a report is written through
    // has a fixed name of its own, and the 8 bytes below 255 stay so that long product names give
    // the report names they always gave.
    static constexpr size_t kMaxFileNameLength = 247;

    // buildData: the expanded build settings; programFolder: the program's data folder;
    // tempFolder: the folder the steps put temporary files in; productName: the expanded
    // "%ProductName%".
    static CBuildPaths Make(const CRVBuildData& buildData, const std::string& programFolder,
                            const std::string& tempFolder, const std::string& productName);

    // The path without its trailing backslashes and slashes.
    static std::string WithoutTrailingSeparators(std::string path);
    // The executable's path with its extension (the last "." of its file name and what follows)
    // replaced by ".dat"; a name without extension gains ".dat".
    static std::string ClientDataFileOf(const std::string& clientExecutable);
    // The product name as one file name: every character a file name may not hold (separators,
    // ":*?"<>|" and control characters) becomes "_", so the report stays in the output folder
    // whatever the name holds; cut so that the name with kReportSuffix is a valid file name.
    static std::string ReportFileNameOf(const std::string& productName);

    std::string m_strTempFolder;
    std::string m_strOutputFolder;     // CliFolder without trailing separators
    std::string m_strClientExecutable; // output folder, "\", CliFilename
    std::string m_strServerBase;       // output folder, "\", SvrShortName
    std::string m_strDataFolder;       // program folder + "\data\"
    std::string m_strClientDataFile;   // the client executable's path ending in ".dat"
    // The output folder, "\", the product name and kReportSuffix. Empty unless the output
    // folder is an absolute path: an empty folder would put the report into the root folder, and
    // a folder still holding build constants (a build stopped before they were expanded) or a
    // relative one would put it below whatever folder the program was started in.
    std::string m_strReportFile;
};

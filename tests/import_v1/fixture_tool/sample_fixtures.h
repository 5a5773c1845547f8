#pragma once
// Sample version-1.0 files for tests: a client project and a server file made by this program's
// own record classes and container. They are self-consistent only: real version-1.0 server files
// cannot be read.
#include "import_v1/client_project_file.h"
#include "import_v1/server_data_file.h"

#include <string>

class CV1SampleFixtures {
public:
    static constexpr const char* kProjectFileName = "Sample Project.rvp";
    static constexpr const char* kServerFileName = "Sample Server.uif";
    // The server file is password protected with this password.
    static constexpr const char* kServerPassword = "Sample Password";

    static void FillProject(v1::CClientProjectFile& project);
    static void FillServerData(v1::CServerDataFile& data);
    // Writes both files into the folder (which must exist), scrambling the server file with key.
    static bool WriteSamples(const std::string& folder, const std::string& key, std::string* error);
};

/*
 * Builds one fixed client project and the server data that goes with it, and writes both to a
 * folder. The two Fill methods only append to the object they are given, apart from setting plain
 * fields, so they expect an empty one. Their records refer to each other by variable name and
 * registry key. The order of the lists matters to other code as well: the language samples fill
 * the same objects and then overwrite entries by index or from the end.
 */
#include "tests/import_v1/fixture_tool/sample_fixtures.h"

#include "import_v1/server_file_container.h"

#include "foundation/atomic_file.h"

#include <filesystem>

using namespace v1;

namespace {

// Messages are added in the order of the list, and an empty list gives a screen without messages.
std::unique_ptr<CScreenData> Screen(uint32_t id, const char* description,
                                    std::initializer_list<std::pair<const char*, const char*>> texts)
{
    auto screen = std::make_unique<CScreenData>();
    screen->m_nID = id;
    screen->m_strDescription = description;
    screen->m_bIsWizard = 1;
    for (const auto& [key, text] : texts) {
        auto message = std::make_unique<CScreenMessage>();
        message->m_strID = key;
        message->m_strText = text;
        screen->m_lstMessages.push_back(std::move(message));
    }
    return screen;
}

// Sets the type alone; the caller fills in the fields its action uses.
std::unique_ptr<CAction> NewAction(uint32_t type)
{
    auto action = std::make_unique<CAction>();
    action->m_nType = type;
    return action;
}

std::unique_ptr<CIdentifier> Test(uint32_t type, const char* file, const char* value, uint32_t op,
                                  const char* compareTo)
{
    auto identifier = std::make_unique<CIdentifier>();
    identifier->m_nType = type;
    identifier->m_strFileName = file;
    // Set for file tests as well, whatever the type. It is the same key that %InstalledVersion%
    // reads in the project.
    identifier->m_strSubKey = "Software\\Sample Company\\Sample Product";
    identifier->m_strValueName = value;
    identifier->m_nOperator = op;
    identifier->m_strCompareTo = compareTo;
    return identifier;
}

} // namespace

void CV1SampleFixtures::FillProject(CClientProjectFile& project)
{
    CProjectInfo& info = project.m_projectInfo;
    info.m_strProductName = "Sample Product";
    info.m_strCompanyName = "Sample Company";
    info.m_strCompanyURL = "http://www.example.com";
    info.m_strOutputFolder = "C:\\Sample Output";
    info.m_nScreenMask = 0x1F;

    // The first two screens need at least their place in the list, and the first its Title
    // message, because the language samples replace those texts by index.
    project.m_lstScreens.push_back(Screen(1, "Welcome", {{"Title", "Welcome to %ProductName%"},
                                                         {"Body", "This wizard updates %ProductName%."}}));
    project.m_lstScreens.push_back(Screen(4, "Checking", {{"Title", "Checking for updates"}}));
    project.m_lstScreens.push_back(Screen(16, "Finished", {}));

    // The language with id 9 comes first and is the default. The language samples clear the flag
    // at index 0 when they add a default of their own.
    for (auto [id, isDefault, next] : {std::tuple{9u, 1u, "Next >"}, std::tuple{7u, 0u, "Weiter >"}}) {
        auto language = std::make_unique<CLanguage>();
        language->m_nLanguageID = id;
        language->m_bDefault = isDefault;
        language->m_lstMessages.push_back(std::make_unique<CMessage>("Buttons", "Next", next));
        project.m_lstLanguages.push_back(std::move(language));
    }

    // Stays the first variable, since the language samples replace the default value at index 0.
    auto installed = NewAction(12);
    installed->m_strVariable = "%InstalledVersion%";
    installed->m_nRootKey = 3;
    installed->m_strKey = "Software\\Sample Company\\Sample Product";
    installed->m_strValue = "Version";
    installed->m_strDefault = "1.0";
    project.m_lstVariables.push_back(std::move(installed));
    auto assigned = NewAction(14);
    assigned->m_strVariable = "%Greeting%";
    // The inner quotes belong to the stored text: it is an expression that joins a quoted string
    // and a variable, not a finished greeting.
    assigned->m_strSource = "\"Hello \" + %ProductName%";
    assigned->m_bFlag3 = 1;
    project.m_lstVariables.push_back(std::move(assigned));

    auto http = std::make_unique<CServerConfigLocation>();
    http->m_nType = CServerConfigLocation::Http;
    http->m_strAddress = "www.example.com/updates/Sample Server.uif";
    project.m_lstServerLocations.push_back(std::move(http));
    // Added last on purpose of position: the language samples put their password into the final
    // location.
    auto ftp = std::make_unique<CServerConfigLocation>();
    ftp->m_nType = CServerConfigLocation::Ftp;
    ftp->m_strAddress = "ftp.example.com";
    ftp->m_strRemoteDir = "/updates";
    ftp->m_strFileName = "Sample Server.uif";
    ftp->m_strUserName = "anonymous";
    // Refers to the variable assigned above, so renaming that one means changing this text too.
    ftp->m_strCondition = "%Greeting% <> \"\"";
    project.m_lstServerLocations.push_back(std::move(ftp));
}

void CV1SampleFixtures::FillServerData(CServerDataFile& data)
{
    data.m_strServerPassword = kServerPassword;
    data.m_bPasswordProtected = 1;

    // The newer version goes in first, which leaves the older one at index 1, where the language
    // samples look for it.
    auto latest = std::make_unique<CVersionData>();
    latest->m_strVersion = "2.0";
    latest->m_lstIdentifiers.push_back(Test(CIdentifier::Registry, "", "Version", 0, "2.0"));
    latest->m_lstActions.push_back(NewAction(0));
    data.m_lstVersions.push_back(std::move(latest));

    auto older = std::make_unique<CVersionData>();
    older->m_strVersion = "1.0";
    older->m_strUpdateSize = "1.2 MB";
    older->m_lstIdentifiers.push_back(Test(CIdentifier::FileVersion, "%AppDir%\\sample.exe", "", 1, "2.0.0.0"));
    // The alternative is an entry of its own between the two tests it joins, so moving it changes
    // which tests belong together.
    older->m_lstIdentifiers.push_back(Test(CIdentifier::Or, "", "", 0, ""));
    older->m_lstIdentifiers.push_back(Test(CIdentifier::IniFile, "%AppDir%\\sample.ini", "Version", 0, "1.0"));
    auto download = NewAction(2);
    download->m_strServer = "http://www.example.com/updates/patch.exe";
    download->m_strLocalFolder = "%TempDir%";
    older->m_lstActions.push_back(std::move(download));
    auto condition = NewAction(100);
    // Uses the variable that FillProject defines, which ties the server data to the project.
    condition->m_strCondition = "%InstalledVersion% < 2.0";
    older->m_lstActions.push_back(std::move(condition));
    auto run = NewAction(3);
    // Runs the file by the name and folder given to the download above; the two have to change
    // together.
    run->m_strFileName = "%TempDir%\\patch.exe";
    run->m_strArguments = "/quiet";
    run->m_bFlag1 = 1;
    older->m_lstActions.push_back(std::move(run));
    older->m_lstActions.push_back(NewAction(101));
    // Has to remain the last action, because the language samples replace the text of the final
    // one.
    auto comment = NewAction(200);
    comment->m_strValue = "Done";
    older->m_lstActions.push_back(std::move(comment));
    data.m_lstVersions.push_back(std::move(older));
}

bool CV1SampleFixtures::WriteSamples(const std::string& folder, const std::string& key, std::string* error)
{
    CClientProjectFile project;
    FillProject(project);
    std::filesystem::path base(folder);
    // The project is written first, and a failure ends the call before any server data is built. A
    // later failure leaves the project file in place.
    if (!WriteFileAtomic(base / kProjectFileName, project.Store(), error))
        return false;
    CServerDataFile data;
    FillServerData(data);
    // The project goes to disk as stored, while the server data passes through the container
    // together with the key.
    return CServerFileContainer::Write((base / kServerFileName).string(), data.Store(), key, error);
}

// The gallery templates shipped in data/Screens: one per screen kind, named after the kind, and
// "Welcome", the first screen of a new project. They are made by the kinds' own defaults, so this
// test both writes them (RV_REGENERATE_SCREENS=1 writes into the source tree) and, normally,
// checks that the shipped files are byte for byte what the kinds make now.
#include "tests/support/test_paths.h"
#include "screen_file_fixture.h"
#include "screens/screen_loader.h"
#include "screens/screen_template_writer.h"
#include "screens/vyx_screen_base.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

struct GalleryTemplate {
    int32_t nType;
    std::string strName;
};

// The Welcome screen is a Static Text screen.
constexpr int32_t kWelcomeType = kScreenStaticText;

// Every kind registered now, under its display name, then Welcome.
std::vector<GalleryTemplate> GalleryTemplates()
{
    std::vector<GalleryTemplate> templates;
    for (int32_t nType = kScreenStaticText; nType <= kScreenCustom; nType += 5) {
        if (CScreenLoader::GetCreator(nType))
            templates.push_back({nType, CVYXScreenBase::GetScreenTypeNameFor(nType)});
    }
    if (CScreenLoader::GetCreator(kWelcomeType))
        templates.push_back({kWelcomeType, "Welcome"});
    return templates;
}

// Relative path to content, for every file below the folder.
std::map<std::string, std::string> FilesBelow(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    if (!fs::is_directory(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

std::string Stored(CVYXScreenBase& screen)
{
    std::string bytes;
    CArchive out(bytes);
    screen.Serialize(out);
    return bytes;
}

} // namespace

class ScreenGallery : public ScreenFileFixture {
protected:
    // A new screen of the kind with the project's languages and the kind's texts, as the
    // gallery would save it.
    std::unique_ptr<CVYXScreenBase> MakeScreen(const GalleryTemplate& entry)
    {
        auto screen = CScreenLoader::CreateScreen(entry.nType);
        if (!screen)
            return nullptr;
        screen->SetDocument(&m_document);
        screen->m_strName = entry.strName;
        screen->SynchronizeLanguages(&m_document.GetProjectLanguages());
        screen->AddStringIDs();
        return screen;
    }

    void WriteGallery(const std::string& folder)
    {
        for (const GalleryTemplate& entry : GalleryTemplates()) {
            auto screen = MakeScreen(entry);
            std::string error;
            ASSERT_TRUE(CScreenTemplateWriter().Write(*screen, folder, entry.strName,
                                                      entry.strName + " screen.", error))
                << error;
        }
    }
};

TEST_F(ScreenGallery, DataFilesMatchKindDefaults)
{
    const fs::path shipped = fs::path(TestSourceDir()) / "data" / "Screens";
    const char* regenerate = std::getenv("RV_REGENERATE_SCREENS");
    if (regenerate && std::string(regenerate) == "1") {
        WriteGallery(shipped.string());
        return;
    }
    WriteGallery(ScreensFolder());
    const auto expected = FilesBelow(ScreensFolder());
    const auto actual = FilesBelow(shipped);
    ASSERT_FALSE(expected.empty());
    for (const auto& [path, content] : expected) {
        auto found = actual.find(path);
        ASSERT_NE(found, actual.end()) << path << " is missing; run with RV_REGENERATE_SCREENS=1";
        EXPECT_EQ(found->second, content)
            << path << " differs from the kind's defaults; run with RV_REGENERATE_SCREENS=1";
    }
    // Other folders of data/Screens hold screens that other parts of the program write.
    std::set<std::string> galleryFolders;
    for (const GalleryTemplate& entry : GalleryTemplates())
        galleryFolders.insert(entry.strName);
    for (const auto& [path, content] : actual) {
        if (galleryFolders.count(path.substr(0, path.find('/')))) {
            EXPECT_TRUE(expected.count(path)) << path << " is made by no kind";
        }
    }
}

// A template loaded from its file and written again gives the same files.
TEST_F(ScreenGallery, TemplatesLoadAndSaveAgainUnchanged)
{
    WriteGallery(ScreensFolder());
    const auto written = FilesBelow(ScreensFolder());
    const fs::path again = m_folder / "Again";
    CScreenLoader loader(&m_document);
    for (const GalleryTemplate& entry : GalleryTemplates()) {
        const fs::path file = fs::path(ScreensFolder()) / entry.strName / (entry.strName + ".dat");
        auto screen = loader.LoadScreenFile(file.string());
        ASSERT_NE(screen, nullptr) << entry.strName;
        std::string error;
        ASSERT_TRUE(CScreenTemplateWriter().Write(*screen, again.string(), entry.strName,
                                                  entry.strName + " screen.", error))
            << error;
    }
    EXPECT_EQ(FilesBelow(again), written);
}

TEST_F(ScreenGallery, EveryKindRoundTripsItsXmlAndBinaryForms)
{
    const auto templates = GalleryTemplates();
    ASSERT_FALSE(templates.empty());
    for (const GalleryTemplate& entry : templates) {
        auto screen = MakeScreen(entry);
        const std::string xml = SavedXml(*screen);
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(xml)) << entry.strName;
        doc.FindElement("Screens");
        auto fromXml = CScreenLoader::CreateScreen(entry.nType);
        ASSERT_TRUE(fromXml->LoadXML(doc, true)) << entry.strName;
        EXPECT_EQ(SavedXml(*fromXml), xml) << entry.strName;

        const std::string bytes = Stored(*screen);
        auto fromBinary = CScreenLoader::CreateScreen(entry.nType);
        CArchive in{std::string_view(bytes)};
        fromBinary->Serialize(in);
        EXPECT_TRUE(in.IsOk()) << entry.strName << ": " << in.GetError();
        EXPECT_EQ(in.GetBytesLeft(), 0u) << entry.strName;
        EXPECT_EQ(Stored(*fromBinary), bytes) << entry.strName;
        EXPECT_EQ(Stored(*fromXml), bytes) << entry.strName;
    }
}

#pragma once
// Whole builds run as the program itself, as a build server runs them: the program started as a
// child process with its output captured, sample projects showing one image, and checks that no
// private folder of a build is left behind.
#include "builder/build_outputs.h"
#include "builder/build_sequence.h"
#include "builder/client_data_file_writer.h"
#include "headless_build_fixture.h"

#include "foundation/blowfish.h"
#include "foundation/child_process.h"
#include "project/screen_list_data.h"
#include "screens/vyx_screen_base.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace build_process {

inline constexpr const char* kExe = "Sample Product Update.exe";
inline constexpr const char* kData = "Sample Product Update.dat";
inline constexpr const char* kReport = "Sample Product Publish Report.htm";
inline const std::vector<std::string> kOutputs = {kExe, kData, "sampleproduct.ts1", "sampleproduct.ts2",
                                           "sampleproduct.ts3", kReport};

struct SRun {
    int status = -1;
    std::string out;
    std::string err;
};

class CProgramRun {
public:
    // Started in workingFolder (empty: the test's own).
    explicit CProgramRun(const std::vector<std::string>& argv, const std::string& workingFolder = "")
    {
        m_child.SetOutputSinks([this](std::string_view s) { m_run.out.append(s); },
                               [this](std::string_view s) { m_run.err.append(s); });
        m_started = m_child.Start(argv, workingFolder) == 0;
    }
    pid_t Pid() const { return m_started ? m_child.GetProcessId() : 0; }
    SRun Wait()
    {
        if (m_started) {
            m_child.Wait(nullptr);
            m_run.status = m_child.GetExitCode();
        }
        return m_run;
    }

private:
    CChildProcess m_child;
    SRun m_run;
    bool m_started = false;
};

// A side x side 24-bit BMP of one colour (blue, green, red); side is a multiple of 4, so rows
// need no padding.
inline std::string SolidBmp(uint8_t b, uint8_t g, uint8_t r, uint32_t side = 4)
{
    auto le32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    const uint32_t pixels = side * side * 3;
    std::string bmp = "BM" + le32(54 + pixels) + le32(0) + le32(54);
    bmp += le32(40) + le32(side) + le32(side) + std::string{1, 0, 24, 0} + le32(0) + le32(pixels) +
           le32(2835) + le32(2835) + le32(0) + le32(0);
    for (uint32_t i = 0; i < side * side; ++i)
        bmp += std::string{char(b), char(g), char(r)};
    return bmp;
}

// Every member of a client data file, by name; empty when it is no archive the client can open.
inline std::map<std::string, std::string> Members(const std::string& path)
{
    std::map<std::string, std::string> members;
    int error = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!za)
        return members;
    zip_set_default_password(za, CClientDataFileWriter::kDefaultArchivePassword);
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_file_t* file = zip_fopen_index(za, i, 0);
        if (zip_stat_index(za, i, 0, &st) != 0 || !file)
            continue;
        std::string data(st.size, '\0');
        data.resize(static_cast<size_t>(std::max<zip_int64_t>(0, zip_fread(file, data.data(), st.size))));
        zip_fclose(file);
        members[st.name] = data;
    }
    zip_close(za);
    return members;
}

// A server configuration file as long as the lengths in its trailer say: cipher text padded to
// whole blocks, then the zip length and the text length.
inline bool IsWholeServerFile(const std::string& file)
{
    if (file.size() < 8)
        return false;
    uint32_t zipLength = 0;
    for (int i = 3; i >= 0; --i)
        zipLength = zipLength << 8 | static_cast<uint8_t>(file[file.size() - 8 + i]);
    return file.size() == CBlowfish::GetPaddedLength(zipLength, true) + 8u;
}

// The names in a folder that start with prefix.
inline std::vector<std::string> NamesStartingWith(const fs::path& folder, const std::string& prefix)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            names.push_back(name);
    }
    return names;
}

// The names of the files and folders below folder, for messages.
inline std::string Listing(const fs::path& folder)
{
    std::string names;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        names += entry.path().string() + "\n";
    return names;
}

} // namespace build_process

class BuildProcessTest : public HeadlessBuildTest {
protected:
    using SRun = build_process::SRun;

    void SetUp() override
    {
        HeadlessBuildTest::SetUp();
        // The projects are made without a window too, so the home folder shows what builds make.
        m_context.SetHeadless(true);
        const fs::path program = BuiltProgram();
        ASSERT_TRUE(fs::exists(program)) << "no program at " << program;
        // The copy finds the test's installation in the "data" folder beside it.
        fs::copy_file(program, m_root / "prog" / "ravolin");
    }

    // A project in folder (below the test's root) whose first client screen shows image, a BMP
    // of the given colour beside the project.
    void MakeProjectIn(const std::string& folder, const std::string& bmp)
    {
        fs::remove_all(m_root / folder);
        fs::remove_all(m_root / "project");
        const std::string image = P(folder + "/screen.bmp");
        MakeProject([&](CDesignDoc& doc) {
            ASSERT_FALSE(doc.ClientData().m_aScreenLists.empty());
            ASSERT_FALSE(doc.ClientData().m_aScreenLists.front()->m_aScreens.empty());
            CVYXScreenBase& screen = *doc.ClientData().m_aScreenLists.front()->m_aScreens.front();
            // The screen's own images, not its theme's.
            screen.m_bOverrideProjTheme = true;
            screen.m_nBannerStyle = kBannerNone;
            screen.m_Style.m_strTitleBannerImage.clear();
            screen.m_Style.m_strSideBannerImage.clear();
            screen.m_Style.m_strBodyImage = image;
        });
        if (folder != "project")
            fs::rename(m_root / "project", m_root / folder);
        Write(folder + "/screen.bmp", bmp);
    }
    std::vector<std::string> BuildArgs(const std::string& folder,
                                       const std::vector<std::string>& extra = {}) const
    {
        std::vector<std::string> argv = {P("prog/ravolin"), "/BUILD",
                                         P(folder + "/" + kProjectName)};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return argv;
    }
    SRun Run(const std::vector<std::string>& argv) const { return build_process::CProgramRun(argv).Wait(); }
    std::string Out(const std::string& folder, const std::string& name) const
    {
        return folder + "/Output/" + name;
    }
    // No private folder of any build is left, neither beside the outputs nor among the
    // temporary files.
    void ExpectNoLeftovers(const std::string& folder) const
    {
        EXPECT_TRUE(build_process::NamesStartingWith(m_root / folder / "Output", CBuildOutputs::kStagingPrefix).empty());
        EXPECT_TRUE(build_process::NamesStartingWith(P("env/TMPDIR"), CBuildSequence::kTempFolderPrefix).empty());
    }
};


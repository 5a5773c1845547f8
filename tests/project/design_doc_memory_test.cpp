// The document's end needs no memory: it runs while a lack of memory unwinds the stack too, where
// a destructor that allocates ends the program (the build's "Out of memory" error never shown).
#include "design_doc_fixture.h"
#include "foundation/spare_text.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

#if defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// This process's address space, in bytes; 0 when it cannot be read.
rlim_t AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmSize:") {
            rlim_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

class DesignDocMemoryTest : public DesignDocTest {};

TEST_F(DesignDocMemoryTest, TheDocumentsEndNeedsNoMemory)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    // A program folder whose client runtime (read for the build settings' defaults) is larger
    // than what is left under the limit.
    Write("prog/Data/rtdata.dat", "");
    std::filesystem::resize_file(P("prog/Data/rtdata.dat"), 256u << 20);
    m_doc->m_strProgramFolder = P("prog");
    // In a child: the limit leaves 64 MiB above what the process holds now.
    const auto endUnderLimit = [this] {
        const rlimit limit{AddressSpaceInUse() + (64u << 20), RLIM_INFINITY};
        if (limit.rlim_cur == 64u << 20 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            std::_Exit(2);
        m_doc.reset();
        std::_Exit(0);
    };
    EXPECT_EXIT(endUnderLimit(), ::testing::ExitedWithCode(0), "");
}

// Out of address space while saving a large project, then while opening it: each ends with its
// message and the process goes on; the failed save leaves the document and the file as they were
// (the failed open leaves a new project, as every failed open does).
TEST_F(DesignDocMemoryTest, OutOfMemoryInSaveOrOpenIsAMessageAndTheFileStaysWhole)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    const std::string line = "x = \"a line of the client script\"\r\n";
    std::string script;
    script.reserve(32u << 20);
    while (script.size() < (32u << 20))
        script += line;
    m_doc->m_ClientData.m_aScripts.front()->m_strScript = script;
    const std::string path = P("large.rv2");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    m_doc->SetPathName(path, false);
    const std::string before = Read("large.rv2");
    // A project larger than all the process could keep from before: the same with its script eight
    // times over.
    const size_t body = before.find("<Script>", before.find("Client Script")) + 8;
    const size_t end = before.find("</Script>", body);
    ASSERT_NE(end, std::string::npos);
    const std::string larger = P("larger.rv2");
    {
        std::ofstream out(larger, std::ios::binary);
        out << before.substr(0, body);
        for (int i = 0; i < 8; ++i)
            out.write(before.data() + body, static_cast<std::streamsize>(end - body));
        out << before.substr(end);
    }
    m_doc->m_ProjectData.m_strProjFileDesc = "changed";
    m_doc->SetModifiedFlag();
    // In a child: the limit leaves 8 MiB above what the process holds.
    const auto underLimit = [&] {
        const rlimit limit{AddressSpaceInUse() + (8u << 20), RLIM_INFINITY};
        if (limit.rlim_cur == 8u << 20 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            std::_Exit(2);
        if (m_doc->OnSaveDocument(path))
            std::_Exit(3);
        if (!m_doc->IsModified() || m_doc->m_ClientData.m_aScripts.front()->m_strScript.size() != script.size())
            std::_Exit(4);
        if (m_notifier.m_shown.empty() ||
            m_notifier.m_shown.back() != "Error Saving Document: Out of memory while saving \"" + path + "\".")
            std::_Exit(5);
        if (m_doc->OnOpenDocument(larger))
            std::_Exit(6);
        if (m_notifier.m_shown.back() != "Error Loading Document: Cannot open \"" + larger +
                                             "\".\nOut of memory while opening \"" + larger + "\".")
            std::_Exit(7);
        std::_Exit(0);
    };
    EXPECT_EXIT(underLimit(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Read("large.rv2"), before);
}

// An open project does not keep its file's text for a next open: beside the records and the
// editor it would be one more copy of the project for as long as the project stays open.
TEST_F(DesignDocMemoryTest, AnOpenedProjectKeepsNoSpareOfItsFilesText)
{
    std::string script;
    while (script.size() < (8u << 20))
        script += "x = \"a line of the client script\"\r\n";
    m_doc->m_ClientData.m_aScripts.front()->m_strScript = script;
    const std::string path = P("large.rv2");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    ASSERT_TRUE(m_doc->OnOpenDocument(path));
    EXPECT_EQ(m_doc->m_ClientData.m_aScripts.front()->m_strScript, script);
    const size_t size = std::filesystem::file_size(path);
    EXPECT_LT(CSpareText::Instance().Take(size).capacity(), size);
}

} // namespace

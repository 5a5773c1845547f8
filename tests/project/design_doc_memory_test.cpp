// The document's end needs no memory: it runs while a lack of memory unwinds the stack too, where
// a destructor that allocates ends the program (the build's "Out of memory" error never shown).
#include "design_doc_fixture.h"
#include "foundation/native_path.h"
#include "foundation/spare_text.h"
#include "project/autosave_copies.h"
#include "project/rv_doc_serialize_data.h"
#include "project/rv_doc_serializer.h"
#include "tests/support/address_space_limit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

namespace {

constexpr bool kSanitized = CAddressSpaceLimit::kUnusable;

class DesignDocMemoryTest : public DesignDocTest {};

TEST_F(DesignDocMemoryTest, TheDocumentsEndNeedsNoMemory)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    // A program folder whose client runtime (read for the build settings' defaults) is larger
    // than what is left under the limit.
    Write("prog/Data/rtdata.dat", "");
    std::filesystem::resize_file(P("prog/Data/rtdata.dat"), 256u << 20);
    m_doc->Environment().Folders().m_strProgramFolder = P("prog");
    // In a child: the limit leaves 64 MiB above what the process holds now.
    const auto endUnderLimit = [this] {
        const CAddressSpaceLimit limit(64u << 20);
        if (!limit.IsSet())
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
    m_doc->ClientData().m_aScripts.front()->m_strScript = script;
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
    m_doc->ProjectData().m_strProjFileDesc = "changed";
    // A large text goes to the file from the script's own text; texts of moderate size are held in
    // the document a save builds, 96 MiB of them here: more than the spare and the room the
    // allocator's other arenas keep mapped.
    for (size_t i = 0; i < 3072; ++i) {
        auto& added = m_doc->ClientData().m_aScripts.emplace_back(std::make_unique<CQMEvent>());
        added->m_strName = "Script " + std::to_string(i);
        added->m_strScript = script.substr(0, 32u << 10);
    }
    m_doc->SetModifiedFlag();
    // In a child: the limit leaves 8 MiB above what the process holds.
    const auto underLimit = [&] {
        const CAddressSpaceLimit limit(8u << 20);
        if (!limit.IsSet())
            std::_Exit(2);
        if (m_doc->OnSaveDocument(path))
            std::_Exit(3);
        if (!m_doc->IsModified() ||
            m_doc->ClientData().m_aScripts.front()->m_strScript.size() != script.size())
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
    EXPECT_TRUE(Read("large.rv2") == before);
}

// A project with a large client script, opened and edited, is kept by each way of keeping it under
// a limit that leaves the process a quarter of the script's size: the script goes to the file from
// the project's own text, never copied whole. The file holds the bytes of the project's
// document built in memory (its escapes, line ends and Windows-1252 characters).
TEST_F(DesignDocMemoryTest, ALargeScriptIsKeptUnderALimitALittleAboveTheOpenProject)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    const std::string path = P("large.rv2");
    constexpr size_t kScript = 64u << 20;
    {
        std::string script;
        while (script.size() < kScript)
            script += "x = \"<caf\xE9> & 'y'\"\r\n\ty = 1\n";
        m_doc->ClientData().m_aScripts.front()->m_strScript = std::move(script);
    }
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    ASSERT_TRUE(m_doc->OnOpenDocument(path));
    m_doc->ClientData().m_aScripts.front()->m_strScript.Edit() += "-- edited\r\n";
    m_doc->SetModifiedFlag();
    const std::filesystem::path autosaves = ToNativePath(CAutosaveCopies::FolderBeside(path));
    const struct {
        const char* name;
        std::function<bool()> keep;
        std::function<std::string()> kept; // the file written
    } cases[] = {
        {"save", [&] { return m_doc->OnSaveDocument(path); }, [&] { return Read("large.rv2"); }},
        {"autosave", [&] { return m_doc->AutoSave(); },
         [&] {
             const std::filesystem::directory_iterator copies(autosaves);
             return copies == std::filesystem::directory_iterator() ? std::string()
                                                                   : Read(copies->path().string());
         }},
        {"end of session", [&] { return m_doc->SaveAtEndOfSession(); }, [&] { return Read("large.rv2"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        std::filesystem::remove_all(autosaves);
        const auto underLimit = [&] {
            const CAddressSpaceLimit limit(kScript / 4);
            if (!limit.IsSet())
                std::_Exit(2);
            if (!c.keep()) {
                for (const std::string& shown : m_notifier.m_shown)
                    std::cerr << shown << "\n";
                std::_Exit(3);
            }
            std::_Exit(0);
        };
        EXPECT_EXIT(underLimit(), ::testing::ExitedWithCode(0), "");
        CXmlDocument whole;
        CRVDocSerializeData data{&m_doc->ClientData(), &m_doc->ServerData(), &m_doc->ProjectData(),
                                 &m_doc->Languages().List(), &m_doc->IncludeList(), &m_doc->SessionVars(),
                                 m_doc->Environment().Folders().m_strProgramVersion};
        CRVDocSerializer writer;
        writer.Attach(&data);
        ASSERT_TRUE(writer.WriteDocument(whole, true));
        EXPECT_TRUE(c.kept() == whole.GetDocumentText());
    }
}

// Out of address space while an undo or a redo reads the project back: each is given up with its
// message, the document as it was and the undo lists too; with memory again it works. The large
// state is many scripts of moderate size, each read back as a copy.
TEST_F(DesignDocMemoryTest, OutOfMemoryInUndoOrRedoChangesNothing)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    std::string text;
    while (text.size() < (256u << 10))
        text += "x = \"a line of an include script\"\r\n";
    const auto setScripts = [this, &text](size_t count) {
        auto& scripts = m_doc->ClientData().m_aScripts;
        scripts.resize(1);
        for (size_t i = 0; i < count; ++i) {
            scripts.push_back(std::make_unique<CQMEvent>());
            scripts.back()->m_strName = "Script " + std::to_string(i);
            scripts.back()->m_strScript = text;
        }
    };
    const auto scriptCount = [this] { return m_doc->ClientData().m_aScripts.size(); };
    // 128 MiB: large beside what the process keeps free for reuse (its caches), which adds to the
    // spare.
    constexpr size_t kLarge = 512;
    // The undo reads the large state back from its snapshot; so does the redo, after an undo.
    const struct {
        bool redo;
        size_t base, changed;
    } cases[] = {{false, kLarge, 0}, {true, 0, kLarge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.redo ? "redo" : "undo");
        setScripts(c.base);
        m_doc->ClearUndo();
        m_doc->SaveCheckpoint();
        setScripts(c.changed);
        m_doc->SaveCheckpoint();
        if (c.redo) {
            ASSERT_TRUE(m_doc->Undo());
        }
        const size_t now = 1 + (c.redo ? c.base : c.changed);
        const size_t other = 1 + (c.redo ? c.changed : c.base);
        const size_t undo = m_doc->GetUndoCount();
        const size_t redo = m_doc->GetRedoCount();
        const auto underLimit = [&] {
            // The limit leaves room for the joined snapshot, not for the scripts read from it too.
            CAddressSpaceLimit limit(160u << 20);
            if (!limit.IsSet())
                std::_Exit(2);
            std::string error;
            if (c.redo ? m_doc->Redo(&error) : m_doc->Undo(&error))
                std::_Exit(3);
            if (error != std::string("Out of memory while ") + (c.redo ? "redoing" : "undoing") +
                             "; nothing was changed.")
                std::_Exit(4);
            if (scriptCount() != now ||
                m_doc->ClientData().m_aScripts.front()->m_strName != "Client Script" ||
                m_doc->GetUndoCount() != undo || m_doc->GetRedoCount() != redo)
                std::_Exit(5);
            if (!limit.Lift() || !(c.redo ? m_doc->Redo() : m_doc->Undo()) || scriptCount() != other)
                std::_Exit(6);
            if (other > 1 && m_doc->ClientData().m_aScripts.back()->m_strScript != text)
                std::_Exit(7);
            std::_Exit(0);
        };
        EXPECT_EXIT(underLimit(), ::testing::ExitedWithCode(0), "");
    }
}

// The undo snapshots of a large script hold the script's own text, not a copy: checkpoints, an
// undo and a redo all fit in a spare far below its size. A change in place makes the script's
// text its own and leaves the snapshot's as it was.
TEST_F(DesignDocMemoryTest, TheUndoSnapshotsOfALargeScriptShareItsText)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    std::string large;
    while (large.size() < (64u << 20))
        large += "x = \"a line of the client script\"\r\n";
    const auto scriptText = [this] { return m_doc->ClientData().m_aScripts.front()->m_strScript; };
    m_doc->ClientData().m_aScripts.front()->m_strScript = large;
    m_doc->ClearUndo();
    const auto underLimit = [&] {
        CAddressSpaceLimit limit(16u << 20);
        if (!limit.IsSet())
            std::_Exit(2);
        m_doc->SaveCheckpoint();
        m_doc->ClientData().m_aScripts.front()->m_strScript = "-- small";
        m_doc->SaveCheckpoint();
        if (!m_doc->Undo() || scriptText() != large)
            std::_Exit(3);
        if (!m_doc->Redo() || scriptText() != "-- small")
            std::_Exit(4);
        std::_Exit(0);
    };
    EXPECT_EXIT(underLimit(), ::testing::ExitedWithCode(0), "");

    m_doc->SaveCheckpoint();
    m_doc->ClientData().m_aScripts.front()->m_strScript.Edit()[0] = 'y';
    m_doc->SaveCheckpoint();
    ASSERT_TRUE(m_doc->Undo());
    EXPECT_EQ(scriptText(), large);
    ASSERT_TRUE(m_doc->Redo());
    EXPECT_EQ(scriptText(), "y" + large.substr(1));
}

// An open project does not keep its file's text for a next open: beside the records and the
// editor it would be one more copy of the project for as long as the project stays open.
TEST_F(DesignDocMemoryTest, AnOpenedProjectKeepsNoSpareOfItsFilesText)
{
    std::string script;
    while (script.size() < (8u << 20))
        script += "x = \"a line of the client script\"\r\n";
    m_doc->ClientData().m_aScripts.front()->m_strScript = script;
    const std::string path = P("large.rv2");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    ASSERT_TRUE(m_doc->OnOpenDocument(path));
    EXPECT_EQ(m_doc->ClientData().m_aScripts.front()->m_strScript, script);
    const size_t size = std::filesystem::file_size(path);
    EXPECT_LT(CSpareText::Instance().Take(size).capacity(), size);
}

} // namespace

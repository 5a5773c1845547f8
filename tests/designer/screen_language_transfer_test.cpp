// Export Language and Import Language of a screen's texts ("ExportedScreenData" files).
#include "designer/screen_language_exporter.h"
#include "designer/screen_language_importer.h"
#include "designer/screen_panel_model.h"
#include "foundation/safe_file_name.h"
#include "foundation/xml_document.h"
#include "screen_props_fixture.h"
#include "foundation/main_frame_command_ids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <csignal>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

// Files may not grow beyond the limit while it lives; writing more fails (EFBIG) instead of
// raising SIGXFSZ.
class CFileSizeLimit {
public:
    // Ignores the signal before lowering the limit, so no write can meet the new limit while
    // SIGXFSZ still has its old effect. The limit covers the whole process, so instances should
    // live only around the one write meant to fail.
    explicit CFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit drops. The hard limit stays as read, because a process without
        // privileges could not raise it again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse: the old limit is back before the old signal handling, so
    // a write in between cannot raise the signal.
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_previous);
    }

private:
    rlimit m_old{};
    void (*m_previous)(int) = nullptr;
};

// Works on the fixture's screen m_pScreen and its German text table. Exports go to files below
// P(...), and imports mostly read files built by ExportedFile, so both directions are tested apart
// from each other.
class ScreenLanguageTransfer : public ScreenPropsTest {
protected:
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        m_doc->Environment().Preferences().m_strProjectsFolder = P("Projects");
        // The export tests look for this text in the written file.
        SetText(*m_pScreen, kGerman, "IDS_WINDOW_TITLE", "Willkommen");
    }

    // Changes a message the table already has; it adds none. The ASSERTs return from this helper
    // only, so a missing table or id is reported while the calling test runs on.
    static void SetText(CVYXScreenBase& screen, int32_t primary, const std::string& id, const std::string& text)
    {
        CVYXLanguageFile* table = screen.GetLanguageSelector().FindLanguageFile(primary, {});
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->FindMessage(id), nullptr) << id;
        table->FindMessage(id)->m_strText = text;
    }
    // Export takes a position in the screen's table list, not a language, so the position is
    // searched for. Without a German table the result is the list's size, which is no valid index.
    size_t GermanIndex() const
    {
        const auto& tables = m_pScreen->GetLanguageFiles();
        for (size_t i = 0; i < tables.size(); ++i)
            if (tables[i]->m_Language.m_nPrimary == kGerman)
                return i;
        return tables.size();
    }
    // An exported file of the type holding the German table with the messages (id, text).
    std::string ExportedFile(const std::string& typeElement,
                             const std::vector<std::pair<std::string, std::string>>& messages,
                             int32_t primary = kGerman, const std::string& language = "German")
    {
        // An empty typeElement gives a file without a screen type. Ids become element names and
        // values go in unescaped, so neither may hold XML markup characters.
        std::string text = "<ExportedScreenData>" + typeElement + "<VYX70Messages><Language><Name>" + language +
                           "</Name><Primary>" + std::to_string(primary) +
                           "</Primary><Secondary><ID>1</ID></Secondary></Language><Messages>";
        for (const auto& [id, value] : messages)
            text += "<" + id + ">" + value + "</" + id + ">";
        return text + "</Messages></VYX70Messages></ExportedScreenData>";
    }
    // The whole screen as XML text, so that two calls can be compared to show that nothing in it
    // changed.
    std::string ScreenXml() const
    {
        CXmlDocument doc;
        doc.SetDocumentText("<Screens/>");
        doc.FindElement("Screens");
        m_pScreen->SaveXML(doc, true);
        return doc.GetDocumentText();
    }
    // Message ids in table order, so a comparison notices added, lost and reordered messages. The
    // language's table must exist.
    std::vector<std::string> Ids(int32_t primary) const
    {
        std::vector<std::string> ids;
        for (const auto& message : m_pScreen->GetLanguageSelector().FindLanguageFile(primary, {})->m_aMessages)
            ids.emplace_back(message.m_strID);
        return ids;
    }
};

TEST_F(ScreenLanguageTransfer, ExportWritesTheTableAndRemembersTheFolder)
{
    const fs::path first = P("Projects") + "/Exported Screen Strings";
    // Before any export the start folder lies below the projects folder set in SetUp, and it must
    // exist once the call has returned.
    EXPECT_EQ(CScreenLanguageExporter::GetStartFolder(*m_pScreen), first.string());
    EXPECT_TRUE(fs::is_directory(first));
    const CVYXLanguageFile& german = *m_pScreen->GetLanguageFiles()[GermanIndex()];
    EXPECT_EQ(CScreenLanguageExporter::GetDialogTitle(german), "Export German Strings");
    // The proposal joins the screen's name and the table's language: "Welcome" and "German" give
    // "Welcome_German.xml".
    EXPECT_EQ(CScreenLanguageExporter::ProposeFileName(*m_pScreen, german), "Welcome_German.xml");

    const std::string path = P("elsewhere/Welcome_German.xml");
    fs::create_directories(P("elsewhere"));
    ASSERT_TRUE(CScreenLanguageExporter::Export(*m_pScreen, GermanIndex(), path));
    EXPECT_EQ(m_notifier.m_shownMessages.back(),
              (CRecordingNotifier::Message{"Status", "Messages exported successfully."}));
    // The successful export moved the start folder to the directory of the file just written.
    EXPECT_EQ(CScreenLanguageExporter::GetStartFolder(*m_pScreen), P("elsewhere"));
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(path));
    CScreenLanguageImporter::SContent content;
    // The file is read back with the importer's own reader, so this also checks that both sides
    // agree on the format.
    ASSERT_EQ(CScreenLanguageImporter::Read(doc, content), CScreenLanguageImporter::ERead::kRead);
    EXPECT_EQ(content.nScreenType, kScreenStaticText);
    EXPECT_EQ(content.table.m_Language.m_strName, "German");
    ASSERT_NE(content.table.FindMessage("IDS_WINDOW_TITLE"), nullptr);
    EXPECT_EQ(content.table.FindMessage("IDS_WINDOW_TITLE")->m_strText, "Willkommen");
    // Exporting and remembering the folder must not make the project look unsaved.
    EXPECT_FALSE(m_doc->IsModified());
    // A refused export must not leave even an empty file behind.
    EXPECT_FALSE(CScreenLanguageExporter::Export(*m_pScreen, 7, P("elsewhere/none.xml")));
    EXPECT_FALSE(fs::exists(P("elsewhere/none.xml")));
}

TEST_F(ScreenLanguageTransfer, TheProposedNameStaysInTheFolder)
{
    const CVYXLanguageFile& german = *m_pScreen->GetLanguageFiles()[GermanIndex()];
    // Separators, parent folders, a drive prefix and wildcards, each as a screen name that would
    // be harmful if used in a path unchanged.
    for (const char* name : {"a/b", "..", "../../x", "c:\\d", "x*y?"}) {
        SCOPED_TRACE(name);
        m_pScreen->m_strName = name;
        const std::string proposal = CScreenLanguageExporter::ProposeFileName(*m_pScreen, german);
        // A separator left in the proposal would change the parent path. On POSIX a backslash is
        // no separator, so "c:\d" needs the check after this one.
        EXPECT_EQ(fs::path(P("out") + "/" + proposal).parent_path(), fs::path(P("out")));
        EXPECT_TRUE(IsSafeFileName(proposal)) << proposal;
    }
    m_pScreen->m_strName = "a/b";
    EXPECT_EQ(CScreenLanguageExporter::ProposeFileName(*m_pScreen, german), "a_b_German.xml");
}

TEST_F(ScreenLanguageTransfer, ExportReplacesAReadOnlyFileAndAFailedSaveKeepsTheOldOne)
{
    Write("out/Welcome_German.xml", "old");
    // Without write permission the file could not be opened for writing in place by an ordinary
    // user, yet the export has to succeed.
    fs::permissions(P("out/Welcome_German.xml"), fs::perms::owner_read);
    ASSERT_TRUE(CScreenLanguageExporter::Export(*m_pScreen, GermanIndex(), P("out/Welcome_German.xml")));
    EXPECT_NE(Read("out/Welcome_German.xml").find("Willkommen"), std::string::npos);

    // A file size limit makes the new file's writing fail, for root as for anyone.
    Write("locked/Welcome_German.xml", "old");
    {
        // 16 bytes cannot hold even the root's start tag, "<ExportedScreenData>", which has 20.
        // The block ends the limit before the checks below.
        CFileSizeLimit limit(16);
        EXPECT_FALSE(CScreenLanguageExporter::Export(*m_pScreen, GermanIndex(), P("locked/Welcome_German.xml")));
    }
    EXPECT_EQ(Read("locked/Welcome_German.xml"), "old");
    EXPECT_EQ(m_notifier.m_shownMessages.back(),
              (CRecordingNotifier::Message{"Error", "Failed to save file: " + P("locked/Welcome_German.xml")}));

    // A character no XML file can hold is named, and the old file kept.
    m_pScreen->GetLanguageFiles()[GermanIndex()]->FindMessage("IDS_WINDOW_TITLE")->m_strText = "Will\fkommen";
    EXPECT_FALSE(CScreenLanguageExporter::Export(*m_pScreen, GermanIndex(), P("locked/Welcome_German.xml")));
    EXPECT_EQ(Read("locked/Welcome_German.xml"), "old");
    // rfind with position 0 matches only at the start, so this is a prefix test; what the message
    // says after the quote is left open.
    EXPECT_EQ(m_notifier.m_shownMessages.back().text.rfind("Failed to save file: " + P("locked/Welcome_German.xml") +
                                                               " The character U+000C in \"", 0),
              0u) << m_notifier.m_shownMessages.back().text;
}

TEST_F(ScreenLanguageTransfer, ImportAsksAboutAnotherScreenTypeOnly)
{
    struct Case {
        std::string typeElement;
        bool asks;
    };
    // A missing type and type 0 raise no question, nor does 100, the type of the screen imported
    // into. Only 165, the type of a Buttons screen, differs.
    const Case cases[] = {{"", false},
                          {"<ScreenType>0</ScreenType>", false},
                          {"<ScreenType>100</ScreenType>", false},
                          {"<ScreenType>165</ScreenType>", true}};
    CVYXScreenBase& buttons = AddKindScreen(kScreenButtons, "Buttons");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeElement);
        Write("in.xml", ExportedFile(c.typeElement, {{"IDS_WINDOW_TITLE", "Neu"}}));
        // Exported from a Buttons screen means asked when read into the Static Text screen.
        m_notifier.m_askedMessages.clear();
        // The answer is No in every round, so a question asked by mistake would also show as a
        // failed import.
        m_notifier.m_answers = {NotifyAnswer::No};
        // Puts the old text back; otherwise "Neu" from the round before would hide an import that
        // did nothing.
        SetText(*m_pScreen, kGerman, "IDS_WINDOW_TITLE", "Alt");
        EXPECT_EQ(CScreenLanguageImporter::Import(*m_pScreen, P("in.xml")), !c.asks);
        EXPECT_EQ(m_notifier.m_askedMessages.size(), c.asks ? 1u : 0u);
        EXPECT_EQ(TextIn(*m_pScreen, kGerman, "IDS_WINDOW_TITLE"), c.asks ? "Alt" : "Neu");
    }
    // 100 into 165 asks; Yes imports.
    Write("in.xml", ExportedFile("<ScreenType>100</ScreenType>", {{"IDS_WINDOW_TITLE", "Neu"}}));
    // Clears the question recorded in the loop's last round, since the whole list is compared
    // below.
    m_notifier.m_askedMessages.clear();
    m_notifier.m_answers = {NotifyAnswer::Yes};
    EXPECT_TRUE(CScreenLanguageImporter::Import(buttons, P("in.xml")));
    EXPECT_EQ(m_notifier.m_askedMessages,
              (std::vector<CRecordingNotifier::Message>{{"Wrong Screen Type", CScreenLanguageImporter::kWrongTypeQuestion}}));
    EXPECT_EQ(TextIn(buttons, kGerman, "IDS_WINDOW_TITLE"), "Neu");
    EXPECT_EQ(m_notifier.m_shownMessages.back(),
              (CRecordingNotifier::Message{"Status", "Messages imported successfully."}));
}

TEST_F(ScreenLanguageTransfer, ImportTakesKnownIdsOnlyAndRefusesWhatItCannotUse)
{
    const std::vector<std::string> ids = Ids(kGerman);
    // The unknown id comes first, so the test also shows that it does not stop the known one after
    // it from being imported.
    Write("extra.xml", ExportedFile("<ScreenType>100</ScreenType>",
                                    {{"IDS_EXTRA_TEXT", "x"}, {"IDS_WINDOW_TITLE", "Neu"}}));
    EXPECT_TRUE(CScreenLanguageImporter::Import(*m_pScreen, P("extra.xml")));
    EXPECT_EQ(Ids(kGerman), ids);
    EXPECT_EQ(TextIn(*m_pScreen, kGerman, "IDS_WINDOW_TITLE"), "Neu");

    // Primary language 12 has no table in the project. The refusal names the language as the file
    // spells it.
    Write("french.xml", ExportedFile("<ScreenType>100</ScreenType>", {{"IDS_WINDOW_TITLE", "Bienvenue"}}, 12, "French"));
    Write("garbage.xml", "<ExportedScreenData><VYX70Messa");
    Write("other.xml", "<Other/>");
    Write("empty.xml", "<ExportedScreenData><ScreenType>100</ScreenType></ExportedScreenData>");
    Write("nolanguage.xml", "<ExportedScreenData><VYX70Messages><Messages/></VYX70Messages></ExportedScreenData>");
    // Three kinds of refusal: a language the project lacks; a file that is missing, cut off or has
    // another root; and a right root whose messages or language are missing.
    const std::pair<std::string, std::string> cases[] = {
        {"french.xml", "Cannot import messages. Your project does not include support for: French"},
        {"garbage.xml", "Failed to load language file: " + P("garbage.xml")},
        {"missing.xml", "Failed to load language file: " + P("missing.xml")},
        {"other.xml", "Failed to load language file: " + P("other.xml")},
        {"empty.xml", "Invalid language file: " + P("empty.xml")},
        {"nolanguage.xml", "Invalid language file: " + P("nolanguage.xml")},
    };
    // Taken once for all cases, so a refused file that changed anything in the screen, not only
    // its texts, fails the comparison.
    const std::string before = ScreenXml();
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(CScreenLanguageImporter::Import(*m_pScreen, P(file)));
        EXPECT_EQ(m_notifier.m_shownMessages.back(), (CRecordingNotifier::Message{"Error", message}));
        EXPECT_EQ(ScreenXml(), before);
    }
}

TEST_F(ScreenLanguageTransfer, AnImportInThePaneIsAnUndoableChange)
{
    CScreenPanelModel pane(m_doc.get(), CScreenPanelModel::kClientPane);
    bool imported = false;
    CScreenPanelModel::SHooks hooks;
    // The hook stands in for the dialog and the import. It holds the flag by reference, so setting
    // imported later changes its result without new hooks.
    hooks.m_ImportLanguage = [&imported](CVYXScreenBase&) { return imported; };
    pane.SetHooks(std::move(hooks));
    pane.Reload();
    pane.SetSelection({{&ClientList(), m_pScreen}}, {&ClientList(), m_pScreen});
    pane.Run(MainFrameCommand::kScreensImportLanguage);
    // A hook returning false, as after a cancelled import, leaves neither a modified document nor
    // an undo step.
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_FALSE(pane.CanUndo());
    imported = true;
    pane.Run(MainFrameCommand::kScreensImportLanguage);
    // The hook itself changed no text, so the modified mark and the undo step follow from its
    // return value alone.
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(pane.CanUndo());
}

} // namespace

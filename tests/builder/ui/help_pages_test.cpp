// The help book against the program: a page that describes a window names the labels that window
// shows, and no page says that a window the menus open is not built.
#include "builder/publish_wizard_builder.h"
#include "builder/ui/publish_wizard.h"
#include "builder/ui/publish_wizard_building_status.h"
#include "builder/ui/publish_wizard_output_page.h"
#include "builder/ui/publish_wizard_upload_page.h"
#include "foundation/ui/no_frame_services.h"
#include "foundation/app_context.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/rv_build_data.h"
#include "settings/ui/gen_design_session_variables_pg.h"
#include "foundation/main_frame_command_table.h"
#include "shell/ui/file_tool_dlg.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/control.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/statbox.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The pages are read from the source tree, so the test sees the help as it is written there. The
// paths in the tables below are relative to this folder.
fs::path DocsFolder()
{
    return fs::path(TestSourceDir()) / "data" / "Docs";
}

// A page's text as a reader sees it: tags left out, entities read, white space single.
std::string PageText(const fs::path& page)
{
    // A page that cannot be opened gives an empty text, so in the label test each label expected
    // on it is reported as missing.
    std::ifstream in(page, std::ios::binary);
    std::stringstream raw;
    raw << in.rdbuf();
    // A tag becomes a space and not nothing, or the words of neighbouring cells would run
    // together: "Add</td><td>Edit" must not read "AddEdit". This comes before the entities are
    // read, since a "<" made from "&lt;" would otherwise look like the start of a tag.
    std::string text = std::regex_replace(raw.str(), std::regex("<[^>]*>"), " ");
    // "&amp;" has to be the last of the list. Read first, it would turn "&amp;lt;" into "&lt;" and
    // the next step into "<", where the reader sees "&lt;".
    for (const auto& [entity, character] : {std::pair<const char*, const char*>{"&gt;", ">"}, {"&lt;", "<"},
                                            {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}})
        text = std::regex_replace(text, std::regex(entity), character);
    // Done last, so that a label broken over two source lines, or one with a tag between its
    // words, is still found as "Open output folder" with single spaces.
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// Every label the window and its children show: control labels without mnemonics, group
// titles, the names of book pages and of property-grid rows.
void CollectLabels(wxWindow* window, std::set<std::string>& labels)
{
    // Plain panels and dialogs are not controls and add no label of their own; the walk over the
    // children below still passes through them. Nothing here asks whether a window is visible, so
    // hidden controls count too.
    if (auto* control = dynamic_cast<wxControl*>(window)) {
        // "Filename:" is named "Filename" in a page's table of fields.
        std::string label = control->GetLabelText().utf8_string();
        // One colon at most is taken off. A label that is nothing but a colon becomes empty here
        // and is dropped by the next check.
        if (!label.empty() && label.back() == ':')
            label.pop_back();
        if (!label.empty())
            labels.insert(label);
    }
    // The names on the tabs belong to the book and are not the labels of its pages, so the walk
    // over the children would miss them.
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(window)) {
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            labels.insert(book->GetPageText(i).utf8_string());
    }
    // The rows of a property grid are not windows, so they are read from the grid.
    // wxPG_ITERATE_ALL takes in the categories and the rows under a collapsed parent as well.
    if (auto* grid = dynamic_cast<wxPropertyGrid*>(window)) {
        for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
            labels.insert((*it)->GetLabel().utf8_string());
    }
    for (wxWindow* child : window->GetChildren())
        CollectLabels(child, labels);
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// the bytes of UTF-8 text above 127 are where char is signed.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

// Page -> window -> the labels the page describes: each label is on the window and on the page.
TEST(HelpPages, PagesNameTheLabelsOfTheirWindows)
{
    AppContext().SetInstallFolder(TestSourceDir() + "/data");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Help pages", wxDefaultPosition, wxSize(900, 700));
    frame->Show();
    CTestDesignDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CRVBuildData buildData;
    CPublishWizardBuilder builder;
    CNoFrameServices noFrame;
    // The wizard is made once, and three rows below hand out its pages. The other rows make a new
    // window under the frame, which goes when the frame does.
    auto* wizard = new CPublishWizard(frame, doc, buildData, builder, noFrame, noFrame);

    using Make = std::function<wxWindow*()>;
    // The labels are those a page has to explain, not everything its window shows. They are
    // written without a closing colon, as CollectLabels stores them.
    const struct {
        const char* page;
        Make window;
        std::vector<std::string> labels;
    } rows[] = {
        {"Project_Settings/Session_Variables.htm",
         [&] { return new CGenDesignSessionVariablesPg(frame, &doc.SessionVars(), {}); },
         {"Product Information", "Custom", "Add", "Remove", "Rename"}},
        {"Publish_Wizard/Finished.htm",
         [&] { return wizard->GetBuildingPage(); },
         {"Open output folder", "Show publish report"}},
        {"Publish_Wizard/Output.htm",
         [&] { return wizard->GetOutputPage(); },
         {"Output folder", "Browse", "Ravolin Client filename", "Server files prefix", "Change...",
          "Compress client executable"}},
        {"Publish_Wizard/Upload.htm",
         [&] { return wizard->GetUploadPage(); },
         {"Add", "Edit", "Remove"}},
        {"Tools/Calculate_Md5.htm",
         [&] { return new CFileToolDlg(frame, CFileToolValues::kMd5); },
         {"Filename", "MD5 value", "Browse...", "Copy", "Close", "Help"}},
        {"Tools/Calculate_File_Crc.htm",
         [&] { return new CFileToolDlg(frame, CFileToolValues::kCrc); },
         {"Filename", "CRC value", "Browse...", "Copy", "Close", "Help"}},
        {"Tools/Get_File_Version.htm",
         [&] { return new CFileToolDlg(frame, CFileToolValues::kVersion); },
         {"Filename", "File version", "Browse...", "Copy", "Close", "Help"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        wxWindow* window = row.window();
        std::set<std::string> shown;
        CollectLabels(window, shown);
        // Gathered only for the failure message, so that a renamed label can be spotted in the
        // list of what the window does show.
        std::string all;
        for (const std::string& label : shown)
            all += "[" + label + "] ";
        const std::string text = PageText(DocsFolder() / row.page);
        for (const std::string& label : row.labels) {
            // The window must have exactly this label, since it is looked up in a set. The page
            // need only contain it somewhere in its text, with the same capitals.
            EXPECT_TRUE(shown.count(label)) << "the window lacks \"" << label << "\"; it shows " << all;
            EXPECT_NE(text.find(label), std::string::npos) << "the page does not name \"" << label << "\"";
        }
    }
    // The wizard and the other windows were built on the document, the build data and the builder
    // above. Destroying them and running the queued events here lets them go while those locals
    // still exist.
    wizard->Destroy();
    frame->Destroy();
    UiTest::WaitForQueuedEvents();
}

// A page may say that something is not built only where no window of the program answers to it:
// never on the page of a window's help topic, and never naming a command of the menus.
TEST(HelpPages, NoPageSaysAWindowTheMenusOpenIsNotBuilt)
{
    std::set<std::string> topicPages;
    // The capture begins after the leading slash, so "<Path>/Tools/Calculate_Md5.htm</Path>"
    // yields "Tools/Calculate_Md5.htm", the form in which the loop below names a page relative to
    // the help folder.
    const std::regex path("<Path>/([^<]*)</Path>");
    std::ifstream in(fs::path(TestSourceDir()) / "data" / "Data" / "_help_map.xml", std::ios::binary);
    std::stringstream raw;
    raw << in.rdbuf();
    const std::string mapText = raw.str();
    for (auto it = std::sregex_iterator(mapText.begin(), mapText.end(), path); it != std::sregex_iterator(); ++it)
        topicPages.insert((*it)[1].str());
    // A help map that could not be read, or whose layout no longer fits the expression, would
    // leave the set empty and let each page pass. The count guards against that.
    ASSERT_GT(topicPages.size(), 100u);

    std::vector<std::string> commands;
    for (const CMainFrameCommand& command : CMainFrameCommandTable().GetCommands()) {
        // Takes out the mnemonic sign wherever it stands and three dots only at the end, so
        // "&Customize..." becomes "Customize", as a page would write it.
        std::string name = std::regex_replace(command.m_strText, std::regex("&|\\.\\.\\.$"), "");
        // Names of three characters or fewer are left out, because they turn up inside ordinary
        // words, as "cut" does in "execute".
        if (name.size() > 3)
            commands.push_back(Lower(name));
    }
    ASSERT_FALSE(commands.empty());

    // The match takes in the text on both sides up to the nearest full stop. In "Open it. The log
    // is not built. Close it." it is " The log is not built", so a command named in the next
    // sentence is not blamed. Any dot ends the stretch, also one in a file name.
    const std::regex notBuilt("[^.]*(not built|not part of this version)[^.]*", std::regex::icase);
    size_t pages = 0;
    for (const auto& entry : fs::recursive_directory_iterator(DocsFolder())) {
        if (entry.path().extension() != ".htm")
            continue;
        ++pages;
        // The generic form has forward slashes on each platform, as the help map has, so the
        // lookup in topicPages compares like with like.
        const std::string relative = fs::relative(entry.path(), DocsFolder()).generic_string();
        const std::string text = PageText(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), notBuilt); it != std::sregex_iterator(); ++it) {
            const std::string sentence = Lower(it->str());
            EXPECT_FALSE(topicPages.count(relative)) << relative << ", the page of a window: " << sentence;
            // Both sides went through Lower, so "customize" in running text is found for a menu
            // entry written "Customize".
            for (const std::string& command : commands)
                EXPECT_EQ(sentence.find(command), std::string::npos) << relative << " names " << command << ": " << sentence;
        }
    }
    // Keeps the test from passing because the folder was empty or its pages were not found.
    EXPECT_GT(pages, 200u);
}

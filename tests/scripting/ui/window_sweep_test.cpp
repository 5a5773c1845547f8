// The sweep of the script editor's windows: the Actions page with its code editors and their
// context menu, both pages of the New Action wizard, the action's properties sheet, the editor
// settings, the Script menu's name dialogs and the registry browser, each swept with real
// right-clicks and keys and then ended with Esc.
#include "foundation/ui/no_frame_services.h"
#include "platform/memory_registry_store.h"
#include "project/vyx_action.h"
#include "scripting/code_preferences.h"
#include "screens/qm_event.h"
#include "screens/screen_model_kinds.h"
#include "scripting/ui/act_wiz_select_action_page.h"
#include "scripting/ui/action_wizard_sheet.h"
#include "scripting/ui/edit_action_sheet.h"
#include "scripting/ui/editor_settings_dlg.h"
#include "scripting/ui/new_script_dlg.h"
#include "scripting/ui/organize_scripts_dlg.h"
#include "scripting/ui/qm_code_editor_wnd.h"
#include "scripting/ui/registry_import_dlg.h"
#include "scripting/ui/rename_script_dlg.h"
#include "scripting/ui/script_multi_tabs_page.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "tests/project/design_doc_fixture.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/placed_window_sweeps.h"
#include "tests/support/ui/ui_test_support.h"

#include <cstdio>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/treectrl.h>

namespace {

// Builds an event with a name and a script text, enough for a tab with its editor or a row in a
// list.
std::unique_ptr<CQMEvent> ScriptEvent(const std::string& name, const std::string& script)
{
    auto event = std::make_unique<CQMEvent>();
    event->m_strName = name;
    event->m_strScript = script;
    return event;
}

// The least each window's sweep reaches, by the window's name, measured from good sweeps on the
// 1366x768 test screen.
const UiTest::CWindowSweep::Floors kFloors = {
    {"action_wizard_0", {.windows = 1, .rightClicks = 1, .keys = 26}},
    {"action_wizard_1", {.windows = 1, .rightClicks = 2, .keys = 30}},
    {"action_wizard_esc", {.keys = 1, .dialogsEnded = 1}},
    {"actions_page", {.windows = 1, .menus = 1, .rightClicks = 7, .keys = 44, .textBoxes = 1}},
    {"actions_page_esc", {.keys = 1, .dialogsEnded = 1}},
    {"edit_action", {.windows = 1, .rightClicks = 2, .keys = 33}},
    {"edit_action_esc", {.keys = 1, .dialogsEnded = 1}},
    {"editor_settings", {.windows = 1, .rightClicks = 2, .keys = 42}},
    {"editor_settings_esc", {.keys = 1, .dialogsEnded = 1}},
    {"new_script", {.windows = 1, .keys = 35, .textBoxes = 1}},
    {"new_script_esc", {.keys = 1, .dialogsEnded = 1}},
    {"organize_scripts", {.windows = 1, .rightClicks = 4, .keys = 34}},
    {"organize_scripts_esc", {.keys = 1, .dialogsEnded = 1}},
    {"registry_import", {.windows = 1, .rightClicks = 5, .keys = 34}},
    {"registry_import_esc", {.keys = 1, .dialogsEnded = 1}},
    {"rename_script", {.windows = 1, .keys = 35, .textBoxes = 1}},
    {"rename_script_esc", {.keys = 1, .dialogsEnded = 1}},
};

// The parameter is the number of the shard to run. Each Sweep method builds one kind of window, or
// several in turn, and passes it to SweepModal, and all of them count into the shared m_Sweep.
class ScriptingWindowSweep : public DesignDocTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The base class goes first because the lines below use its document.
        DesignDocTest::SetUp();
        RegisterScreenModelKinds();
        // Answers each request for help as handled, so pressing a help key or button during a
        // sweep opens nothing.
        m_Help = [](const std::string&) { return true; };
        m_HelpScope.emplace(m_Help);
        // Esc after the typing ends the sheet without the question a changed script asks.
        m_doc->Environment().Preferences().m_bConfirmScriptCancel = 0;
        // The sweep types arbitrary keys into the editors, so the automatic syntax check is
        // switched off.
        m_doc->Environment().Preferences().m_bAutoSyntaxCheck = 0;
        // The setup holds plain pointers, to the document's action templates here and to
        // m_strLastChoice below. Both must outlive the sheets, which are locals of the sweep
        // methods.
        m_Setup.m_pCatalogue = &m_doc->Environment().ActionTemplates();
        m_Setup.m_strImagePath = TestSourceDir() + "/data/Data/aw.jpi";
        m_Setup.m_Link = [](const std::string&) {};
        m_Setup.m_pLastChoice = &m_strLastChoice;
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the help scope ends before the base class takes
        // the document down.
        m_HelpScope.reset();
        DesignDocTest::TearDown();
        UiTest::WaitForQueuedEvents();
        std::printf("scripting sweep: %s\n", m_Sweep.Summary().c_str());
    }

    // Shows the dialog modally, sweeps what sweep names inside its loop and ends it with Esc.
    void SweepModal(wxDialog& dialog, const std::string& name, const std::function<void()>& sweep = {})
    {
        // Queued before ShowModal, so it runs inside the modal loop. Capturing by reference works
        // because ShowModal does not return until this call has ended the dialog.
        dialog.CallAfter([&] {
            // Without a function of its own the dialog is swept as a whole under the given name.
            // With one, the caller picks the parts and their names, as the wizard does for its two
            // pages.
            if (sweep) {
                sweep();
            } else {
                EXPECT_TRUE(m_Sweep.Sweep(&dialog, name));
            }
            // Runs even when a sweep failed, since the dialog would otherwise stay open and block
            // the test. Its least counts stand in kFloors under the name with "_esc" added, such
            // as "new_script_esc".
            EXPECT_TRUE(m_Sweep.EndWithEsc(dialog, name));
        });
        // Esc has to end the dialog as a cancel. Another result means that a key pressed during
        // the sweep closed it.
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL) << name;
    }

    // The Actions page as the screen properties hold it: a tab and a code editor per event.
    void SweepActionsPage()
    {
        CScriptMultiTabsPage::EventList events;
        events.push_back(ScriptEvent("On Preload", "-- preload\r\nx = 1"));
        events.push_back(ScriptEvent("On Next", "Screen.Next();"));
        CQMResizePropSheet sheet(nullptr, "Screen Properties", 640, 480);
        sheet.CreateSheetButtons();
        CNoFrameServices noFrame;
        // The page is a child window of the book control, which deletes it, so it is not freed
        // here.
        auto* page = new CScriptMultiTabsPage(sheet.GetBookCtrl(), *m_doc, noFrame, noFrame, events);
        sheet.GetBookCtrl()->AddPage(page, CScriptMultiTabsPage::kCaption);
        // The layout is done after the page is added, so that the sheet is sized with the page in
        // it.
        sheet.LayoutDialog();
        sheet.InitPlacement();
        // Sweeps the page and not the sheet around it, while Esc still goes to the sheet.
        SweepModal(sheet, "actions_page", [&] { EXPECT_TRUE(m_Sweep.Sweep(page, "actions_page")); });
    }

    // The wizard on its first page, then with an action of several arguments on its second.
    void SweepActionWizard()
    {
        CActionWizardSheet sheet(nullptr, m_Setup);
        SweepModal(sheet, "action_wizard", [&] {
            EXPECT_TRUE(m_Sweep.Sweep(sheet.GetSelectPage(), "action_wizard_0"));
            CActWizSelectActionPage* select = sheet.GetSelectPage();
            // Keys pressed during the first sweep may have moved the wizard on, so it is brought
            // back before an action is chosen.
            if (sheet.GetWizard().GetPage() != 0)
                sheet.PressWizardButton(wxID_BACKWARD);
            // Setting the selection from code sends no event, so FillActions and OnSelchangeAction
            // are called by hand. The list has to be filled before "String.Mid" can be found in
            // it. A failed ASSERT leaves just this lambda, and SweepModal still ends the sheet
            // with Esc.
            ASSERT_TRUE(select->GetCategoryCombo()->SetStringSelection("String"));
            select->FillActions();
            ASSERT_TRUE(select->GetActionList()->SetStringSelection("String.Mid"));
            select->OnSelchangeAction();
            sheet.PressWizardButton(wxID_FORWARD);
            // Checks that the wizard did move on, otherwise the first page would be swept again
            // under the second page's name.
            ASSERT_EQ(sheet.GetWizard().GetPage(), 1);
            EXPECT_TRUE(m_Sweep.Sweep(sheet.GetBookCtrl()->GetCurrentPage(), "action_wizard_1"));
        });
    }

    void SweepEditAction()
    {
        CVYXAction call;
        call.m_strName = "String.Mid";
        // Three arguments and one return variable, given as the text a script would hold.
        call.m_aArguments = {"strText", "3", "2"};
        call.m_aReturnVariables = {"part"};
        // The template is looked up by the same name as the call, so the sheet gets the
        // description that belongs to these arguments.
        CEditActionSheet sheet(nullptr, call,
                               m_doc->Environment().ActionTemplates().FindByName("String.Mid"),
                               m_Setup);
        SweepModal(sheet, "edit_action");
    }

    void SweepEditorSettings()
    {
        // The last argument turns a key code into text. Here it gives the plain number, so code 65
        // reads "65".
        CEditorSettingsDlg dialog(nullptr, "Editor Settings", CCodePreferences(), CQMCodeEditorWnd::SharedKeyMap(),
                                  [](uint32_t code) { return std::to_string(code); });
        SweepModal(dialog, "editor_settings");
    }

    // Runs three dialogs one after another, each ended before the next is built. The rename dialog
    // opens on "Setup", which is also in the taken list.
    void SweepScriptDialogs()
    {
        const std::vector<std::string> taken = {"Client Script", "Setup", "Server Script"};
        CNewScriptDlg add(nullptr, taken, "Script 01");
        SweepModal(add, "new_script");
        CRenameScriptDlg rename(nullptr, taken, "Setup");
        SweepModal(rename, "rename_script");
        COrganizeScriptsModel::ScriptList scripts;
        for (const char* name : {"Server Script", "Alpha", "Beta"})
            scripts.push_back(ScriptEvent(name, ""));
        // Two rows are expected, as Server Script is not listed, and the last of them is selected.
        // The list must outlive the dialog, which reorders it in place.
        COrganizeScriptsDlg organize(nullptr, scripts, "Beta");
        SweepModal(organize, "organize_scripts");
    }

    void SweepRegistryImport()
    {
        CMemoryRegistryStore store;
        // One value is enough to give the tree a branch. The length 5 counts the terminating zero.
        ASSERT_TRUE(store.RegSetValue(HKEY_CURRENT_USER, "Software\\Acme", "Path", REG_SZ, std::string("C:\\t\0", 5)));
        CRegistryImportDlg dialog(nullptr, store);
        SweepModal(dialog, "registry_import");
        // The dialog is a local object, so its tree can still be read after the modal loop. A
        // count above zero shows that the sweep had items to work on.
        EXPECT_GT(dialog.GetTree()->GetCount(), 0u);
    }

    SActionPageSetup m_Setup;
    std::string m_strLastChoice;
    UiTest::CPlacedWindowSweeps m_Sweep{kFloors};
    CHelpTopicBinding::Handler m_Help;
    // Optional because the scope can begin only once SetUp has filled m_Help, and has to end early
    // in TearDown.
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
};

// Two shards, which CI runs side by side.
constexpr int kShards = 2;

TEST_P(ScriptingWindowSweep, EveryWindowTakesMenusKeysAndTextAndEscEndsIt)
{
    // Each entry is a name and a function. Nothing is built until the shard runs its entry, so a
    // window belonging to the other shard costs nothing here.
    const UiTest::SweepSteps cases = {
        {"actions_page", [this] { SweepActionsPage(); }},
        {"action_wizard", [this] { SweepActionWizard(); }},
        {"edit_action", [this] { SweepEditAction(); }},
        {"editor_settings", [this] { SweepEditorSettings(); }},
        {"script_dialogs", [this] { SweepScriptDialogs(); }},
        {"registry_import", [this] { SweepRegistryImport(); }},
    };
    UiTest::RunShard(cases, GetParam(), kShards);
    // Each entry sweeps at least one window, so a count of zero means that this shard ran none of
    // them.
    EXPECT_GT(m_Sweep.Counts().windows, 0);
}

// The values have to run from 0 to kShards - 1. Raising kShards without adding a value here would
// leave the cases of the new shard unrun.
INSTANTIATE_TEST_SUITE_P(Shards, ScriptingWindowSweep, testing::Values(0, 1));

} // namespace

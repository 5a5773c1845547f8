// Pastes arbitrary clipboard text into a screens pane, as Edit > Paste does: text that does not
// parse or read is skipped element by element, never a crash. After a paste every screen name and
// every list name of the project is unique (without regard to case), a copy of what was pasted
// pastes again, and Undo brings back the pane as it was. The same text is then pasted into a
// Custom screen's layout editor: every control keeps a distinct ID and a layout record, and what
// was pasted cuts and pastes again whole. Pasted on each item-list page (Buttons, Check Boxes,
// Combo Boxes, Edit Fields, Radio Buttons) it gives rows that match the screen's numbers in use,
// no number twice and none beyond the kind's limit; Undo empties it again.
#include "designer/item_list_model.h"
#include "designer/screen_editor_model.h"
#include "designer/screen_panel_model.h"
#include "platform/ansi_text.h"
#include "foundation/archive.h"
#include "foundation/clipboard.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/screen_list_data.h"
#include "screens/screen_element_list.h"
#include "screens/screen_loader.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_screen_base.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_screen_custom.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

CDesignDoc& Document()
{
    static CDesignDoc* doc = [] {
        CFuzzScratch::Get().InstallAppContext();
        RegisterScreenModelKinds();
        return new CTestDesignDoc; // lives as long as the process, like the program's document
    }();
    return *doc;
}

// One client list "Client Screens" with the screen "Welcome"; one empty server list.
void LayOut(CDesignDoc& doc)
{
    doc.ClientData().m_aScreenLists.clear();
    doc.ServerData().m_aScreenLists.clear();
    auto client = std::make_unique<CScreenListData>();
    client->m_strName = "Client Screens";
    auto welcome = CScreenLoader::CreateScreen(kScreenStaticText);
    welcome->m_strName = "Welcome";
    client->m_aScreens.push_back(std::move(welcome));
    doc.ClientData().m_aScreenLists.push_back(std::move(client));
    auto server = std::make_unique<CScreenListData>();
    server->m_strName = "Server Screens";
    doc.ServerData().m_aScreenLists.push_back(std::move(server));
}

void ExpectUnique(const std::vector<std::string>& names, const char* what)
{
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            if (AnsiEqualNoCase(names[i], names[j]))
                CFuzzScratch::Get().Fail(std::string("two ") + what + " are named \"" + names[i] + "\"");
}

std::string Snapshot(CScreenPanelModel& model)
{
    std::string bytes;
    {
        CArchive ar(bytes);
        model.Serialize(ar);
    }
    return bytes;
}

// Every control of the screen has an ID no other has, and each one the editor added a record.
void ExpectDistinctControls(CVYXScreenCustom& screen, const std::vector<CVYXCtrlBase*>& added)
{
    const auto& controls = screen.GetControls();
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            if (controls[i]->GetID() == controls[j]->GetID())
                CFuzzScratch::Get().Fail("two pasted controls have the ID " + std::to_string(controls[i]->GetID()));
    for (const CVYXCtrlBase* control : added)
        if (!screen.FindLayoutRecord(control->GetID()))
            CFuzzScratch::Get().Fail("a pasted control has no layout record");
}

void PasteIntoCustomScreen(CDesignDoc& doc, const std::string& text, bool bAtPoint)
{
    auto screen = CScreenLoader::CreateScreen(kScreenCustom);
    auto* custom = static_cast<CVYXScreenCustom*>(screen.get());
    custom->SynchronizeLanguages(&doc.Languages().List());
    CScreenEditorModel editor(&doc, custom, 497, 362);
    editor.OnRightDown({40, 60});
    CopyTextToClipboard(text, true);
    const size_t before = custom->GetControls().size();
    if (!editor.Paste(bAtPoint))
        return;
    const size_t pasted = custom->GetControls().size() - before;
    std::vector<CVYXCtrlBase*> added;
    for (size_t i = before; i < custom->GetControls().size(); ++i) {
        custom->GetControls()[i]->SetSelected(true);
        added.push_back(custom->GetControls()[i].get());
    }
    ExpectDistinctControls(*custom, added);
    if (!editor.CutSelected() || custom->GetControls().size() != before)
        CFuzzScratch::Get().Fail("the pasted controls do not cut");
    editor.Paste(false);
    if (custom->GetControls().size() != before + pasted)
        CFuzzScratch::Get().Fail("a cut of pasted controls does not paste again whole");
}

void PasteItems(CDesignDoc& doc, int32_t type, const std::string& text)
{
    std::unique_ptr<CVYXScreenBase> screen = CScreenLoader::CreateScreen(type);
    const CItemListKind* kind = CItemListKind::ForType(type);
    if (!screen || !kind)
        return;
    CItemListModel page(doc, screen.get(), *kind);
    page.Start();
    CopyTextToClipboard(text, true);
    const size_t pasted = page.Paste(0).size();
    const std::vector<int32_t> inUse = kind->Elements(*screen)->InUse();
    if (page.GetCount() != pasted || inUse.size() != pasted ||
        pasted > static_cast<size_t>(kind->Info().m_nLimit))
        CFuzzScratch::Get().Fail("pasted items and the screen's numbers in use differ");
    for (size_t i = 0; i < inUse.size(); ++i) {
        if (!CScreenElementList::IsElement(inUse[i], kind->Info().m_nLimit))
            CFuzzScratch::Get().Fail("a pasted item has no number of its kind");
        for (size_t j = i + 1; j < inUse.size(); ++j)
            if (inUse[i] == inUse[j])
                CFuzzScratch::Get().Fail("two pasted items have one number");
    }
    if (pasted > 0 && (!page.UndoStep() || page.GetCount() != 0 || !kind->Elements(*screen)->InUse().empty()))
        CFuzzScratch::Get().Fail("Undo does not take the pasted items back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDesignDoc& doc = Document();
    for (int32_t type : {kScreenButtons, kScreenCheckBoxes, kScreenComboBoxes, kScreenEditFields, kScreenRadioButtons})
        PasteItems(doc, type, std::string(reinterpret_cast<const char*>(data), size));
    LayOut(doc);
    CScreenPanelModel model(&doc, CScreenPanelModel::kClientPane);
    model.Reload();
    const std::string before = Snapshot(model);
    // Before the one screen, so both insertion points are in use.
    auto& list = *doc.ClientData().m_aScreenLists.front();
    model.SetSelection({{&list, list.m_aScreens.front().get()}}, {&list, list.m_aScreens.front().get()});
    const std::string text(reinterpret_cast<const char*>(data), size);
    PasteIntoCustomScreen(doc, text, size % 2 == 0);
    CopyTextToClipboard(text, true);
    model.Paste();
    if (!model.CanUndo())
        return 0;
    std::vector<std::string> names;
    doc.ScreenLists().GetScreenNames(names, nullptr);
    ExpectUnique(names, "screens");
    names.clear();
    doc.ScreenLists().GetScreenListNames(names);
    ExpectUnique(names, "screen lists");
    // What was pasted copies and pastes again.
    if (!model.Copy())
        CFuzzScratch::Get().Fail("the pasted items do not copy");
    if (!model.CanPaste())
        CFuzzScratch::Get().Fail("a copy of pasted items is not offered for pasting");
    model.Paste();
    model.UndoChange();
    model.UndoChange();
    if (Snapshot(model) != before)
        CFuzzScratch::Get().Fail("Undo does not bring back the pane as it was");
    return 0;
}

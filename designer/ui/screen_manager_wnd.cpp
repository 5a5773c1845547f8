/*
 * Puts a screen list model on show as a tree with a row of buttons, and carries a person's clicks,
 * label edits and commands back to that model. The constructor ties the two together: the model
 * reaches the window through hooks, and the tree's events and the buttons reach the model through
 * the window. Dialogs, preview and language files go through a table of services that can be
 * replaced while the program runs. Live panes register themselves in a shared list, which the
 * frame's commands search at the moment they run for the pane holding the focus. Selection events
 * are ignored while the pane changes the tree itself, and commands are refused while a document
 * job or a build runs.
 */
#include "designer/ui/screen_manager_wnd.h"

#include "designer/ui/screen_preview_pane_hooks.h"
#include "designer/ui/screen_preview_wnd.h"
#include "designer/ui/screen_props_launcher.h"

#include "designer/screen_attributes_exchange.h"
#include "designer/screen_gallery.h"
#include "designer/screen_language_exporter.h"
#include "designer/screen_language_importer.h"
#include "designer/ui/add_to_gallery_dlg.h"
#include "designer/ui/screen_gallery_dlg.h"
#include "designer/ui/screen_list_tree.h"
#include "foundation/ui/deferred_write_wait.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/disabled_bitmap.h"
#include "foundation/ui/frame_services.h"
#include "project/design_doc.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/main_frame_pane_factory.h"

#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>
#include <filesystem>
#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

using namespace MainFrameCommand;

namespace {

// The commands the focused pane runs for the frame.
constexpr int kFrameCommands[] = {kScreensAdd,         kScreensRemove,         kScreensProperties,
                                  kScreensRename,      kScreensAddToGallery,   kScreensDeselectAll,
                                  kListMoveUp,      kListMoveDown,       kScreensImportLanguage};

// One row of the button table; the tip serves both as tooltip and as the button's accessible name.
struct SButton {
    int m_nId;
    wxArtID m_Art;
    const char* m_pszTip;
};

// The order here is the order from left to right. UpdateButtons looks up each of these ids and
// uses the result without a null test, so a row can't be dropped without changing that method too.
const SButton kButtons[] = {
    {CScreenManagerWnd::kAddListButton, wxART_NEW_DIR, "Add screen list"},
    {CScreenManagerWnd::kAddButton, wxART_NEW, "Add screen from Screen Gallery"},
    {CScreenManagerWnd::kRemoveButton, wxART_DELETE, "Remove selected item(s)"},
    {CScreenManagerWnd::kPropertiesButton, wxART_EDIT, "Edit selected screen"},
    {CScreenManagerWnd::kMoveUpButton, wxART_GO_UP, "Move selected item up"},
    {CScreenManagerWnd::kMoveDownButton, wxART_GO_DOWN, "Move selected item down"},
    {CScreenManagerWnd::kAdvancedButton, wxART_HELP_SETTINGS, "Advanced options"},
};

// On cancel it returns false and leaves path as it was.
bool ChooseExportFile(wxWindow* parent, const std::string& title, const std::string& folder,
                      const std::string& proposal, std::string& path)
{
    wxFileDialog dialog(parent, AnsiToWx(title), PathToWx(folder), AnsiToWx(proposal),
                        "XML files (*.xml)|*.xml|All files (*.*)|*.*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = WxToPath(dialog.GetPath());
    // A name typed without an extension gets one: "texts" becomes "texts.xml", while "texts.txt"
    // stays as typed, and so does "texts.v2", whose ".v2" counts as an extension.
    if (std::filesystem::path(path).extension().empty())
        path += ".xml";
    return true;
}

bool ChooseImportFile(wxWindow* parent, std::string& path)
{
    wxFileDialog dialog(parent, "Open", "", "*.xml", "XML files (*.xml)|*.xml|All files (*.*)|*.*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = WxToPath(dialog.GetPath());
    return true;
}

// Lets several files be picked at once; files is replaced only after OK.
bool ChooseFromGallery(wxWindow* parent, IScreenDocument* document, std::vector<std::string>& files)
{
    CScreenGalleryDlg dialog(parent, document);
    dialog.SetSeveralAllowed(true);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    files = dialog.GetResult();
    return true;
}

// The dialog opens with the screen's name and a proposed description made from it, "Main" giving
// "Main screen."; what is written to the gallery is what the dialog holds after OK.
void AddToGallery(wxWindow* parent, CVYXScreenBase& screen)
{
    CAddToGalleryDlg dialog(parent, screen.GetDocument(), screen.m_strName, screen.m_strName + " screen.");
    if (dialog.ShowModal() == wxID_OK)
        CScreenGallery::Add(screen, dialog.GetScreenName(), dialog.GetDescription());
}

// The sheet, the preview pane, the gallery and the language files of this library.
CScreenManagerWnd::SServices DefaultServices()
{
    CScreenManagerWnd::SServices services;
    // The launcher lives just for this call, so the sheet has to be finished when Run returns; any
    // result but OK counts as false.
    services.m_RunProperties = [](wxWindow* parent, IFrameHelp& help, IFrameCommands& commands, CDesignDoc& doc,
                                  CVYXScreenBase& screen, const std::vector<std::string>& names) {
        CScreenPropsLauncher launcher(doc, help, commands);
        launcher.m_aScreenNames = names;
        return launcher.Run(&screen, parent) == CScreenPropsLauncher::kResultOK;
    };
    // The cast gives null both when the frame has no such pane and when the window is of another
    // type, and then nothing is shown.
    services.m_ShowInPreview = [](IFramePaneAccess& panes, CVYXScreenBase* screen) {
        if (auto* pane = dynamic_cast<CScreenPreviewWnd*>(panes.GetPaneWindow(MainFramePane::kScreenPreview)))
            pane->PostShowScreen(screen);
    };
    services.m_ClearPreviewCache = &ClearScreenPreviewPaneCache;
    services.m_ChooseGalleryFiles = &ChooseFromGallery;
    services.m_AddToGallery = &AddToGallery;
    services.m_ChooseExportFile = &ChooseExportFile;
    services.m_ChooseImportFile = &ChooseImportFile;
    return services;
}

// Borrowed, not owned: whoever installs services keeps them alive until others, or null, are
// installed.
const CScreenManagerWnd::SServices* g_pPaneServices = nullptr;

// Asked anew at each use rather than stored in a pane, so installing other services also reaches
// panes that already exist. The defaults are built once, on the first call.
const CScreenManagerWnd::SServices& Services()
{
    static const CScreenManagerWnd::SServices defaults = DefaultServices();
    return g_pPaneServices ? *g_pPaneServices : defaults;
}

// The live panes in the order they were made. The constructor adds a pane and the destructor
// removes it, so the pointers stay valid between calls; code that walks the list must not create
// or destroy panes on the way.
std::vector<CScreenManagerWnd*>& Panes()
{
    static std::vector<CScreenManagerWnd*> panes;
    return panes;
}

// Gives 0 for the two buttons that have no command here, Add screen list and Advanced; the click
// handler deals with those before it asks.
int CommandOfButton(int button)
{
    switch (button) {
    case CScreenManagerWnd::kAddButton: return kScreensAdd;
    case CScreenManagerWnd::kRemoveButton: return kScreensRemove;
    case CScreenManagerWnd::kPropertiesButton: return kScreensProperties;
    case CScreenManagerWnd::kMoveUpButton: return kListMoveUp;
    case CScreenManagerWnd::kMoveDownButton: return kListMoveDown;
    default: return 0;
    }
}

} // namespace

const CScreenManagerWnd::SServices* CScreenManagerWnd::InstalledServices() { return g_pPaneServices; }

void CScreenManagerWnd::InstallServices(const SServices* services) { g_pPaneServices = services; }

const CScreenManagerWnd::SServices& CScreenManagerWnd::GetServices()
{
    return Services();
}

// The server flag picks the window's id and name as well as the model's lists. The tree and the
// buttons must both exist before the first RebuildTree, which uses them without a test.
CScreenManagerWnd::CScreenManagerWnd(wxWindow* parent, CDesignDoc* doc, int serverFlag, IFrameServices& frame)
    : wxPanel(parent, serverFlag == CScreenPanelModel::kServerPane ? 2233 : 2232, wxDefaultPosition,
              wxDefaultSize, wxTAB_TRAVERSAL,
              serverFlag == CScreenPanelModel::kServerPane ? "ScreensPanelServer" : "ScreensPanelClient"),
      m_Model(doc, serverFlag), m_RefreshTimer(this, kRefreshTimerId), m_Frame(frame)
{
    // The hooks capture this and use m_pTree, which is still null here, so the model must not call
    // them before the tree is made below.
    CScreenPanelModel::SHooks hooks;
    hooks.m_Rebuild = [this] { RebuildTree(); };
    hooks.m_ShowRestored = [this](const std::vector<SReplacedScreen>* replaced) {
        // Restoring re-selects rows, and the events from that must not be taken for a person's
        // choice and written back into the model.
        m_bNotify = false;
        m_pTree->ShowRestored(replaced);
        m_bNotify = true;
        UpdateButtons();
    };
    hooks.m_ShowInPreview = [this](CVYXScreenBase* screen) {
        if (Services().m_ShowInPreview)
            Services().m_ShowInPreview(m_Frame, screen);
    };
    hooks.m_ClearPreviewCache = [this] {
        if (Services().m_ClearPreviewCache)
            Services().m_ClearPreviewCache(m_Frame);
    };
    // Starting a running wxTimer restarts it, so requests close together end in one refresh: asked
    // for at 0 and again at 300 ms, it fires once, at 800 ms.
    hooks.m_StartRefreshTimer = [this] { m_RefreshTimer.StartOnce(kRefreshMilliseconds); };
    hooks.m_FocusTree = [this] { m_pTree->SetFocus(); };
    hooks.m_EditLabel = [this](const CScreenPanelItem& item) { EditLabel(item); };
    hooks.m_RunProperties = [this](CVYXScreenBase& screen, const std::vector<std::string>& names) {
        CDesignDoc* doc = m_Model.GetDocument();
        return doc && Services().m_RunProperties && Services().m_RunProperties(this, m_Frame, m_Frame, *doc, screen, names);
    };
    // Whether this hook and the two after it exist is settled here, once, while the function they
    // call is looked up at each call. Services installed during the pane's life must therefore
    // supply the same members.
    if (Services().m_AddToGallery) {
        hooks.m_AddToGallery = [this](CVYXScreenBase& screen) { Services().m_AddToGallery(this, screen); };
    }
    if (Services().m_ChooseExportFile) {
        hooks.m_ExportLanguage = [this](CVYXScreenBase& screen, size_t index) { ExportLanguage(screen, index); };
    }
    if (Services().m_ChooseImportFile)
        hooks.m_ImportLanguage = [this](CVYXScreenBase& screen) { return ImportLanguage(screen); };
    m_Model.SetHooks(std::move(hooks));

    CScreenListTree::SCommands commands;
    commands.m_CanRun = [this](int command) { return CanRunCommand(command); };
    commands.m_Run = [this](int command) { RunCommand(command); };
    commands.m_ExportLanguage = [this](size_t index) {
        // This path does not pass through CanRunCommand, so it has to ask for a running job
        // itself.
        if (!IsDocumentBusy())
            m_Model.ExportLanguage(index);
    };
    // The tree keeps a reference to m_Model and reads its rows from there; it gets no copy.
    m_pTree = new CScreenListTree(this, m_Model, std::move(commands), m_Frame, m_Frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    CreateButtons();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxBitmapButton* button : m_aButtons) {
        // The stretching space before this button pushes it to the right edge, apart from the
        // others.
        if (button->GetId() == kAdvancedButton)
            buttons->AddStretchSpacer();
        buttons->Add(button, 0, wxRIGHT, 2);
    }
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 2);
    sizer->Add(m_pTree, 1, wxEXPAND);
    SetSizer(sizer);

    m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &CScreenManagerWnd::OnSelectionChanged, this);
    m_pTree->Bind(wxEVT_TREE_END_LABEL_EDIT, &CScreenManagerWnd::OnEndLabelEdit, this);
    // Editing is refused during a job and for the hidden root, for which ItemOf gives an invalid
    // item. EditLabel meets the same veto when the pane itself opens the editor.
    m_pTree->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& event) {
        if (IsDocumentBusy() || !m_pTree->ItemOf(event.GetItem()).IsValid())
            event.Veto();
    });
    m_pTree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) { RunCommand(kScreensProperties); });
    // One handler serves both events and tells opening from closing by the event's type; the model
    // keeps the open state so that a later Fill can show it again.
    for (const auto type : {wxEVT_TREE_ITEM_EXPANDED, wxEVT_TREE_ITEM_COLLAPSED}) {
        m_pTree->Bind(type, [this](wxTreeEvent& event) {
            m_Model.SetExpanded(m_pTree->ItemOf(event.GetItem()), event.GetEventType() == wxEVT_TREE_ITEM_EXPANDED);
        });
    }
    Bind(wxEVT_TIMER, &CScreenManagerWnd::OnRefreshTimer, this, kRefreshTimerId);
    Panes().push_back(this);
    InstallFrameCommands();
    RebuildTree();
}

CScreenManagerWnd::~CScreenManagerWnd()
{
    // Stopped first, so that no tick arrives while the pane is being taken apart.
    m_RefreshTimer.Stop();
    // Must come before the test below, which asks whether any other pane is left.
    std::erase(Panes(), this);
    // The last pane takes its commands back from the frame it gave them to, while that frame's
    // services still speak for it (a frame going drops them before its panes).
    if (m_pCommandFrame && Panes().empty() && m_Frame.GetFrameWindow() == m_pCommandFrame) {
        // Empty functions replace the handlers installed by InstallFrameCommands.
        for (int id : kFrameCommands)
            m_Frame.InstallCommand(id, {}, {});
    }
}

// Falls back to the panel itself as long as the tree has not been made.
void CScreenManagerWnd::SetFocus()
{
    if (m_pTree)
        m_pTree->SetFocus();
    else
        wxPanel::SetFocus();
}

void CScreenManagerWnd::RegisterPanes()
{
    using SContext = CMainFramePaneFactory::SContext;
    CMainFramePaneFactory::Register(MainFramePane::kClientScreens, [](wxWindow* parent, const SContext& context) -> wxWindow* {
        return new CScreenManagerWnd(parent, &context.m_Doc, CScreenPanelModel::kClientPane, context.m_Frame);
    });
    CMainFramePaneFactory::Register(MainFramePane::kServerScreens, [](wxWindow* parent, const SContext& context) -> wxWindow* {
        return new CScreenManagerWnd(parent, &context.m_Doc, CScreenPanelModel::kServerPane, context.m_Frame);
    });
}

const std::vector<CScreenManagerWnd*>& CScreenManagerWnd::GetPanes()
{
    return Panes();
}

void CScreenManagerWnd::TakeDeferredUndoBases()
{
    // Runs on the calling thread, one pane after the other.
    for (CScreenManagerWnd* pane : Panes())
        pane->m_Model.TakeDeferredCheckpoint();
}

void CScreenManagerWnd::StartDeferredUndoBases()
{
    // As the document's own base: while a job's worker or a build works on the document, a worker
    // must not read it, and the bases are written when first needed.
    for (CScreenManagerWnd* pane : Panes()) {
        // All panes are asked before any work is queued, so one busy pane holds back the bases of
        // all of them.
        if (pane->IsDocumentBusy())
            return;
    }
    for (CScreenManagerWnd* pane : Panes())
        CDeferredWriteWait::WriteSoon(pane->m_Model);
}

void CScreenManagerWnd::RestartUndoOfPanes()
{
    for (CScreenManagerWnd* pane : Panes()) {
        pane->m_Model.RestartUndo();
        pane->UpdateButtons();
    }
}

// Climbs from the focused window through its parents, so focus in the tree, on a button or in the
// label's edit box inside the tree leads to the same pane. Null when the focus is elsewhere or
// nowhere.
CScreenManagerWnd* CScreenManagerWnd::FindFocused()
{
    for (wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent()) {
        for (CScreenManagerWnd* pane : Panes()) {
            if (pane == window)
                return pane;
        }
    }
    return nullptr;
}

// With several panes of the same flag, the one made first is returned.
CScreenManagerWnd* CScreenManagerWnd::FindPane(int serverFlag)
{
    for (CScreenManagerWnd* pane : Panes()) {
        if (pane->m_Model.GetServerFlag() == serverFlag)
            return pane;
    }
    return nullptr;
}

void CScreenManagerWnd::InstallFrameCommands()
{
    // Only the frame the pane sits in runs its commands.
    if (!m_Frame.GetFrameWindow() || m_Frame.GetFrameWindow() != wxGetTopLevelParent(this))
        return;
    // Remembered so that the destructor can tell whether this pane gave its commands to a frame,
    // and to which one.
    m_pCommandFrame = m_Frame.GetFrameWindow();
    for (int id : kFrameCommands) {
        // The handlers capture the command id and no pane. A second pane installs equivalent ones,
        // and they go on working when one pane goes and another stays. With no pane focused the
        // command does nothing and counts as not available.
        m_Frame.InstallCommand(
            id,
            [id] {
                if (CScreenManagerWnd* pane = FindFocused())
                    pane->RunCommand(id);
            },
            [id] {
                CScreenManagerWnd* pane = FindFocused();
                return pane && pane->CanRunCommand(id);
            });
    }
}

void CScreenManagerWnd::CreateButtons()
{
    for (const SButton& kind : kButtons) {
        const wxBitmap picture = wxArtProvider::GetBitmap(kind.m_Art, wxART_BUTTON, wxSize(16, 16));
        auto* button = new wxBitmapButton(this, kind.m_nId, picture, wxDefaultPosition, wxSize(26, 26));
        // The grey picture is made from the same bitmap, so both states match in size.
        button->SetBitmapDisabled(MakeDisabledBitmap(picture));
        button->SetToolTip(kind.m_pszTip);
        // A screen reader's label: the buttons show pictures only.
        button->SetName(kind.m_pszTip);
        // The two ids without a command are handled first; the rest go through RunCommand, which
        // checks again whether the command may run now.
        button->Bind(wxEVT_BUTTON, [this, id = kind.m_nId](wxCommandEvent&) {
            if (id == kAddListButton)
                m_Model.AddList();
            else if (id == kAdvancedButton)
                ShowAdvancedMenu();
            else
                RunCommand(CommandOfButton(id));
            UpdateButtons();
            // The keyboard goes on in the tree.
            m_pTree->SetFocus();
        });
        m_aButtons.push_back(button);
    }
}

// Null for an id that has no row in kButtons.
wxBitmapButton* CScreenManagerWnd::GetButton(int id) const
{
    auto found = std::find_if(m_aButtons.begin(), m_aButtons.end(), [id](wxBitmapButton* b) { return b->GetId() == id; });
    return found == m_aButtons.end() ? nullptr : *found;
}

// Has to be called after whatever changes the selection, the lists or the model's undo state,
// since the buttons do not follow the model by themselves. With two screens selected, Remove stays
// on while Add, Properties and Advanced go off; with nothing selected, Add is on as soon as one
// list exists.
void CScreenManagerWnd::UpdateButtons()
{
    const std::vector<CScreenPanelItem>& selection = m_Model.GetSelection();
    const bool several = selection.size() >= 2;
    const bool one = selection.size() == 1;
    // The job test is applied here for all buttons, so a running job greys the whole row whatever
    // the selection is.
    auto enable = [this](int id, bool on) { GetButton(id)->Enable(on && !IsDocumentBusy()); };
    auto* collection = m_Model.GetCollection();
    enable(kAddListButton, collection != nullptr);
    enable(kAddButton, !several && collection && !collection->empty());
    enable(kRemoveButton, !selection.empty());
    enable(kPropertiesButton, one);
    enable(kMoveUpButton, m_Model.CanMove(true));
    enable(kMoveDownButton, m_Model.CanMove(false));
    // front() is reached only when exactly one item is selected; the order of the two tests
    // matters.
    enable(kAdvancedButton, one && selection.front().IsScreen());
}

// Fill deletes and selects rows, so selection events are switched off around it, and the buttons
// are brought up to date once at the end.
void CScreenManagerWnd::RebuildTree()
{
    m_bNotify = false;
    m_pTree->Fill();
    m_bNotify = true;
    UpdateButtons();
}

// Read from the frame at each call: a document job and a build both count.
bool CScreenManagerWnd::IsDocumentBusy() const
{
    return m_Frame.IsDocumentJobRunning() || m_Frame.IsBuildRunning();
}

void CScreenManagerWnd::Reload()
{
    // The reload replaces what a pending refresh was meant for, so the timer is stopped first.
    m_RefreshTimer.Stop();
    m_Model.Reload();
}

void CScreenManagerWnd::SelectFirstScreen()
{
    m_Model.SelectFirstScreen();
}

void CScreenManagerWnd::SelectScreen()
{
    m_Model.SelectScreen();
}

void CScreenManagerWnd::Detach()
{
    // The order matters: no tick may reach the model once it has let go, and the rows go with
    // notifications off, so that events from their deletion do not set a selection in the emptied
    // model.
    m_RefreshTimer.Stop();
    m_Model.Detach();
    m_bNotify = false;
    m_pTree->DeleteAllItems();
    m_bNotify = true;
    UpdateButtons();
}

bool CScreenManagerWnd::CanRunCommand(int command) const
{
    // While a label is being edited all commands are refused, so a shortcut such as Remove can't
    // take away the item under the edit box.
    if (IsDocumentBusy() || m_pTree->GetEditControl())
        return false;
    return m_Model.CanRun(command);
}

void CScreenManagerWnd::RunCommand(int command)
{
    // Checked again here because callers such as a double click on a row or a button do not ask
    // first.
    if (!CanRunCommand(command))
        return;
    // Add needs files chosen in a dialog, which the model can't open; the other commands go to it
    // directly.
    if (command == kScreensAdd)
        OnAdd();
    else
        m_Model.Run(command);
    UpdateButtons();
}

void CScreenManagerWnd::AddScreens(const std::vector<std::string>& files)
{
    wxBusyCursor wait;
    m_Model.Add(files);
    UpdateButtons();
}

void CScreenManagerWnd::OnAdd()
{
    std::vector<std::string> files;
    // An OK with nothing chosen is treated like a cancel.
    if (ChooseGalleryFiles(files) && !files.empty())
        AddScreens(files);
}

bool CScreenManagerWnd::ChooseGalleryFiles(std::vector<std::string>& files)
{
    return Services().m_ChooseGalleryFiles && Services().m_ChooseGalleryFiles(this, m_Model.GetDocument(), files);
}

void CScreenManagerWnd::ExportLanguage(CVYXScreenBase& screen, size_t tableIndex)
{
    // The index comes from a menu item and is checked against the screen's present tables: with
    // two tables, 0 and 1 pass and 2 does nothing.
    if (tableIndex >= screen.GetLanguageFiles().size())
        return;
    const CVYXLanguageFile& table = *screen.GetLanguageFiles()[tableIndex];
    std::string path;
    if (Services().m_ChooseExportFile(this, CScreenLanguageExporter::GetDialogTitle(table),
                                      CScreenLanguageExporter::GetStartFolder(screen),
                                      CScreenLanguageExporter::ProposeFileName(screen, table), path))
        CScreenLanguageExporter::Export(screen, tableIndex, path);
}

// False both when the dialog is cancelled and when the import itself fails.
bool CScreenManagerWnd::ImportLanguage(CVYXScreenBase& screen)
{
    std::string path;
    if (!Services().m_ChooseImportFile(this, path))
        return false;
    // Set after the dialog has closed, so the wait cursor covers the import alone.
    wxBusyCursor wait;
    return CScreenLanguageImporter::Import(screen, path);
}

void CScreenManagerWnd::ShowAdvancedMenu()
{
    // PopupMenu returns once the menu has closed, so the menu can be owned by this scope.
    std::unique_ptr<wxMenu> menu(m_pTree->MakeAdvancedMenu());
    const wxRect button = GetButton(kAdvancedButton)->GetRect();
    // The menu opens over the tree, whose handlers take its commands. The button's place is in the
    // pane's coordinates and goes through screen coordinates into the tree's.
    m_pTree->PopupMenu(menu.get(), m_pTree->ScreenToClient(ClientToScreen(button.GetTopRight())));
}

// Does nothing when the item has no row. The row is scrolled into view and the tree focused before
// the editor opens over it.
void CScreenManagerWnd::EditLabel(const CScreenPanelItem& item, const wxString* typed)
{
    const wxTreeItemId id = m_pTree->IdOf(item);
    if (!id.IsOk())
        return;
    m_pTree->EnsureVisible(id);
    m_pTree->SetFocus();
    m_pTree->EditLabel(id);
    wxTextCtrl* box = m_pTree->GetEditControl();
    // There is no edit box when the begin-edit handler refused, for example during a job.
    if (!box)
        return;
    // A Screen ID takes no more than the Screen Properties box that edits it afterwards.
    if (item.IsScreen())
        box->SetMaxLength(CScreenAttributesExchange::kMaxScreenIDLength);
    if (typed) {
        // ChangeValue, unlike SetValue, sends no text event; the caret goes to the end so that
        // typing continues the refused name.
        box->ChangeValue(*typed);
        box->SetInsertionPointEnd();
    }
}

// The model gets the whole selection and the focused item first, and only then hears which item
// changed, so its reaction works on the new state.
void CScreenManagerWnd::OnSelectionChanged(wxTreeEvent& event)
{
    if (!m_bNotify || IsDocumentBusy())
        return;
    m_Model.SetSelection(m_pTree->GetSelectedItems(), m_pTree->ItemOf(m_pTree->GetFocusedItem()));
    const CScreenPanelItem changed = m_pTree->ItemOf(event.GetItem());
    // The event also comes for an item that was just deselected, for instance by Ctrl+click; the
    // model is then given null instead of that item.
    const bool selected = changed.IsValid() && event.GetItem().IsOk() && m_pTree->IsSelected(event.GetItem());
    m_Model.OnSelectionChanged(selected ? &changed : nullptr);
    UpdateButtons();
}

void CScreenManagerWnd::OnEndLabelEdit(wxTreeEvent& event)
{
    if (event.IsEditCancelled())
        return;
    // The name is taken once the edit box has gone, so that no message opens over it; the label
    // changes only when the name does.
    event.Veto();
    // Item and label are copied into the call because the event no longer exists when it runs.
    CallAfter([this, item = m_pTree->ItemOf(event.GetItem()), label = event.GetLabel()] { FinishRename(item, label); });
}

void CScreenManagerWnd::FinishRename(const CScreenPanelItem& item, const wxString& label)
{
    // The call was deferred, so the item may have gone from the model in the meantime.
    if (!m_Model.Contains(item))
        return;
    // The editor has closed: a refused name comes back into it as it was typed, to be mended.
    std::string text;
    if (!WxToAnsiOrRefuse(label, &text, this)) {
        EditLabel(item, &label);
        return;
    }
    // The edit was vetoed, so an accepted name has to be written into the row here. A refused one
    // leaves the old label standing, and kEditAgain opens the editor again with the typed text.
    switch (m_Model.Rename(item, text)) {
    case CScreenPanelModel::ERename::kAccepted:
        m_pTree->SetItemText(m_pTree->IdOf(item), AnsiToWx(text));
        break;
    case CScreenPanelModel::ERename::kRefused:
        break;
    case CScreenPanelModel::ERename::kEditAgain:
        EditLabel(item, &label);
        break;
    }
    UpdateButtons();
}

// The timer fires once per start, and a tick that falls into a running job or build leaves the
// model untouched.
void CScreenManagerWnd::OnRefreshTimer(wxTimerEvent&)
{
    if (!IsDocumentBusy())
        m_Model.OnRefreshTimer();
}

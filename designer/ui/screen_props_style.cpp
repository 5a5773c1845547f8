/*
 * Edits one style through a property grid and redraws a picture after each edit. Every row has an
 * id, and the tables of CStyleGridItems turn that id into a field of the style; m_aItems keeps the
 * grid's property under the same id. Colour, font and number rows are given the address of their
 * field, while boolean and image rows are written back in OnItemChanged. Style and screen are held
 * by plain pointer, so both must outlive the page. StoreControls brings m_nOverride and m_nBanner
 * up to date from the boxes before the code that enables controls or offers the menu relies on
 * them.
 */
#include "designer/ui/screen_props_style.h"

#include "designer/style_grid_items.h"
#include "designer/style_theme_images.h"
#include "designer/ui/screen_preview_static.h"
#include "designer/ui/style_image_grid_item.h"
#include "designer/ui/theme_name_dlg.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "foundation/path_text.h"
#include "foundation/ui/ansi_wx_text.h"
#include "screens/screen_document.h"
#include "screens/theme_image_files.h"
#include "screens/theme_list.h"
#include "screens/vyx_screen_base.h"
#include "foundation/ui/image_preview_file_dlg.h"
#include "foundation/ui/qm_property_grid_item_color.h"
#include "foundation/ui/qm_property_grid_item_font.h"
#include "foundation/ui/vyx_xtp_property_grid_item_number_spin.h"
#include "foundation/ui/wx_command_id.h"

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kStyleGap = 6;
constexpr int kStyleGridWidth = 330;

constexpr const char* kImageFiles =
    "*.apm; *.bmp; *.emf; *.gif; *.jpg; *.pcd; *.pcx; *.png; *.psd; *.tga; *.tif; *.wmf";
constexpr const char* kImageFilter =
    "All Graphic Files|*.apm;*.bmp;*.emf;*.gif;*.jpg;*.pcd;*.pcx;*.png;*.psd;*.tga;*.tif;*.wmf|"
    "Aldus Placeable Metafile (*.apm)|*.apm|Microsoft Bitmap (*.bmp)|*.bmp|"
    "Windows Enhanced Metafile (*.emf)|*.emf|Graphics Interchange Format (*.gif)|*.gif|"
    "JPG Images (*.jpg;*.jpeg)|*.jpg;*.jpeg|Photo-CD (*.pcd)|*.pcd|ZSoft Paintbrush (*.pcx)|*.pcx|"
    "Portable Network Graphics (*.png)|*.png|Adobe Photoshop (*.psd)|*.psd|Truevision (*.tga)|*.tga|"
    "Aldus Corporation format TIFF (*.tif)|*.tif|Windows Metafile (*.wmf)|*.wmf|All Files (*.*)|*";
constexpr const char* kCopyQuestion =
    "The selected image file is not located in the theme's folder. Would you like to copy it to and "
    "reference it from the theme's folder? Select No to reference it from its current location.";

// The page edits a screen of a project (or a sample screen made for it): its themes are that
// screen's document's.
IScreenDocument* DocumentOf(const CVYXScreenBase* screen)
{
    return screen ? screen->GetDocument() : nullptr;
}

CThemeList* DocumentThemes(IScreenDocument* document)
{
    return document ? document->GetThemeList() : nullptr;
}

CVYXThemeData* ProjectTheme(IScreenDocument* document)
{
    CThemeList* themes = DocumentThemes(document);
    // A theme list is found only through a document, so document cannot be null once themes is
    // set.
    return themes ? themes->FindTheme(document->GetProjectThemeName()) : nullptr;
}

} // namespace

// The style pointer goes straight into the screen's own m_Style, so an edit changes the screen at
// once and the page holds no earlier state to go back to.
CScreenPropsStyle::CScreenPropsStyle(wxWindow* parent, CVYXScreenBase& screen)
    : wxPanel(parent), m_bThemeMode(false), m_pStyle(&screen.m_Style), m_pScreen(&screen)
{
    Build({});
}

// Here the edited style and the sample screen are separate objects: the sample's own style is
// overwritten from the edited one at each redraw. The sample may be null, and the grid then works
// without a picture.
CScreenPropsStyle::CScreenPropsStyle(wxWindow* parent, CStyleData& style, CVYXScreenBase* sample,
                                     const std::string& themeName, const std::string& themeFolder)
    : wxPanel(parent), m_bThemeMode(true), m_strThemeName(themeName), m_strThemeFolder(themeFolder),
      m_pStyle(&style), m_pScreen(sample)
{
    Build("Style Settings for Theme \"" + themeName + "\"");
}

void CScreenPropsStyle::Build(const std::string& caption)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    if (m_bThemeMode) {
        top->Add(new wxStaticText(this, 1522, AnsiToWx(caption)), 0, wxALL, 2 * kStyleGap);
    } else {
        m_pOverride = new wxCheckBox(this, 1012, "&Override project theme");
        m_pOverride->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnOverrideClicked(); });
        top->Add(m_pOverride, 0, wxALL, 2 * kStyleGap);
    }
    m_pGrid = new wxPropertyGrid(this, kGridId, wxDefaultPosition, wxSize(kStyleGridWidth, 300),
                                 wxPG_DEFAULT_STYLE | wxTAB_TRAVERSAL);
    m_pGrid->SetName("Style");
    m_pGrid->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) { OnItemChanged(event.GetProperty()); });
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(m_pGrid, 0, wxEXPAND);
    columns->Add(MakePictureColumn(), 1, wxEXPAND | wxLEFT, 2 * kStyleGap);
    top->Add(columns, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2 * kStyleGap);
    SetSizer(top);

    Bind(wxEVT_CONTEXT_MENU, &CScreenPropsStyle::OnContextMenu, this);
    // PopupMenu is called on this panel, so the menu's command arrives here; both places must use
    // the same converted id.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SaveAsTheme(); }, WxIdOfCommand(kSaveAsThemeCommand));

    // The order matters. UpdateControlState starts by reading the boxes back into the screen, so
    // they must already show the screen's values or the override flag would be overwritten. It
    // also sets the state of each row, so the grid must be filled before it.
    LoadControls();
    BuildGrid();
    UpdateControlState();
}

wxSizer* CScreenPropsStyle::MakePictureColumn()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, 1370, "Preview:"), 0, wxBOTTOM, kStyleGap);
    m_pPicture = new CScreenPreviewStatic(this, 1864, wxSize(300, 230));
    column->Add(m_pPicture, 1, wxEXPAND);
    auto* banner = new wxBoxSizer(wxHORIZONTAL);
    m_pBannerLabel = new wxStaticText(this, 1865, "Preview &banner style:");
    banner->Add(m_pBannerLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * kStyleGap);
    const char* labels[] = {"Top", "Side", "None"};
    for (size_t i = 0; i < m_aBanner.size(); ++i) {
        // Only the first button carries wxRB_GROUP; the next two join its group, so one of the
        // three is chosen at a time. The index is the banner value kept in m_nBanner: 0 is Top, 1
        // is Side and 2 is None.
        m_aBanner[i] = new wxRadioButton(this, static_cast<int>(1888 + i), labels[i], wxDefaultPosition,
                                         wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        m_aBanner[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBannerClicked(); });
        banner->Add(m_aBanner[i], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * kStyleGap);
    }
    column->Add(banner, 0, wxTOP, kStyleGap);
    return column;
}

// ---- the grid ----

void CScreenPropsStyle::BuildGrid()
{
    // Clear deletes the properties, so the pointers kept in m_aItems are dropped with them. This
    // happens again whenever TakeProjectTheme rebuilds the grid.
    m_pGrid->Clear();
    m_aItems.fill(nullptr);
    // A child is appended under the item already stored for its parent, so the table must list
    // each parent before its children.
    for (const SStyleGridRow& row : CStyleGridItems::Rows()) {
        wxPGProperty* item = MakeItem(row.m_nId);
        // The name comes from the id, as in "item25", and not from the caption, so rows with equal
        // captions stay distinct to the grid.
        item->SetName(wxString::Format("item%d", row.m_nId));
        if (row.m_nParent == CStyleGridItems::kGridRoot)
            m_pGrid->Append(item);
        else
            m_pGrid->AppendIn(m_aItems[static_cast<size_t>(row.m_nParent)], item);
        m_aItems[static_cast<size_t>(row.m_nId)] = item;
    }
    for (int id : {CStyleGridItems::kUseCustomColors, CStyleGridItems::kUseCustomFonts, 33, 38, 43})
        m_pGrid->Collapse(m_aItems[static_cast<size_t>(id)]);
    for (int id : CStyleGridItems::kCategories)
        m_pGrid->Expand(m_aItems[static_cast<size_t>(id)]);
}

// The id must be in the table, as the found row is used without a check. The grid owns the
// returned property once it is appended. Values shown are those of the style at this moment, so a
// style replaced as a whole needs a new grid.
wxPGProperty* CScreenPropsStyle::MakeItem(int id)
{
    const SStyleGridRow& row = *CStyleGridItems::Find(id);
    const wxString caption = row.m_pszCaption;
    CStyleData& style = *m_pStyle;
    switch (row.m_eKind) {
    case EStyleGridKind::kCategory:
        return new wxPropertyCategory(caption);
    case EStyleGridKind::kBoolean: {
        auto* item = new wxBoolProperty(caption, wxPG_LABEL, *CStyleGridItems::BooleanField(id, style));
        item->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
        return item;
    }
    case EStyleGridKind::kColor: {
        uint32_t& color = style.m_aColors[static_cast<size_t>(CStyleGridItems::ColorIndexOf(id))];
        auto* item = new CQMPropertyGridItemColor(caption, color);
        // The row keeps working on this element of the style's array, so the style must not move
        // while the grid lives.
        item->BindToColor(&color);
        return item;
    }
    case EStyleGridKind::kFont:
        return new CQMPropertyGridItemFont(caption, &style.m_aFonts[static_cast<size_t>(CStyleGridItems::FontIndexOf(id))]);
    case EStyleGridKind::kImage:
        return new CStyleImageGridItem(caption, AnsiToWx(*CStyleGridItems::ImageField(id, style)),
                                       [this] { return ChooseImageFile(); });
    case EStyleGridKind::kSummary: {
        const auto& record = style.m_aControlAreaOffsets[static_cast<size_t>(CStyleGridItems::OffsetRecordOf(id))];
        auto* item = new wxStringProperty(caption, wxPG_LABEL, CStyleGridItems::FormatSummary(record));
        // A summary is text put together from an offset record. It has no editor because the
        // record is changed through its own number rows, after which RefreshSummary writes the
        // text anew.
        item->ChangeFlag(wxPG_PROP_NOEDITOR, true);
        return item;
    }
    case EStyleGridKind::kNumber: {
        int32_t* field = CStyleGridItems::NumberField(id, style);
        return new CVYXXTPPropertyGridItemNumberSpin(caption, *field, field);
    }
    }
    return nullptr;
}

// Gives -1 for a property that is not among the page's rows; OnItemChanged then does nothing.
int CScreenPropsStyle::IdOf(const wxPGProperty* item) const
{
    for (size_t id = 0; id < m_aItems.size(); ++id)
        if (m_aItems[id] == item)
            return static_cast<int>(id);
    return -1;
}

// The field lookups return null for a row of another kind, so at most the matching branch writes.
// Colour, font and number rows have no write here, since MakeItem gave their items the field's
// address. The picture is redrawn last, when the style holds the new value.
void CScreenPropsStyle::OnItemChanged(wxPGProperty* item)
{
    const int id = IdOf(item);
    if (id < 0)
        return;
    if (bool* flag = CStyleGridItems::BooleanField(id, *m_pStyle))
        *flag = item->GetValue().GetBool();
    if (std::string* image = CStyleGridItems::ImageField(id, *m_pStyle)) {
        std::string text;
        // Text that cannot be converted leaves the style as it was, and the row is set back to the
        // style's text so that both agree again.
        if (WxToAnsiOrRefuse(item->GetValueAsString(), &text, this))
            *image = text;
        else
            m_pGrid->SetPropertyValue(item, AnsiToWx(*image));
    }
    // These two switches decide whether colour and font rows can be edited, so the rows' states
    // are worked out again.
    if (id == CStyleGridItems::kUseCustomColors || id == CStyleGridItems::kUseCustomFonts)
        ApplyCustomStates();
    if (CStyleGridItems::SummaryOf(id) >= 0)
        RefreshSummary(CStyleGridItems::SummaryOf(id));
    RefreshPicture();
}

void CScreenPropsStyle::RefreshSummary(int summaryId)
{
    const auto& record = m_pStyle->m_aControlAreaOffsets[static_cast<size_t>(CStyleGridItems::OffsetRecordOf(summaryId))];
    // Setting a value from code sends no wxEVT_PG_CHANGED, so this does not lead back into
    // OnItemChanged.
    m_pGrid->SetPropertyValue(m_aItems[static_cast<size_t>(summaryId)], wxString(CStyleGridItems::FormatSummary(record)));
    m_pGrid->Refresh();
}

void CScreenPropsStyle::ApplyItemStates()
{
    // Each row gets its own answer from IsEditable. Without wxPG_DONT_RECURSE a parent's state
    // would be passed on to its children as well.
    for (const SStyleGridRow& row : CStyleGridItems::Rows())
        m_pGrid->SetPropertyReadOnly(m_aItems[static_cast<size_t>(row.m_nId)],
                                     !CStyleGridItems::IsEditable(row.m_nId, m_nOverride != 0, *m_pStyle),
                                     wxPG_DONT_RECURSE);
}

void CScreenPropsStyle::ApplyCustomStates()
{
    // Without the override the whole grid is disabled, and the states set by ApplyItemStates stay
    // as they are.
    if (!m_nOverride)
        return;
    for (const SStyleGridRow& row : CStyleGridItems::Rows()) {
        if (row.m_eKind == EStyleGridKind::kColor || row.m_eKind == EStyleGridKind::kFont)
            m_pGrid->SetPropertyReadOnly(m_aItems[static_cast<size_t>(row.m_nId)],
                                         !CStyleGridItems::IsEditable(row.m_nId, true, *m_pStyle), wxPG_DONT_RECURSE);
    }
}

// ---- controls and state ----

void CScreenPropsStyle::LoadControls()
{
    // Theme mode counts as overridden, whatever the sample's flag says, so its grid can be edited.
    // With no screen the members keep their initial 1 and 0: grid enabled, Top chosen.
    if (m_pScreen) {
        m_nBanner = CStyleGridItems::BannerValueOf(m_pScreen->m_nBannerStyle, m_nBanner);
        m_nOverride = m_bThemeMode ? 1 : (m_pScreen->m_bOverrideProjTheme ? 1 : 0);
    }
    if (m_pOverride)
        m_pOverride->SetValue(m_nOverride != 0);
    m_aBanner[static_cast<size_t>(m_nBanner)]->SetValue(true);
}

// In theme mode there is no override box, so m_nOverride stays 1. The members are updated even
// without a screen; only the writing to the screen is then left out.
void CScreenPropsStyle::StoreControls()
{
    if (m_pOverride)
        m_nOverride = m_pOverride->GetValue() ? 1 : 0;
    for (size_t i = 0; i < m_aBanner.size(); ++i)
        if (m_aBanner[i]->GetValue())
            m_nBanner = static_cast<int>(i);
    if (!m_pScreen)
        return;
    // Screen mode stores the flag alone. Its banner buttons are disabled, so the screen's banner
    // style is not touched.
    if (!m_bThemeMode) {
        m_pScreen->m_bOverrideProjTheme = m_nOverride != 0;
        return;
    }
    m_pScreen->m_nBannerStyle = CStyleGridItems::BannerStyleOf(m_nBanner);
    // RefreshPicture sets the sample's flag again before it draws, so the cleared flag is only the
    // state between redraws.
    m_pScreen->m_bOverrideProjTheme = false;
}

void CScreenPropsStyle::UpdateControlState()
{
    StoreControls();
    m_pGrid->Enable(m_nOverride != 0);
    m_pBannerLabel->Enable(m_nOverride != 0);
    if (!m_bThemeMode) {
        for (wxRadioButton* radio : m_aBanner)
            radio->Disable();
        // This may rebuild the grid with fresh properties, so the read-only states must be applied
        // after it; before it they would be lost.
        TakeProjectTheme();
    }
    ApplyItemStates();
    RefreshPicture();
}

// Without the override the screen shows the project theme's style; with it, the images it
// named in the project theme's folder are named by their paths there.
void CScreenPropsStyle::TakeProjectTheme()
{
    IScreenDocument* document = DocumentOf(m_pScreen);
    const CVYXThemeData* theme = ProjectTheme(document);
    // Without a screen, document, theme list or theme of the project's name, the style is left
    // alone.
    if (!theme)
        return;
    // Turning the box off replaces the screen's own style with a copy of the theme's, so turning
    // it on again starts from that copy and not from earlier edits. The same happens when the page
    // is built for a screen without the override. The rows still show the former values, hence the
    // new grid.
    if (!m_nOverride) {
        m_pStyle->SetDefaults();
        CopyBySerialize(theme->m_StyleData, *m_pStyle);
        BuildGrid();
        return;
    }
    CStyleThemeImages::NameThemeImages(*m_pStyle, ToNativePath(document->GetProgramFolder()).string(),
                                       theme->m_strFolder);
    // The names were changed in the style behind the grid's back, so the image rows are given the
    // new text. The loop needs the image ids to follow one another.
    for (int id = CStyleGridItems::kTopBannerImage; id <= CStyleGridItems::kBodyImage; ++id)
        m_pGrid->SetPropertyValue(m_aItems[static_cast<size_t>(id)], AnsiToWx(*CStyleGridItems::ImageField(id, *m_pStyle)));
}

void CScreenPropsStyle::OnOverrideClicked()
{
    UpdateControlState();
}

void CScreenPropsStyle::OnBannerClicked()
{
    // The banner style must reach the sample before the picture is drawn from it.
    StoreControls();
    RefreshPicture();
}

void CScreenPropsStyle::OnSetActive()
{
    // The flag is never cleared. Until it is set, RefreshPicture returns at once, so building the
    // page draws nothing.
    m_bActivated = true;
    RefreshPicture();
}

std::string CScreenPropsStyle::GetHelpTopic() const
{
    return CStyleGridItems::HelpTopic(m_bThemeMode, m_pScreen ? m_pScreen->m_nType : -1);
}

// A sample screen shows the theme's style with its images read from the theme's folder, not the
// project theme's.
void CScreenPropsStyle::RefreshPicture()
{
    if (!m_bActivated || !m_pScreen)
        return;
    if (m_bThemeMode) {
        m_pScreen->m_Style.SetDefaults();
        // Resolving rewrites image names into paths, so it is done on the sample's copy; the theme
        // itself keeps the names it had.
        CopyBySerialize(*m_pStyle, m_pScreen->m_Style);
        CThemeImageFiles::ResolveInFolder(m_pScreen->m_Style, m_strThemeFolder);
        m_pScreen->m_bOverrideProjTheme = true;
    }
    // The screen is the same object as before although its style has changed. The picture is
    // therefore emptied and its cache cleared before the screen is posted again, or an old drawing
    // could be shown.
    m_pPicture->PostShowScreen(nullptr, SingleScreenFinder(m_pScreen));
    m_pPicture->ClearCache();
    m_pPicture->PostShowScreen(m_pScreen, SingleScreenFinder(m_pScreen));
}

// ---- images ----

std::string CScreenPropsStyle::ChooseImageFile()
{
    CImagePreviewFileDlg dialog(true, kImageFiles, wxFD_FILE_MUST_EXIST, kImageFilter, this);
    dialog.SetTitle("Select Image File");
    if (m_bThemeMode)
        dialog.SetDirectory(PathToWx(m_strThemeFolder));
    if (dialog.ShowModal() != wxID_OK)
        return {};
    return TakeImageFile(WxToPath(dialog.GetPath()));
}

// Screen mode keeps the path as chosen. In theme mode a file inside the theme's folder is kept by
// name alone, such as "top.png". For a file elsewhere, Yes copies it and keeps the name, No keeps
// the full path, and a failed copy is reported and gives an empty text.
std::string CScreenPropsStyle::TakeImageFile(const std::string& path)
{
    if (!m_bThemeMode || path.empty())
        return path;
    if (CThemeImageFiles::IsInFolder(path, m_strThemeFolder))
        return FileNameOf(path);
    if (Notifier().Ask("Confirm File Copy", kCopyQuestion, NotifyAnswer::Yes) != NotifyAnswer::Yes)
        return path;
    if (!CThemeImageFiles::CopyIntoFolder(path, m_strThemeFolder)) {
        Notifier().Show("Error", "Failed to copy file: " + path);
        return {};
    }
    return FileNameOf(path);
}

// ---- save as theme ----

bool CScreenPropsStyle::OffersSaveAsTheme(const wxPoint& screenPoint)
{
    if (m_bThemeMode)
        return false;
    // Reads the box first, so the answer follows what is ticked now.
    StoreControls();
    return m_nOverride && m_pPicture->GetScreenRect().Contains(screenPoint);
}

void CScreenPropsStyle::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint point = event.GetPosition();
    // A menu asked for from the keyboard comes without a position. The picture's top left corner
    // is taken instead, which passes the test for a point on the picture.
    if (point == wxDefaultPosition)
        point = m_pPicture->GetScreenRect().GetPosition();
    if (!OffersSaveAsTheme(point))
        return;
    wxMenu menu;
    menu.Append(WxIdOfCommand(kSaveAsThemeCommand), "&Save as Theme...");
    PopupMenu(&menu, ScreenToClient(point));
}

void CScreenPropsStyle::SaveAsTheme()
{
    CThemeList* themes = DocumentThemes(DocumentOf(m_pScreen));
    if (!themes)
        return;
    std::string name;
    // When this function is set it replaces the dialog; false from it cancels, as closing the
    // dialog without OK does.
    if (m_AskThemeName) {
        if (!m_AskThemeName(name))
            return;
    } else {
        CThemeNameDlg dialog(this, *themes);
        if (dialog.ShowModal() != wxID_OK)
            return;
        name = dialog.m_strName;
    }
    if (!themes->AddThemeFromScreen(m_pStyle, name)) {
        Notifier().Show("Error", "Failed to save theme: " + themes->GetErrorText());
        return;
    }
    Notifier().Show("Status", "Theme added successfully.");
}

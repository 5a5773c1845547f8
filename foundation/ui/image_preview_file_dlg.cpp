/*
 * Adds a picture preview to a file dialog. The dialog builds the panel through a creator function,
 * and at each update event the panel compares the dialog's selection with the path it holds,
 * loading only when they differ. Preview() prepares the labels and a scaled bitmap, which the
 * paint handler merely centres and draws. The show switch is read from the profile when the panel
 * is made and written back when it is destroyed.
 */
#include "foundation/ui/image_preview_file_dlg.h"

#include "foundation/app_context.h"
#include "foundation/raster_image.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/simple_image_painter.h"
#include "foundation/image_preview_fit.h"

#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {

constexpr char kSection[] = "Prefs";
constexpr char kShowKey[] = "ShowImagePreview";

// The dialog passes itself as the parent, which is how OnUpdateUI finds it again.
wxWindow* CreatePreview(wxWindow* parent)
{
    return new CImagePreviewPanel(parent);
}

} // namespace

CImagePreviewPanel::CImagePreviewPanel(wxWindow* parent) : wxPanel(parent)
{
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Image Preview");
    wxWindow* boxWindow = box->GetStaticBox();
    m_pArea = new wxWindow(boxWindow, wxID_ANY, wxDefaultPosition, wxSize(kAreaWidth, kAreaHeight),
                           wxBORDER_SUNKEN);
    m_pArea->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_pArea->Bind(wxEVT_PAINT, &CImagePreviewPanel::OnPaintArea, this);
    m_pWidth = new wxStaticText(boxWindow, wxID_ANY, "Width:");
    m_pHeight = new wxStaticText(boxWindow, wxID_ANY, "Height:");
    m_pDepthLabel = new wxStaticText(boxWindow, wxID_ANY, "Color Depth:");
    m_pDepth = new wxStaticText(boxWindow, wxID_ANY, wxEmptyString);
    m_pShow = new wxCheckBox(boxWindow, wxID_ANY, "Show Preview");
    // Only "0" turns the preview off; the default passed for a missing entry is "1".
    m_pShow->SetValue(AppContext().GetProfileString(kSection, kShowKey, "1") != "0");
    m_pShow->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SetShowPreview(m_pShow->GetValue()); });

    auto* facts = new wxBoxSizer(wxVERTICAL);
    facts->Add(m_pWidth, 0, wxBOTTOM, 4);
    facts->Add(m_pHeight, 0, wxBOTTOM, 4);
    facts->Add(m_pDepthLabel, 0);
    facts->Add(m_pDepth, 0, wxBOTTOM, 8);
    facts->AddStretchSpacer();
    facts->Add(m_pShow, 0);
    box->Add(m_pArea, 0, wxALL, 5);
    box->Add(facts, 1, wxEXPAND | wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(box, 1, wxEXPAND);
    SetSizerAndFit(sizer);
    // The file dialog tells its extra window of a new selection through update events.
    Bind(wxEVT_UPDATE_UI, &CImagePreviewPanel::OnUpdateUI, this);
    // Runs after the sizer's fit, so the panel's minimum size has room for the preview even when
    // it starts hidden.
    SetShowPreview(m_pShow->GetValue());
}

CImagePreviewPanel::~CImagePreviewPanel()
{
    // Written however the dialog was closed, so the switch is kept after a cancel too.
    AppContext().WriteProfileString(kSection, kShowKey, m_pShow->GetValue() ? "1" : "0");
}

bool CImagePreviewPanel::IsPreviewShown() const
{
    return m_pShow->GetValue();
}

void CImagePreviewPanel::SetShowPreview(bool show)
{
    // Setting the box from code sends no wxEVT_CHECKBOX, so the handler that calls this is not
    // entered again.
    m_pShow->SetValue(show);
    // The check box is left out of the list, since it must stay visible to turn the preview back
    // on.
    for (wxWindow* window : {m_pArea, static_cast<wxWindow*>(m_pWidth), static_cast<wxWindow*>(m_pHeight),
                             static_cast<wxWindow*>(m_pDepthLabel), static_cast<wxWindow*>(m_pDepth)})
        window->Show(show);
    // A file chosen while the preview was off has only had its path stored, so it is loaded now.
    if (show)
        Preview();
    Layout();
}

void CImagePreviewPanel::ShowFile(const std::string& path)
{
    // Stored even while the preview is off: OnUpdateUI then sees no change at its next event, and
    // SetShowPreview knows what to load.
    m_strPath = path;
    if (IsPreviewShown())
        Preview();
}

void CImagePreviewPanel::Preview()
{
    wxBusyCursor wait;
    // Cleared first, so a file that cannot be loaded or converted does not leave the previous
    // picture on show.
    m_picture = wxBitmap();
    CRasterImage image;
    if (m_strPath.empty() || image.LoadFile(m_strPath) != kImageOk) {
        m_pWidth->SetLabel("Width:");
        m_pHeight->SetLabel("Height:");
        m_pDepth->SetLabel(wxEmptyString);
        m_pArea->Refresh();
        return;
    }
    const int width = static_cast<int>(image.GetWidth());
    const int height = static_cast<int>(image.GetHeight());
    m_pWidth->SetLabel(wxString::Format("Width: %d", width));
    m_pHeight->SetLabel(wxString::Format("Height: %d", height));
    m_pDepth->SetLabel(AnsiToWx(CImagePreviewFit::DepthText(image.GetBitsPerPixel())));
    const CPreviewSize shown = CImagePreviewFit::Fit(width, height, kAreaWidth, kAreaHeight);
    wxImage pixels = CSimpleImagePainter::ToWxImage(image);
    // The labels above give the file's own size; only the drawn copy is scaled, and a picture that
    // already has the fitted size skips the resampling.
    if (pixels.IsOk() && (shown.width != width || shown.height != height))
        pixels.Rescale(shown.width, shown.height, wxIMAGE_QUALITY_HIGH);
    if (pixels.IsOk())
        m_picture = wxBitmap(pixels);
    Layout();
    m_pArea->Refresh();
}

void CImagePreviewPanel::OnPaintArea(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(m_pArea);
    dc.SetBackground(wxBrush(m_pArea->GetBackgroundColour()));
    dc.Clear();
    if (!IsPreviewShown() || !m_picture.IsOk())
        return;
    const wxSize area = m_pArea->GetClientSize();
    // Half the spare room goes on each side: a 100 by 80 picture in a client area of 140 by 114
    // starts at (20, 17).
    dc.DrawBitmap(m_picture, (area.x - m_picture.GetWidth()) / 2, (area.y - m_picture.GetHeight()) / 2, true);
}

void CImagePreviewPanel::OnUpdateUI(wxUpdateUIEvent& event)
{
    event.Skip();
    auto* dialog = wxDynamicCast(GetParent(), wxFileDialog);
    // Under any other parent the panel follows no selection and shows what ShowFile is given.
    if (!dialog)
        return;
    const std::string path = WxToPath(dialog->GetCurrentlySelectedFilename());
    // Update events come again and again while the dialog is open; without this test each would
    // read the file anew.
    if (path != m_strPath)
        ShowFile(path);
}

CImagePreviewFileDlg::CImagePreviewFileDlg(bool open, const wxString& fileName, long style,
                                           const wxString& wildcard, wxWindow* parent)
    : wxFileDialog(parent, open ? "Open" : "Save As", wxEmptyString, fileName, wildcard,
                   style | (open ? wxFD_OPEN : wxFD_SAVE))
{
    // Must be set before the dialog is shown, since the toolkit builds the extra control for that.
    SetExtraControlCreator(&CreatePreview);
}

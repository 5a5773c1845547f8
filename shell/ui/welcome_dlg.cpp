/*
 * Runs a borderless start-up dialog whose background and button pictures are read from an archive.
 * The constructor creates the buttons, loads the pictures into them and takes the background's
 * size; if the background fails, the dialog keeps its default size and a plain background. While
 * shown, it follows the size changes of its parent to stay centred, except during a drag. A button
 * press stores its choice and ends the modal loop, after which the caller reads GetResult.
 */
#include "shell/ui/welcome_dlg.h"

#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/zip_directory.h"
#include "shell/archive_image_extractor.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/hover_image_button.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/mstream.h>

namespace {

struct SButtonPictures {
    const char* m_pszLabel;
    const char* m_pszNormal;
    const char* m_pszOver;
    const char* m_pszDisabled;
    wxPoint m_Position;
};

// The order must be that of the Result values, since one index picks the entry here, the button
// and the result. Only Restore can be disabled, so the other entries reuse their normal picture
// for that state.
const SButtonPictures kButtons[] = {
    {"Create...", "1.png", "1_over.png", "1.png", {30, 37}},
    {"Open...", "2.png", "2_over.png", "2.png", {30, 97}},
    {"Restore...", "3.png", "3_over.png", "3_disabled.png", {30, 158}},
    {"Exit...", "4.png", "4_over.png", "4.png", {30, 217}},
};

} // namespace

CWelcomeDlg::CWelcomeDlg(wxWindow* parent, const std::string& archivePath, const std::string& lastProject)
    : wxDialog(parent, wxID_ANY, "Welcome to Ravolin", wxDefaultPosition, wxSize(520, 300), wxBORDER_NONE),
      m_strArchivePath(archivePath), m_strLastProject(lastProject)
{
    // wxAutoBufferedPaintDC in OnPaint needs this style. The toolkit then no longer erases the
    // background, so OnPaint has to fill the whole window.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    for (int i = 0; i < 4; ++i) {
        // The dialog is the parent of the buttons and destroys them, so nothing here deletes them.
        m_aButtons[i] = new CHoverImageButton(this, wxID_HIGHEST + i, kButtons[i].m_pszLabel);
        m_aButtons[i]->SetPosition(kButtons[i].m_Position);
        m_aButtons[i]->SetSize(200, 48);
        const Result result = static_cast<Result>(i);
        m_aButtons[i]->Bind(wxEVT_BUTTON, [this, result](wxCommandEvent&) { OnChoice(result); });
    }
    if (m_strLastProject.empty())
        m_aButtons[kRestore]->SetState(CHoverImageButton::kDisabled);
    else
        m_aButtons[kRestore]->SetToolTip(PathToWx(m_strLastProject));
    // The buttons must exist by now, because loading hands each one its pictures.
    LoadImages();
    if (m_Background.IsOk()) {
        SetClientSize(m_Background.GetSize());
        PlaceButtons();
        CentreOverParent();
    }
    CHelpTopicBinding::Bind(this, std::string(kHelpTopic));
    Bind(wxEVT_PAINT, &CWelcomeDlg::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &CWelcomeDlg::OnCharHook, this);
    Bind(wxEVT_LEFT_DOWN, &CWelcomeDlg::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CWelcomeDlg::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CWelcomeDlg::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_bDragging = false; });
    m_aButtons[kCreate]->SetFocus();
}

CWelcomeDlg::~CWelcomeDlg()
{
    // The parent outlives the dialog, and a size handler left on it would call into a destroyed
    // object. Unbind does no harm when the handler is already gone.
    if (GetParent())
        GetParent()->Unbind(wxEVT_SIZE, &CWelcomeDlg::OnParentSized, this);
}

bool CWelcomeDlg::Show(bool show)
{
    const bool changed = wxDialog::Show(show);
    // GTK shrinks a borderless dialog without sizers to nothing as it shows it.
    if (show && m_Background.IsOk())
        SetClientSize(m_Background.GetSize());
    FollowParent(show);
    return changed;
}

// The main window may still be growing to its saved (maximised) size as the dialog opens: the
// dialog stays centred over it until it has settled.
void CWelcomeDlg::FollowParent(bool bShown)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    if (!bShown) {
        parent->Unbind(wxEVT_SIZE, &CWelcomeDlg::OnParentSized, this);
        return;
    }
    CentreOverParent();
    parent->Bind(wxEVT_SIZE, &CWelcomeDlg::OnParentSized, this);
}

void CWelcomeDlg::OnParentSized(wxSizeEvent& event)
{
    // Skip lets the main window go on to lay out its own contents. The centring is put off with
    // CallAfter until this size event has been dealt with.
    event.Skip();
    if (!m_bDragging)
        CallAfter(&CWelcomeDlg::CentreOverParent);
}

void CWelcomeDlg::CentreOverParent()
{
    if (GetParent())
        SetPosition(CentredOver(GetParent()->GetScreenRect(), GetSize()));
}

wxPoint CWelcomeDlg::CentredOver(const wxRect& mainWindow, const wxSize& dialog)
{
    // A main window at x 100 and 1200 wide puts a dialog 520 wide at 100 + 340 = 440. At x 50 and
    // only 200 wide the sum is 50 - 160 = -110, so the dialog starts at the window's edge, 50.
    wxPoint at(mainWindow.x + (mainWindow.width - dialog.x) / 2,
               mainWindow.y + (mainWindow.height - dialog.y) / 2);
    if (at.x < 0)
        at.x = mainWindow.x;
    if (at.y < 0)
        at.y = mainWindow.y;
    return at;
}

bool CWelcomeDlg::LoadArchiveImage(const std::string& entry, wxBitmap& target)
{
    CZipDirectory directory;
    if (directory.Read(m_strArchivePath, "*.*", false) != 0) {
        NotifyError("Failed to init archive image: " + m_strArchivePath);
        return false;
    }
    // The directory entry supplies the unpacked size that the extraction asks for. Both archive
    // calls report success as 0.
    const CZipDirectoryEntry* found = directory.FindEntry(entry);
    if (!found) {
        NotifyError("Failed to find image: " + entry);
        return false;
    }
    std::string bytes;
    const std::string password = AppContext().GetProfileString("Welcome", "ArchivePassword",
                                                               kDefaultArchivePassword);
    if (CArchiveImageExtractor::ExtractToMemory(m_strArchivePath, entry, bytes,
                                                found->m_nUncompressedSize, password) != 0) {
        NotifyError("Failed to extract image: " + entry);
        return false;
    }
    // The stream reads straight from bytes without a copy, so bytes must stay unchanged until the
    // image is decoded. Decoding also needs wxWidgets' PNG handler to be registered beforehand.
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image(stream, wxBITMAP_TYPE_PNG);
    if (!image.IsOk()) {
        NotifyError("Failed to initialize (load) image: " + entry);
        return false;
    }
    // The target is written only after every step has succeeded, so a failure leaves the caller's
    // bitmap as it was.
    target = wxBitmap(image);
    return true;
}

bool CWelcomeDlg::LoadImages()
{
    if (m_bLoaded)
        return true;
    // Set before the first read, so a load that failed is not tried again and its message is not
    // repeated.
    m_bLoaded = true;
    if (!LoadArchiveImage("bg.png", m_Background))
        return false;
    for (int i = 0; i < 4; ++i) {
        m_aButtons[i]->SetBackground(&m_Background);
        wxBitmap normal, over, disabled;
        // All three pictures of a button are read before any is set, so a failure never leaves a
        // button with only some of them. The pressed state shares the picture of the hover state.
        if (!LoadArchiveImage(kButtons[i].m_pszNormal, normal) ||
            !LoadArchiveImage(kButtons[i].m_pszOver, over) ||
            !LoadArchiveImage(kButtons[i].m_pszDisabled, disabled))
            return false;
        m_aButtons[i]->SetStateImage(CHoverImageButton::kNormal, normal);
        m_aButtons[i]->SetStateImage(CHoverImageButton::kOver, over);
        m_aButtons[i]->SetStateImage(CHoverImageButton::kPressed, over);
        m_aButtons[i]->SetStateImage(CHoverImageButton::kDisabled, disabled);
    }
    return true;
}

void CWelcomeDlg::PlaceButtons()
{
    for (int i = 0; i < 4; ++i)
        m_aButtons[i]->SetPosition(kButtons[i].m_Position);
}

void CWelcomeDlg::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    if (m_Background.IsOk()) {
        dc.DrawBitmap(m_Background, 0, 0);
        return;
    }
    dc.SetBackground(GetBackgroundColour());
    dc.Clear();
}

void CWelcomeDlg::OnChoice(Result result)
{
    // The button is disabled only through its own picture state, so the choice is checked here as
    // well. Without this, Restore could end the dialog with no project to open.
    if (result == kRestore && m_aButtons[kRestore]->GetState() == CHoverImageButton::kDisabled)
        return;
    // Every choice ends the dialog with wxID_OK, so the stored result alone tells them apart. It
    // must be set before EndModal lets the caller go on.
    m_nResult = result;
    EndModal(wxID_OK);
}

void CWelcomeDlg::OnCharHook(wxKeyEvent& event)
{
    // Escape would otherwise cancel with the result still "Create", starting a new project
    // nobody asked for.
    if (event.GetKeyCode() == WXK_ESCAPE)
        return;
    // All other keys pass on, which keeps keyboard use of the buttons working.
    event.Skip();
}

void CWelcomeDlg::OnLeftDown(wxMouseEvent& event)
{
    m_bDragging = true;
    // Keeps the distance from the dialog's corner to the pointer in screen coordinates. With the
    // dialog at (400, 300) and a press at (450, 320) it is (50, 20); a pointer moved to (460, 330)
    // then puts the dialog at (410, 310).
    m_DragStart = ClientToScreen(event.GetPosition()) - GetPosition();
    SetCursor(wxCursor(wxCURSOR_SIZING));
    CaptureMouse();
}

void CWelcomeDlg::OnMotion(wxMouseEvent& event)
{
    if (m_bDragging && event.LeftIsDown())
        Move(ClientToScreen(event.GetPosition()) - m_DragStart);
}

void CWelcomeDlg::OnLeftUp(wxMouseEvent&)
{
    // The button can come up with no drag under way, for example after the capture was lost.
    if (!m_bDragging)
        return;
    m_bDragging = false;
    if (HasCapture())
        ReleaseMouse();
    SetCursor(wxNullCursor);
}

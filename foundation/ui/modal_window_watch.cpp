#include "foundation/ui/modal_window_watch.h"

#include "foundation/ui/ansi_wx_text.h"

#include <algorithm>
#include <dlfcn.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

namespace {

// GTK's answers of a dialog, as its gtk_dialog_run returns them.
constexpr int kGtkResponseOk = -5;
constexpr int kGtkResponseCancel = -6;
constexpr int kGtkResponseYes = -8;
constexpr int kGtkResponseNo = -9;

int SafeGtkResponse(long style)
{
    if (style & wxCANCEL)
        return kGtkResponseCancel;
    if (style & wxYES_NO)
        return style & wxNO_DEFAULT ? kGtkResponseNo : kGtkResponseYes;
    return kGtkResponseOk;
}

// A native message box runs GTK's own loop, which only an answer ends: the answer is given as the
// box's button would give it. The toolkit is in the process already; its function is looked up
// rather than its headers included.
bool AnswerMessageBox(wxMessageDialog& box)
{
    using Respond = void (*)(void* dialog, int response);
    static const auto respond = reinterpret_cast<Respond>(::dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
    void* widget = box.GetHandle();
    if (!respond || !widget)
        return false;
    respond(widget, SafeGtkResponse(box.GetMessageDialogStyle()));
    return true;
}

} // namespace

std::string CModalWindowWatch::CancelInnermost() const
{
    if (m_loops.EndInnermost() || m_open.empty())
        return {};
    wxDialog* dialog = m_open.back();
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
        AnswerMessageBox(*box);
        return {};
    }
    // A dialog the toolkit runs in a loop of its own.
    if (!dialog->IsModal()) {
        CToolkitLoops::CancelNativeDialog();
        return {};
    }
    dialog->EndModal(wxID_CANCEL);
    // Only a dialog with a Cancel button holds edits that its Cancel drops (not a preview, not
    // the welcome dialog).
    if (!dialog->FindWindow(wxID_CANCEL))
        return {};
    return WxToAnsiForReading(dialog->GetTitle());
}

int CModalWindowWatch::Enter(wxDialog* dialog)
{
    m_open.push_back(dialog);
    return wxID_NONE;
}

void CModalWindowWatch::Exit(wxDialog* dialog)
{
    const auto found = std::find(m_open.rbegin(), m_open.rend(), dialog);
    if (found != m_open.rend())
        m_open.erase(std::next(found).base());
}

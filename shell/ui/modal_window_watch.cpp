/*
 * Tracks open modal dialogs through the wxWidgets modal hook and can end them all with
 * wxID_CANCEL.
 */
#include "shell/ui/modal_window_watch.h"

#include <algorithm>
#include <wx/dialog.h>

void CModalWindowWatch::CancelAll() const
{
    for (wxDialog* dialog : m_open) {
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    }
}

int CModalWindowWatch::Enter(wxDialog* dialog)
{
    m_open.push_back(dialog);
    // wxID_NONE lets the dialog open; another value would become its result without showing it.
    return wxID_NONE;
}

void CModalWindowWatch::Exit(wxDialog* dialog)
{
    // The search runs from the back, so the latest entry of a dialog listed twice goes first.
    const auto found = std::find(m_open.rbegin(), m_open.rend(), dialog);
    if (found != m_open.rend())
        m_open.erase(std::next(found).base());
}

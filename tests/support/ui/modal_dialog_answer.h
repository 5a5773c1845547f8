#pragma once
// Answers a dialog of a window test as a person would, once it is shown modally: the answer runs
// from the event loop of the dialog's own ShowModal and must end it.
#include <functional>
#include <utility>
#include <wx/timer.h>
#include <wx/toplevel.h>

template <class TDialog>
class CModalDialogAnswer {
public:
    using Answer = std::function<void(TDialog&)>;
    using Ready = std::function<bool(TDialog&)>;

    // ready, when given, holds the answer back until the dialog has what the answer needs.
    explicit CModalDialogAnswer(Answer answer, Ready ready = {})
        : m_Answer(std::move(answer)), m_Ready(std::move(ready))
    {
        m_Timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
        m_Timer.Start(30);
    }
    bool WasAnswered() const { return m_bAnswered; }

private:
    void Poll()
    {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<TDialog*>(window);
            if (!dialog || !dialog->IsModal() || (m_Ready && !m_Ready(*dialog)))
                continue;
            m_Timer.Stop();
            m_bAnswered = true;
            m_Answer(*dialog);
            return;
        }
    }

    Answer m_Answer;
    Ready m_Ready;
    wxTimer m_Timer;
    bool m_bAnswered = false;
};

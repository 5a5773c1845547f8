#include "foundation/ui/wx_notifier.h"

#include "foundation/job_questions.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"
#include "foundation/worker_question.h"

#include <memory>
#include <wx/msgdlg.h>
// After msgdlg.h, which it builds on.
#include <wx/generic/msgdlgg.h>
#include <wx/thread.h>

namespace {

long IconOf(const std::string& caption)
{
    if (caption == "Syntax Error")
        return wxICON_ERROR;
    if (caption == "Error" || caption == "Data Validation Error" || caption == "Export Error" ||
        caption == "Status" || caption == "Duplicate Screen ID")
        return wxICON_EXCLAMATION;
    if (caption == "Confirm")
        return wxICON_QUESTION;
    if (caption == "Duplicate Screen List ID")
        return wxICON_WARNING;
    return wxICON_INFORMATION;
}

long StyleOf(const std::string& caption, bool question, NotifyAnswer defaultAnswer)
{
    long style = IconOf(caption) | (question ? wxYES_NO : wxOK);
    if (question && defaultAnswer == NotifyAnswer::No)
        style |= wxNO_DEFAULT;
    return style;
}

} // namespace

void CWxNotifier::Show(const std::string& caption, const std::string& text)
{
    ShowOnUiThread(caption, text, false, NotifyAnswer::Ok);
}

NotifyAnswer CWxNotifier::Ask(const std::string& caption, const std::string& text,
                              NotifyAnswer defaultAnswer)
{
    return ShowOnUiThread(caption, text, true, defaultAnswer);
}

NotifyAnswer CWxNotifier::AskWithdrawable(const std::string& caption, const std::string& text,
                                          NotifyAnswer defaultAnswer, CWorkerQuestion& question)
{
    if (!wxThread::IsMain() || question.IsAnswered())
        return INotifier::AskWithdrawable(caption, text, defaultAnswer, question);
    // The toolkit's native box cannot be ended from outside; this one ends from its own loop.
    wxGenericMessageDialog box(CDialogPlacement::FrontWindow(m_pOwner), LogLineToWx(text), AnsiToWx(caption),
                               StyleOf(caption, true, defaultAnswer));
    box.SetEscapeId(wxID_NO);
    question.SetOnAnswered([&box] {
        box.CallAfter([&box] {
            if (box.IsModal())
                box.EndModal(wxID_NO);
        });
    });
    const int result = box.ShowModal();
    question.SetOnAnswered({});
    question.Answer(result == wxID_YES ? NotifyAnswer::Yes : NotifyAnswer::No);
    return question.Wait();
}

NotifyAnswer CWxNotifier::ShowOnUiThread(const std::string& caption, const std::string& text,
                                         bool question, NotifyAnswer defaultAnswer)
{
    if (wxThread::IsMain())
        return ShowBox(caption, text, question, defaultAnswer);
    // The worker waits; the UI thread never waits on the worker without withdrawing the question
    // first (CBackgroundJob::Wait), so this cannot deadlock.
    auto pending = std::make_shared<CWorkerQuestion>(question ? NotifyAnswer::No : NotifyAnswer::Ok);
    if (CJobQuestions* job = CJobQuestions::OfThisThread())
        job->Add(pending);
    const bool posted = m_Poster.Post([this, pending, caption, text, question, defaultAnswer] {
        // A question withdrawn before its turn is not shown.
        if (!pending->IsAnswered())
            pending->Answer(ShowBox(caption, text, question, defaultAnswer));
    });
    return posted ? pending->Wait() : defaultAnswer;
}

NotifyAnswer CWxNotifier::ShowBox(const std::string& caption, const std::string& text,
                                  bool question, NotifyAnswer defaultAnswer)
{
    // A message may name a file by its native path: shown as the title bar shows it.
    const int result = wxMessageBox(LogLineToWx(text), AnsiToWx(caption), StyleOf(caption, question, defaultAnswer),
                                    CDialogPlacement::FrontWindow(m_pOwner));
    if (!question)
        return NotifyAnswer::Ok;
    return result == wxYES ? NotifyAnswer::Yes : NotifyAnswer::No;
}

#include "foundation/ui/wx_notifier.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"

#include <future>
#include <wx/app.h>
#include <wx/msgdlg.h>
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

NotifyAnswer CWxNotifier::ShowOnUiThread(const std::string& caption, const std::string& text,
                                         bool question, NotifyAnswer defaultAnswer)
{
    if (wxThread::IsMain())
        return ShowBox(caption, text, question, defaultAnswer);
    if (!wxTheApp)
        return defaultAnswer;
    // The worker waits; the UI thread never waits on the worker, so this cannot deadlock.
    std::promise<NotifyAnswer> answer;
    std::future<NotifyAnswer> future = answer.get_future();
    wxTheApp->CallAfter([&] { answer.set_value(ShowBox(caption, text, question, defaultAnswer)); });
    return future.get();
}

NotifyAnswer CWxNotifier::ShowBox(const std::string& caption, const std::string& text,
                                  bool question, NotifyAnswer defaultAnswer)
{
    long style = IconOf(caption) | (question ? wxYES_NO : wxOK);
    if (question && defaultAnswer == NotifyAnswer::No)
        style |= wxNO_DEFAULT;
    const int result = wxMessageBox(AnsiToWx(text), AnsiToWx(caption), style,
                                    CDialogPlacement::FrontWindow(m_pOwner));
    if (!question)
        return NotifyAnswer::Ok;
    return result == wxYES ? NotifyAnswer::Yes : NotifyAnswer::No;
}

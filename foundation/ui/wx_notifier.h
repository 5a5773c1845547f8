#pragma once
// Message boxes of core code as real boxes. Called on the UI thread the box shows at once; called
// from a worker (a build, an upload) the box is shown on the UI thread and the worker waits for
// the answer. A worker's question is withdrawn when its job is joined (CJobQuestions): the worker
// then takes No (a message: Ok) and goes on, a box not yet shown never shows, and the answer of
// one still open no longer counts. A withdrawable question asked on the UI thread shows in a box
// of the program's own, which closes, answered No, when the question is withdrawn. Installed by the application for its lifetime.
#include "foundation/notifier.h"
#include "foundation/ui/ui_thread_poster.h"

class wxWindow;

class CWxNotifier : public INotifier {
public:
    CWxNotifier() = default;

    // The window that owns the boxes (the main frame once it exists); null gives boxes without
    // an owner.
    void SetOwner(wxWindow* owner) { m_pOwner = owner; }

    void Show(const std::string& caption, const std::string& text) override;
    NotifyAnswer Ask(const std::string& caption, const std::string& text,
                     NotifyAnswer defaultAnswer) override;
    NotifyAnswer AskWithdrawable(const std::string& caption, const std::string& text,
                                 NotifyAnswer defaultAnswer, CWorkerQuestion& question) override;

protected:
    // Shows one box on the UI thread and returns its answer (Ok for a plain message).
    virtual NotifyAnswer ShowBox(const std::string& caption, const std::string& text, bool question,
                                 NotifyAnswer defaultAnswer);

private:
    NotifyAnswer ShowOnUiThread(const std::string& caption, const std::string& text, bool question,
                                NotifyAnswer defaultAnswer);

    wxWindow* m_pOwner = nullptr;
    CUiThreadPoster m_Poster;
};

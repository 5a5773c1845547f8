#pragma once
// The application object of the windows (the program's and the window tests'): it holds every
// handler of an event that only shows (CDeferredWriteWait::OnlyShows) to the rule the deferred undo
// write relies on (see background_job.h). Such a handler runs inside a CShowOnlyHandlerScope; when
// it began a change of an undo owner while a deferred write ran, a toolkit assertion fails (a
// failed test; a logged line in the program).
#include <wx/app.h>

class CDeferredWriteRuleApp : public wxApp {
public:
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override;
};

/*
 * Wraps the handlers of show-only events in a scope that records a broken rule, and passes other
 * events straight on.
 */
#include "foundation/ui/deferred_write_rule_app.h"

#include "foundation/show_only_handler_scope.h"
#include "foundation/ui/deferred_write_wait.h"

#include <wx/debug.h>

void CDeferredWriteRuleApp::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const
{
    if (!CDeferredWriteWait::OnlyShows(event.GetEventType())) {
        wxApp::CallEventHandler(handler, functor, event);
        return;
    }
    // Opened before the handler and asked after it, so it covers the whole call.
    const CShowOnlyHandlerScope scope;
    wxApp::CallEventHandler(handler, functor, event);
    wxASSERT_MSG(!scope.WasRuleBroken(),
                 "a handler of an event that only shows changed the document while a deferred undo write read it");
}

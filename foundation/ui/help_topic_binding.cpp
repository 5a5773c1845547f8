/*
 * Leads a window's Help button and plain F1 to one function that shows a topic. Each binding holds
 * its own copy of the topic function and calls it anew at every request. An installed handler
 * takes the topic first; otherwise it goes to the frame's help.
 */
#include "foundation/ui/help_topic_binding.h"

#include "foundation/ui/frame_help.h"

#include <wx/event.h>
#include <wx/window.h>

namespace {

const CHelpTopicBinding::Handler* g_pHandler = nullptr;

} // namespace

void CHelpTopicBinding::Bind(wxWindow* window, TopicOf topicOf)
{
    if (!window || !topicOf)
        return;
    window->Bind(wxEVT_BUTTON, [topicOf](wxCommandEvent&) { Show(topicOf()); }, wxID_HELP);
    window->Bind(wxEVT_CHAR_HOOK, [topicOf](wxKeyEvent& event) {
        // F1 with a modifier travels on, while plain F1 ends here even when no topic was shown.
        if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers()) {
            Show(topicOf());
            return;
        }
        event.Skip();
    });
}

void CHelpTopicBinding::Bind(wxWindow* window, const std::string& key)
{
    Bind(window, [key] { return key; });
}

bool CHelpTopicBinding::Show(const std::string& key)
{
    if (key.empty())
        return false;
    // An installed but empty handler counts as none, since calling an empty std::function throws.
    if (g_pHandler && *g_pHandler)
        return (*g_pHandler)(key);
    // Every dialog's F1 and Help button comes here, bound where no frame is at hand to be handed:
    // the installed help.
    return FrameHelp().ShowTopic(key);
}

const CHelpTopicBinding::Handler* CHelpTopicBinding::InstalledHandler() { return g_pHandler; }

void CHelpTopicBinding::InstallHandler(const Handler* handler) { g_pHandler = handler; }

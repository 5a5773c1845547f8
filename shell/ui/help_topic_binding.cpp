/*
 * Ties a window's Help button and its F1 key to a help topic key, which goes to the installed
 * handler or, when there is none, to the frame services.
 */
#include "shell/ui/help_topic_binding.h"

#include "foundation/ui/frame_services.h"

#include <wx/event.h>
#include <wx/window.h>

namespace {

CHelpTopicBinding::Handler& InstalledHandler()
{
    static CHelpTopicBinding::Handler handler;
    return handler;
}

} // namespace

void CHelpTopicBinding::Bind(wxWindow* window, TopicOf topicOf)
{
    if (!window || !topicOf)
        return;
    window->Bind(wxEVT_BUTTON, [topicOf](wxCommandEvent&) { Show(topicOf()); }, wxID_HELP);
    // Any other key, F1 with a modifier included, is skipped so that it still reaches the control
    // with the focus.
    window->Bind(wxEVT_CHAR_HOOK, [topicOf](wxKeyEvent& event) {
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
    if (const Handler& handler = InstalledHandler())
        return handler(key);
    return FrameServices().ShowTopic(key);
}

void CHelpTopicBinding::SetHandler(Handler handler)
{
    InstalledHandler() = std::move(handler);
}

#pragma once
// Help of the dialogs and property pages: their Help button and F1 show a topic of the help map
// in the main frame's help window. The topic may follow the window's state (a sheet shows the
// topic of the page on top), so it is asked for when help is wanted.
#include "foundation/scoped_service.h"

#include <functional>
#include <string>

class wxWindow;

class CHelpTopicBinding {
public:
    using TopicOf = std::function<std::string()>;
    // Shows a topic; true when it was shown.
    using Handler = std::function<bool(const std::string& key)>;

    // The window's Help button (wxID_HELP, in the window or any child) and F1 pressed anywhere
    // in it show the topic; an empty topic shows nothing.
    static void Bind(wxWindow* window, TopicOf topicOf);
    static void Bind(wxWindow* window, const std::string& key);

    // The topic through the installed handler: by default the frame services' help window,
    // nothing without a main frame.
    static bool Show(const std::string& key);
    // The handler in force, or null for the default. Tests install one that records the topics
    // (ScopedService<const CHelpTopicBinding::Handler>); the caller keeps ownership.
    static const Handler* InstalledHandler();
    static void InstallHandler(const Handler* handler);
};

template <>
struct ServiceSeam<const CHelpTopicBinding::Handler> {
    static const CHelpTopicBinding::Handler* Installed() { return CHelpTopicBinding::InstalledHandler(); }
    static void Install(const CHelpTopicBinding::Handler* handler) { CHelpTopicBinding::InstallHandler(handler); }
};

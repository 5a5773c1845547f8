#pragma once
// Completion lists and tips float in windows of their own, over everything: a modal window that
// opens while one shows would sit under it. Each popup's owner registers how to close it; every
// registered close runs as a modal dialog is about to open.
#include <functional>

class wxWindow;

class CPopupsBeforeModal {
public:
    // Runs close before each modal dialog opens, until owner is destroyed.
    static void CloseOnModal(wxWindow* owner, std::function<void()> close);
};

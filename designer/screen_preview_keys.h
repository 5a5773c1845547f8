#pragma once
// The keys of the live preview, seen before the focused window gets them: Enter clicks the
// screen's default button and goes on to the window; Ctrl+A selects the whole text of the
// focused edit field; Esc hands "On Cancel" to the screen's event hook and then ends the preview,
// as the close box does; Alt with a key asks the controls in list order whether it is their
// mnemonic.
#include <cstdint>

class CVYXScreenBase;
class ICtrlWindow;

// A key as the client's window system names it.
struct SPreviewKey {
    static constexpr int kReturn = 0x0D; // VK_RETURN
    static constexpr int kEscape = 0x1B; // VK_ESCAPE

    int nVirtualKey = 0; // VK_* code; letters and digits as their upper-case character
    bool bCtrl = false;
    bool bAlt = false;
};

class CScreenPreviewKeys {
public:
    enum class EAfter {
        PassOn, // the focused window gets the key as well
        Taken,  // the key goes no further
        End,    // the key goes no further and the preview ends
    };

    // focused: the control window that has the keyboard focus, or null.
    static EAfter OnKeyDown(CVYXScreenBase& screen, const SPreviewKey& key, ICtrlWindow* focused);
    // The window's close box: "On Cancel", as Esc.
    static void OnClose(CVYXScreenBase& screen);

private:
    static void ClickDefaultButton(CVYXScreenBase& screen);
    static void SelectAll(ICtrlWindow* focused);
    static bool HandleMnemonic(CVYXScreenBase& screen, int nVirtualKey);
};

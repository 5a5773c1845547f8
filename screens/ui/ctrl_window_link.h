#pragma once
// What every control window shares: the control it belongs to (registered by ID, so posted
// reports find it or find it gone), the design-mode relay of mouse input (and, for the browser,
// keys) to the host window in the host's coordinates, and the Tab key as a focus move within the
// screen. A window keeps one link and attaches it to itself and to any native child that takes
// input.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CCtrlWindowRegistry;
class CVYXCtrlBase;
class ICtrlWindow;
class wxKeyEvent;
class wxMouseEvent;
class wxWindow;

// Which input a window relays in design mode.
enum class CtrlRelayKind {
    kButtons, // mouse moves, left and right buttons
    kLists,   // mouse moves and left buttons; right clicks are not relayed
    kBrowser, // as kButtons, and the keyboard
};

struct CCtrlWindowContext {
    std::shared_ptr<CCtrlWindowRegistry> registry;
    wxWindow* pParent = nullptr; // the host window
};

class CCtrlWindowLink {
public:
    // control may be null: the window then reports and relays nothing.
    CCtrlWindowLink(CVYXCtrlBase* control, int32_t nCtrlID,
                    const CCtrlWindowContext& context, CtrlRelayKind kind);
    CCtrlWindowLink(const CCtrlWindowLink&) = delete;
    CCtrlWindowLink& operator=(const CCtrlWindowLink&) = delete;
    ~CCtrlWindowLink();

    // A design-mode flag taken once, for windows that keep the flag they were made with.
    void FixDesignMode(bool bDesignMode) { m_bFixedDesignMode = bDesignMode; }
    // The object the control holds, passed to the screen with focus moves.
    void SetInterface(ICtrlWindow* self) { m_pSelf = self; }
    // Relays mouse input (and keys as the kind says) from target in design mode and turns its
    // Tab key into a focus move.
    void Attach(wxWindow& target);

    CVYXCtrlBase* Control() const { return m_pControl; }
    ICtrlWindow* Interface() const { return m_pSelf; }
    bool IsDesignMode() const;
    // Runs the action on the control after the current event, through its ID.
    template <class C, class F> void Post(F action)
    {
        PostAction([action](CVYXCtrlBase& control) { action(static_cast<C&>(control)); });
    }
    // An arrow key as the client's virtual-key code, to the screen.
    void Arrow(int nVirtualKey);

private:
    void PostAction(std::function<void(CVYXCtrlBase&)> action);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyOther(wxKeyEvent& event);
    void RelayMouse(wxWindow& from, wxMouseEvent& event);

    CVYXCtrlBase* m_pControl; // not owned
    int32_t m_nCtrlID;
    CCtrlWindowContext m_Context;
    CtrlRelayKind m_Kind;
    uint64_t m_nToken = 0;
    std::optional<bool> m_bFixedDesignMode;
    ICtrlWindow* m_pSelf = nullptr;
};

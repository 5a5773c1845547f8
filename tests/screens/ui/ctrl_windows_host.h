#pragma once
// A test host for control windows: a frame whose panel hosts one screen through CWxCtrlWindows.
// It keeps the mouse and key events that reach the panel (the design-mode relay), the focus
// moves and arrow keys the screen asks for, and the event messages the screen receives.
#include "screens/ctrl_event_message.h"
#include "screens/screen_host.h"
#include "screens/screen_tab_order.h"
#include "screens/ui/wx_ctrl_windows.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_screen_base.h"
#include "tests/support/ui/ui_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/panel.h>

// One event message as the screen received it.
struct CSeenMessage {
    int32_t nCtrlID = 0;
    int32_t nMsgID = 0;
    std::vector<std::pair<std::string, std::string>> properties; // name, value
};

class CRecordingScreen final : public CVYXScreenBase {
public:
    void OnCtrlMessage(CCtrlEventMessage* message) override
    {
        CSeenMessage seen{message->m_nCtrlID, message->m_nMsgID, {}};
        for (const auto& property : message->m_Properties)
            seen.properties.emplace_back(property->m_strName, property->m_strValue);
        m_aMessages.push_back(std::move(seen));
    }
    // Adds the control (the screen owns it) and returns it.
    template <class C> C& Add(int32_t nID, CRect rect)
    {
        auto control = std::make_unique<C>();
        control->SetID(nID);
        control->SetRect(rect, {});
        control->SetTabOrder(static_cast<int32_t>(GetControls().size()));
        C& added = *control;
        GetControls().push_back(std::move(control));
        return added;
    }

    std::vector<CSeenMessage> m_aMessages;
};

struct CRelayedInput {
    wxEventType type;
    wxPoint point;
    int nKeyCode = 0;
};

class CTestHost final : public IScreenHost {
public:
    explicit CTestHost(const wxString& title, wxSize size = wxSize(520, 420))
        : m_pFrame(new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, size)),
          m_pPanel(new wxPanel(m_pFrame, wxID_ANY)), m_Windows(m_pPanel)
    {
        m_pPanel->SetBackgroundColour(*wxWHITE);
        for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK,
                                 wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION})
            m_pPanel->Bind(type, [this](wxMouseEvent& event) {
                m_aRelayed.push_back({event.GetEventType(), event.GetPosition()});
            });
        for (const auto& type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_CHAR})
            m_pPanel->Bind(type, [this](wxKeyEvent& event) {
                m_aRelayed.push_back({event.GetEventType(), wxPoint(), event.GetKeyCode()});
            });
        m_pFrame->Show();
        // The control windows take the mouse on a press, which needs them on the screen.
        EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the host frame was not shown";
    }
    ~CTestHost() override
    {
        m_Screen.DestroyWindows();
        m_pFrame->Destroy();
    }

    // Lays the screen out in the mode and makes the windows of its controls.
    void MakeWindows(bool bDesignMode)
    {
        m_Screen.Layout(this, bDesignMode, GetClientRect(), 0);
        CScreenTabOrder::CreateControlWindows(m_Screen, this, {}, {});
    }

    bool IsWindow() const override { return true; }
    CRect GetClientRect() const override
    {
        const wxSize size = m_pPanel->GetClientSize();
        return {0, 0, size.GetWidth(), size.GetHeight()};
    }
    void PostSelectionMessage(int32_t) override {}
    ICtrlWindowFactory& CtrlWindows() override { return m_Windows; }
    // The next (or previous) control in tab order takes the focus.
    void TabToNextControl(CVYXScreenBase& screen, bool bBackwards, ICtrlWindow* from) override
    {
        m_aTabs.push_back(bBackwards);
        std::vector<CVYXCtrlBase*> order = CScreenTabOrder::ControlsInTabOrder(screen);
        auto at = std::find_if(order.begin(), order.end(),
                               [from](CVYXCtrlBase* c) { return c->GetWindow() == from; });
        if (at == order.end())
            return;
        const long n = static_cast<long>(order.size());
        const long i = ((at - order.begin()) + (bBackwards ? n - 1 : 1)) % n;
        m_Windows.FocusControl(*order[i], kLabelFocusWindow);
    }
    void MoveRadioSelection(CVYXScreenBase&, int nVirtualKey, ICtrlWindow*) override
    {
        m_aArrows.push_back(nVirtualKey);
    }

    std::vector<CRelayedInput> Relayed(wxEventType type) const
    {
        std::vector<CRelayedInput> found;
        for (const CRelayedInput& input : m_aRelayed)
            if (input.type == type)
                found.push_back(input);
        return found;
    }

    wxFrame* m_pFrame;
    wxPanel* m_pPanel;
    CWxCtrlWindows m_Windows;
    CRecordingScreen m_Screen;
    std::vector<CRelayedInput> m_aRelayed;
    std::vector<bool> m_aTabs;
    std::vector<int> m_aArrows;
};

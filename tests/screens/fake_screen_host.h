#pragma once
// A host window for screen tests: a live window of a given client rectangle that counts the
// times it is asked to close.
#include "screens/screen_close_target.h"
#include "screens/screen_host.h"

class CFakeScreenHost : public IScreenHost, public IScreenCloseTarget {
public:
    explicit CFakeScreenHost(CRect client = {0, 0, 497, 362}) : m_rcClient(client) {}

    bool IsWindow() const override { return m_bLive; }
    CRect GetClientRect() const override { return m_rcClient; }
    void PostSelectionMessage(int32_t) override {}
    void TabToNextControl(CVYXScreenBase&, bool, ICtrlWindow*) override {}
    void MoveRadioSelection(CVYXScreenBase&, int, ICtrlWindow*) override {}
    void SendClose() override { ++m_nCloses; }

    CRect m_rcClient;
    bool m_bLive = true;
    int m_nCloses = 0;
};

#pragma once
// Stand-ins for the control kinds, the screen kinds and the windows in screen and control tests:
// a control kind with one element and one binary field of its own, a screen kind with a default
// event and a message id of its own, and windows that record what they are asked to do.
#include "foundation/xml_document.h"
#include "screens/control_factory.h"
#include "screens/ctrl_window.h"
#include "screens/screen_host.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_screen_base.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class CTestCtrl : public CVYXCtrlBase {
    RV_DECLARE_SERIAL(CTestCtrl)
public:
    CTestCtrl() = default;
    explicit CTestCtrl(int32_t nType, int32_t nID = 0) : CVYXCtrlBase(nType) { m_nID = nID; }

    // The base form, then version 1 and the caption.
    void Serialize(CArchive& ar) override;
    // "Caption"; an older form's "FilePath" is kept for the screen's reader.
    std::span<const std::string_view> KindFields() const override;
    void ReadKindField(CXmlDocument& doc, int nField) override;
    bool SaveKindXML(CXmlDocument& doc) const override;
    void SetText(std::string_view text) override { m_strText = text; }
    ICtrlWindow* GetWindow() const override { return m_pWindow; }
    void DestroyWindow() override { ++m_nDestroyed; }
    bool TakeLegacyFilePath(std::string& path) override;

    std::string m_strCaption;
    std::string m_strText;
    std::string m_strFilePath;
    bool m_bFilePathRead = false;
    ICtrlWindow* m_pWindow = nullptr; // not owned
    int m_nDestroyed = 0;
};

// Installs CTestCtrl as the kind of the given type codes while it lives, then puts back what was
// registered before.
class CScopedTestKinds {
public:
    explicit CScopedTestKinds(std::initializer_list<int32_t> types);
    ~CScopedTestKinds();
    CScopedTestKinds(const CScopedTestKinds&) = delete;
    CScopedTestKinds& operator=(const CScopedTestKinds&) = delete;

private:
    std::map<int32_t, CControlFactory::Creator> m_saved;
};

// A screen kind: the default event "On Preload", and "IDS_TEST_KIND" with the text "Kind text",
// which it prunes before saving. It records the event scripts it is asked to run and the
// controls whose layout records it is asked to update.
class CTestScreen : public CVYXScreenBase {
public:
    explicit CTestScreen(int32_t nType = kScreenButtons);

    void Reset() override;
    void AddDefaultEvents() override;
    void PruneStringIDs() override { RemoveStringID("IDS_TEST_KIND"); }
    void AddStringIDs() override { AddStringID("IDS_TEST_KIND", "Kind text"); }
    void RunEventScript(const std::string& title, const std::string& script,
                        const std::string& preamble) override
    {
        m_aRuns.push_back(title + "|" + script + "|" + preamble);
    }
    void UpdateLayoutRecord(CVYXCtrlBase& control) override
    {
        m_aLayoutUpdates.push_back(control.GetID());
    }

    // Appends a CTestCtrl and returns it.
    CTestCtrl& AddControl(int32_t nType, int32_t nID);

    int32_t m_nKindType;
    std::vector<std::string> m_aRuns;
    std::vector<int32_t> m_aLayoutUpdates;
};

class CTestWindow : public ICtrlWindow {
public:
    bool IsWindow() const override { return m_bAlive; }
    void Show(bool bShow) override { m_bShown = bShow; }
    void Enable(bool bEnable) override { m_bEnabled = bEnable; }
    void Move(const CRect& rect) override { m_aMoves.push_back(rect); }

    bool m_bAlive = true;
    bool m_bShown = true;
    bool m_bEnabled = true;
    std::vector<CRect> m_aMoves;
};

class CTestHost : public IScreenHost {
public:
    bool IsWindow() const override { return m_bAlive; }
    CRect GetClientRect() const override { return m_rcClient; }
    void PostSelectionMessage(int32_t nCtrlID) override { m_aPosted.push_back(nCtrlID); }
    void TabToNextControl(CVYXScreenBase&, bool bBackwards, ICtrlWindow* from) override
    {
        m_aKeys.push_back(std::string(bBackwards ? "shift-tab" : "tab") + (from ? " from" : ""));
    }
    void MoveRadioSelection(CVYXScreenBase&, int nVirtualKey, ICtrlWindow*) override
    {
        m_aKeys.push_back("arrow " + std::to_string(nVirtualKey));
    }

    bool m_bAlive = true;
    CRect m_rcClient{0, 0, 640, 480};
    std::vector<int32_t> m_aPosted;
    std::vector<std::string> m_aKeys;
};

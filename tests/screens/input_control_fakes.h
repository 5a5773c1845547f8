#pragma once
// Test doubles for the button, check-box, combo-box and edit-field controls: fake control windows
// that keep their state and a log of what the control asked of them, a host window that makes
// them, and a screen with one message table that records the script preambles its
// "On Ctrl Message" event would receive.
#include "screens/button_window.h"
#include "screens/check_box_window.h"
#include "screens/combo_box_window.h"
#include "screens/ctrl_window_factory.h"
#include "screens/masked_edit_window.h"
#include "screens/screen_host.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What every fake window shares: alive until told otherwise, shown, enabled, and a call log.
template <class Interface, class Desc> class CFakeWindow : public Interface {
public:
    explicit CFakeWindow(const Desc& desc) : m_Spec(desc) {}
    ~CFakeWindow() override
    {
        if (!m_pHistory)
            return;
        m_pHistory->insert(m_pHistory->end(), m_aCalls.begin(), m_aCalls.end());
        m_pHistory->push_back("Deleted");
    }
    CFakeWindow(const CFakeWindow&) = delete;
    CFakeWindow& operator=(const CFakeWindow&) = delete;

    bool IsWindow() const override { return m_bAlive; }
    void Show(bool bShow) override { Log(bShow ? "Show" : "Hide"); }
    void Enable(bool bEnable) override { Log(bEnable ? "Enable" : "Disable"); }
    void Move(const CRect&) override { Log("Move"); }

    void Log(std::string call) { m_aCalls.push_back(std::move(call)); }
    bool Called(std::string_view call) const
    {
        return std::find(m_aCalls.begin(), m_aCalls.end(), call) != m_aCalls.end();
    }

    Desc m_Spec;
    bool m_bAlive = true;
    std::vector<std::string> m_aCalls;
    // Receives the calls, then "Deleted", when the window is deleted.
    std::vector<std::string>* m_pHistory = nullptr;
};

class CFakeButtonWindow final : public CFakeWindow<IButtonWindow, CButtonWindowSpec> {
public:
    explicit CFakeButtonWindow(const CButtonWindowSpec& desc)
        : CFakeWindow(desc), m_strText(desc.strCaption)
    {
    }
    std::string GetWindowText() const override { return m_strText; }
    void SetWindowText(std::string_view text) override { m_strText = text; }
    void SetDefaultStyle(bool bDefault) override { m_bDefault = bDefault; }
    bool IsDefault() const override { return m_bDefault; }
    void PostClick() override { Log("PostClick"); }

    std::string m_strText;
    bool m_bDefault = false;
};

class CFakeCheckBoxWindow final : public CFakeWindow<ICheckBoxWindow, CCheckBoxWindowSpec> {
public:
    explicit CFakeCheckBoxWindow(const CCheckBoxWindowSpec& desc)
        : CFakeWindow(desc), m_strText(desc.strLabel)
    {
    }
    std::string GetWindowText() const override { return m_strText; }
    void SetLabel(std::string_view text) override { m_strText = text; }
    int32_t GetCheck() const override { return m_nCheck; }
    void SetCheck(int32_t nCheck) override
    {
        m_nCheck = nCheck;
        Log("SetCheck " + std::to_string(nCheck));
    }
    void PostClick() override { Log("PostClick"); }

    std::string m_strText;
    int32_t m_nCheck = 0;
};

// A list that keeps its items in insertion order (the fakes are never made sorted).
class CFakeComboBoxWindow final : public CFakeWindow<IComboBoxWindow, CComboBoxWindowSpec> {
public:
    using CFakeWindow::CFakeWindow;

    struct Item {
        std::string text;
        uint32_t data = 0;
    };

    int32_t AddString(std::string_view text) override
    {
        if (m_bRefuseAdd)
            return -2;
        m_aItems.push_back({std::string(text)});
        return static_cast<int32_t>(m_aItems.size()) - 1;
    }
    int32_t InsertString(int32_t nIndex, std::string_view text) override
    {
        if (nIndex < 0 || nIndex > GetCount())
            return AddString(text);
        m_aItems.insert(m_aItems.begin() + nIndex, {std::string(text)});
        return nIndex;
    }
    void ResetContent() override { m_aItems.clear(); }
    int32_t GetCount() const override { return static_cast<int32_t>(m_aItems.size()); }
    std::string GetLBText(int32_t nIndex) const override { return m_aItems.at(nIndex).text; }
    void SetItemData(int32_t nIndex, uint32_t nData) override { m_aItems.at(nIndex).data = nData; }
    uint32_t GetItemData(int32_t nIndex) const override { return m_aItems.at(nIndex).data; }
    int32_t FindStringExact(std::string_view text) const override
    {
        for (size_t i = 0; i < m_aItems.size(); ++i) {
            if (m_aItems[i].text == text)
                return static_cast<int32_t>(i);
        }
        return -1;
    }
    // A position outside the list selects nothing.
    void SetCurSel(int32_t nIndex) override
    {
        Log("SetCurSel " + std::to_string(nIndex));
        m_nCurSel = nIndex >= 0 && nIndex < GetCount() ? nIndex : -1;
    }
    int32_t GetCurSel() const override { return m_nCurSel; }
    std::string GetWindowText() const override { return m_strText; }
    void SetWindowText(std::string_view text) override { m_strText = text; }
    void AddSortStyle() override { Log("AddSortStyle"); }
    int32_t GetItemHeight(int32_t nIndex) const override { return nIndex < 0 ? 18 : 13; }
    int32_t GetClientWidth() const override { return m_Spec.rect.Width(); }
    void SetSize(CSize size) override { m_Size = size; }
    void RemoveTextLimit() override { Log("RemoveTextLimit"); }

    std::vector<Item> m_aItems;
    int32_t m_nCurSel = -1;
    std::string m_strText;
    CSize m_Size;
    bool m_bRefuseAdd = false;
};

class CFakeEditWindow final : public CFakeWindow<IMaskedEditWindow, CMaskedEditWindowSpec> {
public:
    explicit CFakeEditWindow(const CMaskedEditWindowSpec& desc)
        : CFakeWindow(desc), m_strText(desc.strText), m_bReadOnly(desc.dwStyle & ES_READONLY)
    {
    }
    std::string GetWindowText() const override { return m_strText; }
    void SetWindowText(std::string_view text) override { m_strText = text; }
    void SetReadOnly(bool bReadOnly) override { m_bReadOnly = bReadOnly; }
    void SetSel(int32_t nStart, int32_t nEnd, bool bScroll) override
    {
        Log("SetSel " + std::to_string(nStart) + " " + std::to_string(nEnd) +
            (bScroll ? " scroll" : ""));
    }

    std::string m_strText;
    bool m_bReadOnly;
};

// What the host keeps of the windows it made for one control kind; bFail makes the next windows
// fail to be created.
template <class Fake> struct CFakeMade {
    template <class Desc> std::unique_ptr<Fake> Make(const Desc& desc)
    {
        ++nMade;
        if (bFail)
            return nullptr;
        auto window = std::make_unique<Fake>(desc);
        window->m_pHistory = &aHistory;
        pLast = window.get();
        return window;
    }

    bool bFail = false;
    int nMade = 0;
    Fake* pLast = nullptr; // the last window made (owned by its control)
    // The calls of the windows deleted so far, each followed by "Deleted". The host must outlive
    // the controls it serves.
    std::vector<std::string> aHistory;
};

// The window hosting a screen: it makes fake windows for the four kinds.
class CFakeHost final : public IScreenHost, public CNoCtrlWindows {
public:
    ICtrlWindowFactory& CtrlWindows() override { return *this; }
    bool IsWindow() const override { return true; }
    CRect GetClientRect() const override { return {0, 0, 497, 362}; }
    void PostSelectionMessage(int32_t) override {}
    void TabToNextControl(CVYXScreenBase&, bool, ICtrlWindow*) override {}
    void MoveRadioSelection(CVYXScreenBase&, int, ICtrlWindow*) override {}

    std::unique_ptr<IButtonWindow> CreateButtonWindow(CVYXCtrlButton&,
                                                      const CButtonWindowSpec& desc) override
    {
        return m_Buttons.Make(desc);
    }
    std::unique_ptr<ICheckBoxWindow> CreateCheckBoxWindow(CVYXCtrlCheckBox&,
                                                          const CCheckBoxWindowSpec& desc) override
    {
        return m_CheckBoxes.Make(desc);
    }
    std::unique_ptr<IComboBoxWindow> CreateComboBoxWindow(CVYXCtrlComboBox&,
                                                          const CComboBoxWindowSpec& desc) override
    {
        std::unique_ptr<CFakeComboBoxWindow> window = m_Combos.Make(desc);
        if (window)
            window->m_bRefuseAdd = m_bCombosRefuseItems;
        return window;
    }
    std::unique_ptr<IMaskedEditWindow>
    CreateMaskedEditWindow(CVYXCtrlEditField&, const CMaskedEditWindowSpec& desc) override
    {
        return m_Edits.Make(desc);
    }

    CFakeMade<CFakeButtonWindow> m_Buttons;
    CFakeMade<CFakeCheckBoxWindow> m_CheckBoxes;
    CFakeMade<CFakeComboBoxWindow> m_Combos;
    CFakeMade<CFakeEditWindow> m_Edits;
    bool m_bCombosRefuseItems = false; // the combo lists made take no items
};

// A host that makes no windows: it keeps the windowless factory.
class CPlainHost final : public IScreenHost {
public:
    bool IsWindow() const override { return true; }
    CRect GetClientRect() const override { return {0, 0, 497, 362}; }
    void PostSelectionMessage(int32_t) override {}
    void TabToNextControl(CVYXScreenBase&, bool, ICtrlWindow*) override {}
    void MoveRadioSelection(CVYXScreenBase&, int, ICtrlWindow*) override {}
};

// A screen with one (default) message table that keeps the preambles of its "On Ctrl Message"
// event instead of running the script.
class CPreambleScreen final : public CVYXScreenBase {
public:
    CPreambleScreen()
    {
        auto table = std::make_unique<CVYXLanguageFile>();
        table->m_Language.m_strName = "English";
        table->m_Language.m_nPrimary = 9;
        table->m_Language.m_bDefault = 1;
        GetLanguageFiles().push_back(std::move(table));
        GetLanguageSelector().SelectLanguage(9, {});
        AddEvent("On Ctrl Message", "number e_CtrlID, number e_MsgID, table e_Details", "");
    }
    void RunEventScript(const std::string&, const std::string&,
                        const std::string& preamble) override
    {
        m_aPreambles.push_back(preamble);
    }
    CVYXLanguageFile& Table() { return *GetLanguageFiles().front(); }
    // The text of the id in the table, or "(missing)".
    std::string Message(std::string_view id)
    {
        CVYXMessageID* message = Table().FindMessage(id);
        return message ? message->m_strText : "(missing)";
    }
    void SetMessage(std::string_view id, std::string_view text)
    {
        SetMessageText(Table().m_aMessages, id, text);
    }

    std::vector<std::string> m_aPreambles;
};

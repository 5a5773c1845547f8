#pragma once
// The Custom screen (type 170): a freely laid-out wizard page. Instead of a layout algorithm it
// keeps one layout record per control, in a list whose order is the controls' z-order (head at
// the back, tail at the front) and tab order, and applies the records whenever it is laid out.
// It hands new controls their IDs and keeps the screen's control ID constants in step.
//
// Invariant kept by AddControl and RemoveControl: every control has one record with its ID.
#include "foundation/xml_document.h"
#include "screens/custom_ctrl_info.h"
#include "screens/vyx_screen_navigate_btns_base.h"

#include <memory>
#include <vector>

// The layout records in z-order; the list owns them.
using CCustomCtrlList = std::vector<std::unique_ptr<CCustomCtrlInfo>>;

class CVYXScreenCustom : public CVYXScreenNavigateBtnsBase {
    RV_DECLARE_SERIAL(CVYXScreenCustom)
public:
    explicit CVYXScreenCustom(EScreenMadeFor madeFor = EScreenMadeFor::New);

    // Installs the kind with the screen factory.
    static bool RegisterKind();

    // The navigation base's form, then version 1 and the records as a tagged object list;
    // reading appends to the list.
    void Serialize(CArchive& ar) override;
    // The navigation base's Reset, no records, type 170, no parent window; the ID-constants
    // document is read again from "\Data\_ctrl_IDs.xml" of the program folder when next needed.
    void Reset() override;
    void DeleteContents() override;
    // The navigation base's layout, then every record that has its control, head to tail: tab
    // order from 1, the record's rectangle and the text of the current language. A message id
    // no table knows is added with the control's default text. Radio buttons form one group.
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    void AddDefaultTexts(CMessageList& messages) override;
    // "CustomCtrlList" with one "CustomCtrlInfo" per record, in list order.
    bool LoadKindXML(CXmlDocument& doc) override;
    bool SaveKindXML(CXmlDocument& doc) const override;
    void AddStringIDs() override;
    void UpdateLayoutRecord(CVYXCtrlBase& control) override;

    // Gives a control with ID 0 the first free ID of its type, adds its texts, puts its record at
    // the front, takes ownership and records its constant. Nothing for null.
    void AddControl(std::unique_ptr<CVYXCtrlBase> control);
    // Takes out the control's texts, its record and its constant; the caller takes the control
    // out of the control list. Nothing for null.
    void RemoveControl(CVYXCtrlBase* control);

    // The first record of the ID, or null.
    CCustomCtrlInfo* FindLayoutRecord(int32_t nID) const;
    // Z-order changes; nothing for an ID without a record.
    void BringControlToFront(int32_t nID);
    void SendControlToBack(int32_t nID);
    void MoveControlForward(int32_t nID);
    void MoveControlBackward(int32_t nID);

    const CCustomCtrlList& GetCustomCtrlList() const { return m_aCustomCtrlList; }
    // The ID-constants document (empty when the file cannot be read), read on first use after a
    // Reset: a project loads thousands of screens that never need it.
    CXmlDocument& GetIDConstants();

private:
    int32_t FirstFreeID(int32_t nBaseID) const;
    CCustomCtrlList::iterator FindRecord(int32_t nID);
    void LayOutControl(CVYXCtrlBase& control, const CRect& rect);

    // Made on first use: most screens never need it.
    std::unique_ptr<CXmlDocument> m_pIDConstants;
    bool m_bIDConstantsRead = false;
    CCustomCtrlList m_aCustomCtrlList;
    int32_t m_nNextTabOrder = 0; // not stored
};

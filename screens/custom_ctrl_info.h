#pragma once
// The layout record of one control of a Custom screen: the control's ID and its rectangle in the
// screen's own coordinates. The screen keeps one per control, in z-order.
#include "foundation/serial_object.h"
#include "screens/screen_geometry.h"

#include <cstdint>

class CXmlDocument;

// The ID of a record that places no control yet.
constexpr int32_t kNoCustomCtrlID = -99;

class CCustomCtrlInfo : public CSerialObject {
    RV_DECLARE_SERIAL(CCustomCtrlInfo)
public:
    CCustomCtrlInfo() = default;
    CCustomCtrlInfo(int32_t nID, int32_t left, int32_t top, int32_t right, int32_t bottom)
        : m_nID(nID), m_rcRect{left, top, right, bottom}
    {
    }

    // DWORD 1 (version, ignored on reading), ID, then left, top, right and bottom.
    void Serialize(CArchive& ar) override;
    // Reads the "CustomCtrlInfo" at the child position, else the first "CustomCtrlInfo" child;
    // false without one. Missing or non-numeric attributes count as 0.
    bool LoadXML(CXmlDocument& doc);
    // Adds the empty child "CustomCtrlInfo" with "Left", "Top", "Width", "Height" and "ID".
    bool SaveXML(CXmlDocument& doc) const;

    int32_t GetID() const { return m_nID; }
    void SetID(int32_t nID) { m_nID = nID; }
    CRect GetRect() const { return m_rcRect; }
    void SetRect(const CRect& rect) { m_rcRect = rect; }

private:
    int32_t m_nID = kNoCustomCtrlID;
    CRect m_rcRect;
};

#pragma once
// One named, ordered list of screens: the client data holds the client's screen lists, the server
// file data the server's. The list owns its screens.
//
// Binary form: a 32-bit 1, Name, Expanded (32 bits), the screens as a tagged object list.
// XML form: "ScreenList" holding "Name", "Expanded" and "RV20Screens" with one "Screen" per
// screen (each with its message tables).
#include "foundation/serial_object.h"
#include "project/screen_list_values.h"

#include <cstdint>
#include <string>
#include <vector>

class CSessionVarList;
class CXmlDocument;

class CScreenListData : public CSerialObject {
    RV_DECLARE_SERIAL(CScreenListData)
public:
    static constexpr const char* kDefaultName = "New List";

    CScreenListData();
    ~CScreenListData() override;
    CScreenListData(const CScreenListData&) = delete;
    CScreenListData& operator=(const CScreenListData&) = delete;

    // Reading skips the leading word unchecked and replaces the screens.
    void Serialize(CArchive& ar) override;
    // Adds "ScreenList" after the child position; false when the document has no element to add
    // it to.
    bool SaveXML(CXmlDocument& doc, const SScreenListContext& context = {}) const;
    // Reads the "ScreenList" at the child position, else the first such child; a missing "Name"
    // or "Expanded" keeps its value, the screens are replaced. False, nothing changed, when there
    // is none. Screens left out are reported to pProblems, prefixed with the list's name.
    bool LoadXML(CXmlDocument& doc, std::vector<std::string>* pProblems = nullptr,
                 const SScreenListContext& context = {});

    // Every screen's texts, event scripts and message texts expanded with the list.
    void ExpandVariables(const CSessionVarList& vars);

    std::string m_strName = kDefaultName;
    CScreenList m_aScreens;   // in display order
    uint32_t m_bExpanded = 0;  // the screens panel shows the list opened
};

#pragma once
// What the client side and the server side of the project share: their scripts and their screen
// lists, the lookup of a script by name, and the lists' binary and XML forms, which both sides
// write first and in the same way. Owns every object of both lists.
#include "foundation/serial_object.h"
#include "project/screen_list_values.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CQMEvent;
class CSessionVarList;
class CXmlDocument;

class CScriptsAndScreens : public CSerialObject {
public:
    // The screen lists' element under the side's own.
    static constexpr const char* kScreenListsElement = "ScreenDataLists";

    CScriptsAndScreens();
    ~CScriptsAndScreens() override;
    CScriptsAndScreens(const CScriptsAndScreens&) = delete;
    CScriptsAndScreens& operator=(const CScriptsAndScreens&) = delete;

    // The first script whose name equals name without regard to case, or null.
    CQMEvent* FindScript(std::string_view name) const;
    // Its index in the script list, or -1.
    int FindScriptPos(std::string_view name) const;

    std::vector<std::unique_ptr<CQMEvent>> m_aScripts;
    CScreenListVector m_aScreenLists;

protected:
    // Deletes every script, then appends one with the name and text.
    void ResetToOneScript(std::string_view name, std::string_view text);
    // Expands the list's variables in every script's text and every screen.
    void ExpandScriptsAndScreens(const CSessionVarList& vars);
    // The scripts, then the screen lists, as tagged object lists; reading replaces both.
    void SerializeScriptsAndScreens(CArchive& ar);
    // "Events", then the screen lists' element, at the child position.
    void SaveScriptsAndScreensXML(CXmlDocument& doc, const SScreenListContext& context) const;
    // Replaces both lists from the elements at the child position (empty when missing); screens
    // left out are reported to pProblems.
    void LoadScriptsAndScreensXML(CXmlDocument& doc, std::vector<std::string>* pProblems,
                                  const SScreenListContext& context);
};

#pragma once
// The "Settings" page of an update-server editor sheet: the fields common to every kind (name,
// folder, the name the page started with) and the checks made when the page is left or OK is
// pressed: a whole number in every number box, a name, a folder, and a name no other server of
// the project has (ignoring case; the server's own name may change its letter case). A refused
// check says why in a "Notice", puts the focus on the box and keeps the author's input.
//
// The fields are public: the caller fills them before the sheet runs and reads them after OK.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <wx/panel.h>

class CServerFileLocation;
class wxFlexGridSizer;
class wxStaticBoxSizer;
class wxTextCtrl;

class CUpdateServerSettingsPage : public wxPanel {
public:
    // servers: the project's update servers, which a new name must not repeat.
    CUpdateServerSettingsPage(wxWindow* parent, const std::vector<std::unique_ptr<CServerFileLocation>>& servers);

    // The help topic of the page's kind.
    virtual std::string GetHelpTopic() const = 0;
    // The location type whose messages the page shows (0 HTTP, 2 FTP, 3 LAN).
    virtual int32_t GetMessageType() const = 0;

    // The controls from the fields; the first time, the name becomes the initial name.
    bool TransferDataToWindow() override;
    // The fields from the controls; false (after saying why) for a number box that holds no whole
    // number or a character with no place in the project's code page.
    bool TransferDataFromWindow() override;
    // Reads the controls and checks them; false keeps the page.
    bool OnKillActive();

    // The fields from the server's record (name and folder here, the kind's own in the kinds),
    // and the record from the fields.
    virtual void LoadFrom(const CServerFileLocation& entry);
    virtual void StoreInto(CServerFileLocation& entry) const;

    wxTextCtrl* GetNameBox() const { return m_pName; }
    wxTextCtrl* GetLocationBox() const { return m_pLocation; }

    std::string m_strName;
    std::string m_strInitialName;
    std::string m_strLocation;

protected:
    // The kind's own fields, after and before the common ones.
    virtual void ShowFields() = 0;
    virtual bool ReadFields() = 0;

    // A labelled row of the grid; the control stretches.
    static void AddRow(wxFlexGridSizer* grid, const wxString& label, wxWindow* control);
    static wxTextCtrl* MakeNumberBox(wxWindow* parent);
    // The box's text in the project's code page; false (said) when a character has none.
    bool ReadText(wxTextCtrl* box, std::string* text);
    // The box's whole number; false after "Please enter an integer." with the focus on the box.
    bool ReadNumber(wxTextCtrl* box, int32_t* value);
    static void Refuse(wxWindow* box, const std::string& text);

    wxTextCtrl* m_pName = nullptr;
    wxTextCtrl* m_pLocation = nullptr;

private:
    const std::vector<std::unique_ptr<CServerFileLocation>>& m_servers;
    bool m_bShown = false;
};

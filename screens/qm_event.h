#pragma once
// A script attached to a named event: a screen holds one per event of its kind, the project holds
// the client's and server's global scripts. Owners look events up by Name without regard to case.
#include "foundation/serial_object.h"
#include "foundation/shared_text.h"

#include <cstdint>
#include <string>
#include <vector>

class CXmlDocument;

class CQMEvent : public CSerialObject {
    RV_DECLARE_SERIAL(CQMEvent)
public:
    CQMEvent() = default;

    // Binary form: version 1, Args, Name, Script. The bookmarks are not part of it: a copy made
    // through it has none, and reading leaves them as they were.
    void Serialize(CArchive& ar) override;
    // Reads the "Event" at the child position, or the current element when that is an "Event".
    // False when neither is one, or when "Name" or "Script" is missing (fields read before the
    // missing one keep their new values). Absent "Args" and "BookMarks" keep their values.
    bool LoadXML(CXmlDocument& doc);
    // Adds "Event" (Name, Args, Script, BookMarks) after the child position; it becomes the child
    // position. False only when the document has no element to add it to.
    bool SaveXML(CXmlDocument& doc) const;

    std::string m_strArgs;   // the declaration of what the script receives
    std::string m_strName;
    // Lua text; an undo snapshot of a large one shares it until it changes.
    CSharedText m_strScript;
    std::vector<uint32_t> m_aBookmarks; // line numbers bookmarked in the script editor

private:
    // Reads "BookMarks" at the child position.
    void ReadBookmarks(CXmlDocument& doc);
};

/*
 * Takes the texts of an exported language file over into a screen. Import loads the file, lets
 * Read sort it into a result and an SContent, asks about a differing screen type and then hands
 * the table to Apply. Apply is the one step that changes the screen, so the earlier returns leave
 * it untouched.
 */
#include "designer/screen_language_importer.h"

#include "foundation/notifier.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/vyx_screen_base.h"

CScreenLanguageImporter::ERead CScreenLanguageImporter::Read(CXmlDocument& doc, SContent& content)
{
    if (!doc.FindElement("ExportedScreenData"))
        return ERead::kNotExported;
    int type = 0;
    // Without a type the 0 of SContent stays, and Import then skips its question.
    if (XMLReadInt(doc, "ScreenType", type))
        content.nScreenType = type;
    if (!doc.FindChildElement("VYX70Messages") || !content.table.LoadXML(doc))
        return ERead::kInvalid;
    return ERead::kRead;
}

bool CScreenLanguageImporter::Apply(CVYXScreenBase& screen, const CVYXLanguageFile& table)
{
    CVYXLanguageFile* target = screen.GetLanguageSelector().FindLanguageFile(
        table.m_Language.m_nPrimary, table.m_Language.m_aSecondary);
    if (!target)
        return false;
    for (const CVYXMessageID& message : table.m_aMessages) {
        // With ids A and B in the table and B and C in the file, B takes the new text, A keeps its
        // own and C is dropped.
        if (CVYXMessageID* known = target->FindMessage(message.m_strID))
            known->m_strText = message.m_strText;
    }
    return true;
}

bool CScreenLanguageImporter::Import(CVYXScreenBase& screen, const std::string& path)
{
    CXmlDocument doc;
    SContent content;
    // The file is read in full before any question, so the answer cannot change what it holds.
    const ERead read = doc.LoadFile(path) ? Read(doc, content) : ERead::kNotExported;
    if (read == ERead::kNotExported) {
        NotifyError("Failed to load language file: " + path);
        return false;
    }
    // Comes before the invalid-table message; any answer but Yes ends the import without a further
    // message.
    if (content.nScreenType != 0 && content.nScreenType != screen.m_nType &&
        Notifier().Ask("Wrong Screen Type", kWrongTypeQuestion, NotifyAnswer::No) != NotifyAnswer::Yes)
        return false;
    if (read == ERead::kInvalid) {
        NotifyError("Invalid language file: " + path);
        return false;
    }
    if (!Apply(screen, content.table)) {
        NotifyError("Cannot import messages. Your project does not include support for: " +
                    content.table.m_Language.m_strName);
        return false;
    }
    Notifier().Show("Status", "Messages imported successfully.");
    return true;
}

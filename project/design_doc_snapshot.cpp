// The binary form of the project document, used only for undo snapshots in memory.
#include "project/design_doc.h"

#include "foundation/archive.h"
#include "foundation/notifier.h"

// The storing branch below and ReadSnapshot must name the same members in the same order, since
// each read takes up where the one before it stopped.
void CDesignDoc::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        ReadSnapshot(ar);
        return;
    }
    ar << kSnapshotVersion << kSnapshotSubVersion << kProductName;
    m_ClientData.Serialize(ar);
    m_ServerData.Serialize(ar);
    ar.WriteObjectList(m_Languages.List());
    m_SessionVars.Serialize(ar);
    m_IncludeList.Serialize(ar);
}

void CDesignDoc::ReadSnapshot(CArchive& ar)
{
    uint32_t version = 0;
    uint32_t subVersion = 0;
    std::string product;
    // The product name is read only to get past it; no check compares it.
    ar >> version >> subVersion >> product;
    // Both version checks come before any member is read, so a refused snapshot leaves the
    // document as it was.
    if (version != kSnapshotVersion) {
        Notifier().Show("Error", "This is not a valid Ravolin project file.\n"
                                 "Use the Project Converter to update your project.");
        ar.SetError("Unknown snapshot version");
        return;
    }
    if (subVersion != kSnapshotSubVersion) {
        Notifier().Show("Error", "Unrecognized project file version.");
        ar.SetError("Unknown snapshot sub-version");
        return;
    }
    m_ClientData.Serialize(ar);
    m_ServerData.Serialize(ar);
    // The languages held so far go first, so that none of them stays beside the stored ones.
    m_Languages.List().clear();
    ar.ReadObjectList(m_Languages.List());
    m_SessionVars.Serialize(ar);
    m_IncludeList.Serialize(ar);
    // Screens read are new objects, made without a document.
    AdoptScreens();
}

// Screens of a version-1.0 project: each standard screen placed in one of six screen lists by its
// identity bit, or among the excluded screens when the project's screen mask leaves it out.
#include "import_v1/legacy_project_importer.h"
#include "import_v1/standard_screen_factory.h"
#include "project/design_doc.h"
#include "project/screen_list_data.h"
#include "screens/vyx_screen_base.h"

namespace {

// The values index both kListNames and the array of lists in ImportScreens, so a new list goes
// before kListCount and its name at the same position in kListNames.
enum EList { kWizard, kExcluded, kUpdateRequired, kNotRequired, kUpdateFailed, kUpdateFinished, kListCount };

constexpr const char* kListNames[kListCount] = {"Wizard Screens", "Excluded Wizard Screens",
                                                "Update Required", "Update Not Required",
                                                "Update Failed", "Update Finished"};

// Ties a screen's identity bit to its list and to the importer flag that records its placement.
// The flag is a pointer to member, so the table can be constant and still serve whichever importer
// runs.
struct SPlacement {
    uint32_t bit;
    EList list;
    uint32_t CLegacyProjectImporter::*flag; // null: none
};

// Updating Software and Update Cancelled go to the excluded list even when the mask includes them,
// and no flag records them. A screen whose bit is not in this table is excluded as well.
constexpr SPlacement kPlacements[] = {
    {CStandardScreenFactory::Welcome, kWizard, &CLegacyProjectImporter::m_bHasWelcome},
    {CStandardScreenFactory::CheckForUpdate, kWizard, &CLegacyProjectImporter::m_bHasCheckForUpdate},
    {CStandardScreenFactory::UpdateAvailable, kUpdateRequired, &CLegacyProjectImporter::m_bHasUpdateAvailable},
    {CStandardScreenFactory::AlreadyUpdated, kNotRequired, &CLegacyProjectImporter::m_bHasAlreadyUpdated},
    {CStandardScreenFactory::UpdatingSoftware, kExcluded, nullptr},
    {CStandardScreenFactory::UpdateFinished, kUpdateFinished, &CLegacyProjectImporter::m_bHasUpdateFinished},
    {CStandardScreenFactory::UpdateFailed, kUpdateFailed, &CLegacyProjectImporter::m_bHasUpdateFailed},
    {CStandardScreenFactory::UpdateCancelled, kExcluded, nullptr},
};

} // namespace

// Fills six lists held locally, then hands those with screens to the client or server side of the
// document. The flags it sets on the way decide what ImportClientScript writes.
int CLegacyProjectImporter::ImportScreens()
{
    Log("Importing screens");
    CStandardScreenFactory factory(&m_client.m_lstLanguages, m_doc);
    CProjectScreenLists& screenLists = m_doc.ScreenLists();
    // Both sides are emptied first, so the document ends up with the imported lists alone.
    screenLists.ClearLists(CProjectScreenLists::ESide::kClient);
    screenLists.ClearLists(CProjectScreenLists::ESide::kServer);

    std::unique_ptr<CScreenListData> lists[kListCount];
    for (int i = 0; i < kListCount; ++i) {
        lists[i] = std::make_unique<CScreenListData>();
        lists[i]->m_strName = kListNames[i];
    }
    const uint32_t mask = m_client.m_projectInfo.m_nScreenMask;
    for (const auto& record : m_client.m_lstScreens) {
        std::unique_ptr<CVYXScreenBase> screen = factory.CreateScreen(record.get());
        if (!screen)
            continue;
        const uint32_t bit = record->m_nID;
        const SPlacement* placement = nullptr;
        for (const SPlacement& candidate : kPlacements)
            if (candidate.bit == bit)
                placement = &candidate;
        // The mask must contain the screen's bit: with a mask of 5, bit 4 is placed and bit 2 is
        // excluded. An excluded screen leaves its flag unset, so the client script is written as
        // though the project lacked it.
        if (!placement || (mask & bit) != bit) {
            lists[kExcluded]->m_aScreens.push_back(std::move(screen));
            continue;
        }
        if (placement->flag)
            this->*placement->flag = 1;
        // With two Welcome records the later one ends up in front, since each is inserted at the
        // start.
        auto& screens = lists[placement->list]->m_aScreens;
        // Welcome opens the wizard wherever its record stands.
        if (bit == CStandardScreenFactory::Welcome)
            screens.insert(screens.begin(), std::move(screen));
        else
            screens.push_back(std::move(screen));
    }
    // Ownership moves to the document here, and lists without screens are dropped. The loop order
    // is the order in which the client side receives them.
    for (EList list : {kWizard, kExcluded, kUpdateFailed})
        if (!lists[list]->m_aScreens.empty())
            screenLists.AppendList(CProjectScreenLists::ESide::kClient, std::move(lists[list]));
    for (EList list : {kUpdateRequired, kNotRequired, kUpdateFinished})
        if (!lists[list]->m_aScreens.empty())
            screenLists.AppendList(CProjectScreenLists::ESide::kServer, std::move(lists[list]));
    return kImported;
}

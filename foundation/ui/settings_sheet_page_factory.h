#pragma once
// Makes the pages of the main frame's settings sheets. Each windows library registers the pages
// it owns (the build settings pages, the project settings pages, the theme page), one line per
// page with its place in its sheet; the frame, which links none of them, runs the sheets. A sheet
// shows its registered pages in that order, and its commands are offered once it has a page.
#include "foundation/ui/page_registry.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CDesignDoc;
class CQMResizePropSheet;
class IFrameCommands;
class wxWindow;
// The frame's sheets (shell/settings_sheet_transaction.h).
enum class ESettingsSheet;

class CSettingsSheetPageFactory {
public:
    // A made page: its window (a child of the sheet's book), its help topic, and what OK writes
    // back of the copies it was given (nothing for a page that edits lists in place).
    struct SPage {
        wxWindow* m_pWindow = nullptr;
        std::string m_strHelpTopic;
        std::function<void()> m_OnOK;
    };
    // Makes the page under the book from the document's records; commands: those of the frame the
    // sheet is opened for, whose shortcut keys the page's lists answer.
    using Maker = std::function<SPage(wxWindow* book, CDesignDoc& doc, IFrameCommands& commands)>;
    // Prepares a sheet of pages (checks on leaving a page, filling at the start) once they are added.
    using SheetSetup = std::function<void(CQMResizePropSheet& sheet)>;

    // order: the page's place in its sheet (tab order). A page registered before at that place
    // is replaced, as is a sheet's setup registered before.
    static void Register(ESettingsSheet sheet, int order, std::string title, Maker maker);
    static void RegisterSheetSetup(ESettingsSheet sheet, SheetSetup setup);
    // Forgets every page and setup (tests).
    static void Clear();

    static bool HasPages(ESettingsSheet sheet);
    static bool HasPage(ESettingsSheet sheet, int order);

    // A page as added: its place in the sheet and what OK writes back.
    struct SAdded {
        int m_nOrder = 0;
        std::function<void()> m_OnOK;
    };
    // Adds the sheet's pages in order, with their help topics, then runs the sheet's setup.
    // Returns the pages in tab order.
    static std::vector<SAdded> AddPages(ESettingsSheet sheet, CQMResizePropSheet& target, CDesignDoc& doc,
                                        IFrameCommands& commands);

private:
    struct SEntry {
        std::string m_strTitle;
        Maker m_Make;
    };
    using Pages = CPageRegistry<std::pair<ESettingsSheet, int>, SEntry>;
    using Setups = CPageRegistry<ESettingsSheet, SheetSetup>;
    static Pages& PageEntries();
    static Setups& SetupEntries();
};

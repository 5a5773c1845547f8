#pragma once
// Makes the pages of the "Screen Properties" sheet that its own Attributes pages do not cover:
// the settings page of each screen kind and the Style page (the screen designer's windows), the
// Actions page (the script editor's). Each windows library registers the pages it owns, for one
// screen kind or for every kind; the designer's sheet, which links none of the others, asks for
// them. A page nobody registered is left out.
#include "foundation/ui/page_registry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CDesignDoc;
class CVYXScreenBase;
class IFrameCommands;
class IFrameHelp;
class wxWindow;
// The sheet's pages (screens/screen_props_page.h).
enum class EScreenPropsPage;

class CScreenPropsPageFactory {
public:
    // What a page is made for, and the help and commands of the frame the sheet was opened for.
    // The screen's control-ID constants are built and its Actions tab index
    // (m_nPropertySheetValue) is the one kept from the last time.
    struct SContext {
        CDesignDoc& m_doc;
        CVYXScreenBase& m_screen;
        IFrameHelp& m_Help;
        IFrameCommands& m_Commands;
        const std::vector<std::string>* m_pScreenNames; // every screen name of the project, or null
        std::string m_strActionsHelpKey;
    };
    // A made page: its window (a child of the sheet's book), its tab title and help topic, and
    // what the sheet asks of it; a question left empty is answered yes.
    struct SPage {
        wxWindow* m_pWindow = nullptr;
        std::string m_strTitle;
        std::string m_strHelpTopic;
        std::function<void()> m_OnSetActive;
        // The page is being left (another page, or OK); false keeps it on top.
        std::function<bool()> m_OnKillActive;
        // Cancel was asked for while the page is on top; false keeps the sheet open.
        std::function<bool()> m_OnQueryCancel;
        // The page's controls into the screen (before a preview); false when they cannot be.
        std::function<bool()> m_Store;
        // The Actions page: the index of its tab on top.
        std::function<int()> m_GetTabIndex;
    };
    using Maker = std::function<SPage(wxWindow* book, const SContext& context)>;

    static constexpr int32_t kEveryKind = 0;
    // The maker of one page; nType: a screen type code, or kEveryKind. A maker for the kind is
    // preferred to one for every kind; a later registration replaces an earlier one.
    static void Register(EScreenPropsPage page, int32_t nType, Maker maker);
    // Forgets every registered page (tests).
    static void Clear();

    // Whether a maker of the page serves a screen of type nType.
    static bool Has(EScreenPropsPage page, int32_t nType);
    // The page for the context's screen, of type nType; an empty page (no window) when none is
    // registered.
    static SPage Make(EScreenPropsPage page, int32_t nType, wxWindow* book, const SContext& context);

private:
    using Makers = CPageRegistry<std::pair<EScreenPropsPage, int32_t>, Maker>;
    static Makers& Entries();
    static const Maker* Find(EScreenPropsPage page, int32_t nType);
};

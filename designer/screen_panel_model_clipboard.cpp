// The screens pane's clipboard: the selected screens and lists as one XML document with the root
// "VYX7_CB_SCREENS"; pasted lists and screens get names unique in the project.
#include "designer/screen_panel_model.h"

#include "foundation/clipboard.h"
#include "foundation/owned_list.h"
#include "foundation/paste_all_or_nothing.h"
#include "foundation/unique_name_generator.h"
#include "foundation/xml_clipboard.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "project/design_doc.h"
#include "project/screen_list_data.h"
#include "screens/screen_loader.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>
#include <new>
#include <set>

namespace {

std::string UniquePastedName(const std::string& name, std::vector<std::string>& taken)
{
    std::string unique = CUniqueNameGenerator(" ", "", 2).MakeUniqueName(name, taken);
    taken.push_back(unique);
    return unique;
}

// Puts the document's cursor back after a reader has moved it, so that the walk over the root's
// children goes on after the element just read.
class CPasteCursorKeeper {
public:
    explicit CPasteCursorKeeper(CXmlDocument& doc) : m_doc(doc) { doc.GetPosition(m_iParent, m_iCurrent, m_iChild); }
    ~CPasteCursorKeeper() { m_doc.SetPosition(m_iParent, m_iCurrent, m_iChild); }
    CPasteCursorKeeper(const CPasteCursorKeeper&) = delete;
    CPasteCursorKeeper& operator=(const CPasteCursorKeeper&) = delete;

private:
    CXmlDocument& m_doc;
    int m_iParent = 0;
    int m_iCurrent = 0;
    int m_iChild = 0;
};

// Whether the text parses with the root and the root holds a "ScreenList".
bool HoldsScreenList(const std::string& text)
{
    CXmlDocument doc;
    if (!doc.SetDocumentText(text) || !doc.FindElement(CScreenPanelModel::kClipboardRoot))
        return false;
    return doc.FindChildElement("ScreenList");
}

// Where an object goes to stand before anchor: the end when anchor is null or not in the list (a
// vector of owning pointers or a COwnedList).
template <class List, class T>
size_t IndexOf(const List& list, const T* anchor)
{
    return static_cast<size_t>(FindOwned(list, anchor) - list.begin());
}

} // namespace

bool CScreenPanelModel::Copy()
{
    if (!GetCollection() || m_aSelection.empty())
        return false;
    CXmlDocument doc;
    doc.SetDocumentText("<" + std::string(kClipboardRoot) + "/>");
    doc.FindElement(kClipboardRoot);
    std::set<const CScreenListData*> written;
    int count = 0;
    for (const CScreenPanelItem& item : m_aSelection) {
        if (!Contains(item) || written.count(item.m_pList))
            continue;
        if (item.IsScreen()) {
            item.m_pScreen->SaveXML(doc, true);
        } else {
            // The list's screens come with it; those selected after it are not written again.
            item.m_pList->SaveXML(doc);
            written.insert(item.m_pList);
        }
        ++count;
    }
    if (count == 0)
        return false;
    return CopyXmlToClipboard(doc);
}

void CScreenPanelModel::Cut()
{
    if (Copy())
        Remove();
}

bool CScreenPanelModel::CanPaste() const
{
    return GetCollection() && ClipboardMayHoldRecords();
}

void CScreenPanelModel::Paste()
{
    auto* collection = GetCollection();
    const std::optional<std::string> records = GetClipboardXmlRecords(kClipboardRoot);
    // An empty pane needs a whole list: screens have nowhere else to go.
    if (collection && records && (!collection->empty() || HoldsScreenList(*records)))
        PasteText(*records);
}

bool CScreenPanelModel::PasteText(const std::string& text)
{
    std::vector<CScreenPanelItem> pasted;
    std::vector<CScreenPanelItem> selection;
    const CScreenPanelItem caret = m_Caret;
    try {
        selection = m_aSelection;
        return PasteRecords(text, pasted);
    } catch (const std::bad_alloc&) {
        // Lists and screens go in one at a time: those in already would be half a paste.
        TakeBackPaste(pasted, std::move(selection), caret);
        NotifyPasteOutOfMemory();
        return false;
    }
}

void CScreenPanelModel::TakeBackPaste(const std::vector<CScreenPanelItem>& pasted,
                                      std::vector<CScreenPanelItem> selection, const CScreenPanelItem& caret)
{
    if (pasted.empty())
        return;
    EraseItems(pasted);
    m_aSelection = std::move(selection);
    m_Caret = caret;
    // The tree and the preview may show pasted screens, which are gone.
    Rebuild();
    OnSelectionChanged(nullptr);
}

bool CScreenPanelModel::PasteRecords(const std::string& text, std::vector<CScreenPanelItem>& pasted)
{
    auto* collection = GetCollection();
    CXmlDocument doc;
    if (!collection || !doc.SetDocumentText(text) || !doc.FindElement(kClipboardRoot))
        return false;
    const CScreenPanelItem first = GetFirstSelected();
    CScreenListData* target = first.IsValid() ? first.m_pList
                              : collection->empty() ? nullptr
                                                    : collection->back().get();
    // Screens go before the selected screen, lists before the selected item's list; both keep
    // the clipboard's order.
    CVYXScreenBase* screenAnchor = first.m_pScreen;
    CScreenListData* listAnchor = first.m_pList;
    std::vector<std::string> listNames;
    std::vector<std::string> screenNames;
    m_pDoc->ScreenLists().GetScreenListNames(listNames);
    m_pDoc->ScreenLists().GetScreenNames(screenNames, nullptr);
    BeforeChange();
    while (doc.FindChildElement()) {
        const std::string name = doc.GetChildElementName();
        CPasteCursorKeeper keeper(doc);
        if (name == "ScreenList")
            PasteList(doc, listNames, screenNames, listAnchor, target, screenAnchor, pasted);
        else if (name == "Screen" && target)
            PasteScreen(doc, screenNames, target, screenAnchor, pasted);
    }
    if (pasted.empty())
        return false;
    m_aSelection = pasted;
    m_Caret = pasted.back();
    Rebuild();
    ShowInPreview(pasted.back().m_pScreen);
    RecordChangeOf({});
    return true;
}

void CScreenPanelModel::PasteList(CXmlDocument& doc, std::vector<std::string>& listNames,
                                  std::vector<std::string>& screenNames, CScreenListData* listAnchor,
                                  CScreenListData*& target, CVYXScreenBase*& screenAnchor,
                                  std::vector<CScreenPanelItem>& pasted)
{
    auto list = std::make_unique<CScreenListData>();
    if (!list->LoadXML(doc))
        return;
    list->m_strName = UniquePastedName(list->m_strName, listNames);
    for (const auto& screen : list->m_aScreens) {
        screen->SetDocument(m_pDoc);
        screen->m_strName = UniquePastedName(screen->m_strName, screenNames);
    }
    // Room first: an item in the collection is always one the paste can take back.
    pasted.reserve(pasted.size() + 1);
    target = m_pDoc->ScreenLists().InsertList(Side(), IndexOf(*GetCollection(), listAnchor), std::move(list));
    // The screens that follow go to the end of this list.
    screenAnchor = nullptr;
    pasted.push_back({target, nullptr});
}

void CScreenPanelModel::PasteScreen(CXmlDocument& doc, std::vector<std::string>& screenNames,
                                    CScreenListData* target, CVYXScreenBase* screenAnchor,
                                    std::vector<CScreenPanelItem>& pasted)
{
    int type = 0;
    doc.IntoElement();
    const bool hasType = XMLReadInt(doc, "Type", type);
    doc.OutOfElement();
    std::unique_ptr<CVYXScreenBase> screen = hasType ? CScreenLoader::CreateScreenForLoading(type) : nullptr;
    if (!screen)
        return;
    screen->SetDocument(m_pDoc);
    if (!screen->LoadXML(doc, true))
        return;
    screen->m_strName = UniquePastedName(screen->m_strName, screenNames);
    pasted.reserve(pasted.size() + 1);
    CVYXScreenBase* made =
        m_pDoc->ScreenLists().InsertScreen(*target, IndexOf(target->m_aScreens, screenAnchor), std::move(screen));
    pasted.push_back({target, made});
}

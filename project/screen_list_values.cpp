/*
 * Writes and reads the screens of one list, and the vector of such lists, as XML. CScreenListData
 * links the two levels: the functions for the vector call its SaveXML and LoadXML, which come back
 * here for the screens. An entry that cannot be read is dropped and reading goes on with the next,
 * so one bad screen does not cost the list. The context only changes the route: screens opened
 * from placeholders, lists taken from those read ahead, or screens handed to a sink on saving.
 */
#include "project/screen_list_values.h"

#include "foundation/xml_values.h"
#include "project/record_values.h"
#include "project/screen_list_data.h"
#include "project/screen_lists_ahead.h"
#include "project/screen_piece_sink.h"
#include "project/screen_piece_source.h"
#include "screens/screen_loader.h"
#include "screens/vyx_screen_base.h"

namespace {

// Put back after each entry, so that whatever an entry's reader does with the cursor, the search
// for the next entry goes on right after this one.
class CChildPositionKeeper {
public:
    // Must be made after the search has found the entry and before the entry is read, as both
    // reading loops do; the destructor then runs at the end of each pass.
    explicit CChildPositionKeeper(CXmlDocument& doc) : m_doc(doc)
    {
        doc.GetPosition(m_iParent, m_iCurrent, m_iChild);
    }
    ~CChildPositionKeeper() { m_doc.SetPosition(m_iParent, m_iCurrent, m_iChild); }
    CChildPositionKeeper(const CChildPositionKeeper&) = delete;
    CChildPositionKeeper& operator=(const CChildPositionKeeper&) = delete;

private:
    CXmlDocument& m_doc;
    int m_iParent = 0;
    int m_iCurrent = 0;
    int m_iChild = 0;
};

// A null pProblems discards the text, so callers need no test of their own.
void AddProblem(std::vector<std::string>* pProblems, std::string text)
{
    if (pProblems)
        pProblems->push_back(std::move(text));
}

// Entry 2 named "Intro" gives: Screen 2 ("Intro"). Without a name only the number is shown.
std::string DescribeScreen(int nEntry, const std::string& name)
{
    std::string text = "Screen " + std::to_string(nEntry);
    if (!name.empty())
        text += " (\"" + name + "\")";
    return text;
}

// The screen at the child position, made from its "Type" and read; null when that fails.
std::unique_ptr<CVYXScreenBase> ReadScreen(CXmlDocument& doc, int nEntry,
                                           std::vector<std::string>* pProblems,
                                           CScreenPieceSource* pPieces)
{
    // A build reads each screen from the project file only now (see CProjectSkeletonReader).
    if (pPieces && pPieces->IsPlaceholder(doc)) {
        CXmlDocument piece;
        // The inner call gets no piece source, so it cannot meet another placeholder and the
        // recursion ends after one step. It keeps nEntry, so problems still name the screen's
        // place in the whole list.
        return pPieces->Open(doc, piece) ? ReadScreen(piece, nEntry, pProblems, nullptr) : nullptr;
    }
    int nType = 0;
    std::string name;
    // Type and name are read ahead of the rest, because the type decides which class to create.
    // The cursor then steps out again, as LoadXML is to start from the screen's own element.
    doc.IntoElement();
    bool bHasType = XMLReadInt(doc, "Type", nType);
    XMLReadString(doc, "Name", name);
    doc.OutOfElement();

    // Described only for a problem: most screens have none.
    if (!bHasType) {
        AddProblem(pProblems, DescribeScreen(nEntry, name) + " has no \"Type\" and was left out.");
        return nullptr;
    }
    std::unique_ptr<CVYXScreenBase> result = CScreenLoader::CreateScreenForLoading(nType);
    if (!result) {
        // Tells a known kind that could not be created here from a number that stands for no kind
        // at all.
        const char* why = CScreenLoader::HasKind(nType) ? "whose screen kind is not available"
                                                        : "which is no screen kind";
        AddProblem(pProblems, DescribeScreen(nEntry, name) + " has the type " +
                                  std::to_string(nType) + ", " + why + ", and was left out.");
        return nullptr;
    }
    // On failure the partly read screen is destroyed with result and never reaches the list.
    if (!result->LoadXML(doc, true)) {
        AddProblem(pProblems, DescribeScreen(nEntry, name) + " could not be read and was left out.");
        return nullptr;
    }
    return result;
}

} // namespace

bool XMLWriteObList(CXmlDocument& doc, const CScreenList* pList, const std::string& name,
                    const SScreenListContext& context)
{
    if (!pList || !doc.AddElement(name.c_str(), nullptr, false, true))
        return false;
    doc.IntoElement();
    for (const auto& screen : *pList) {
        // Null entries are skipped without a trace in the file, so the number of elements can be
        // lower than the size of the list.
        if (!screen)
            continue;
        if (context.pSink)
            context.pSink->WriteScreen(doc, *screen);
        else
            screen->SaveXML(doc, true);
    }
    doc.OutOfElement();
    return true;
}

bool XMLReadScreenList(CXmlDocument& doc, CScreenList* pList, const std::string& name,
                       std::vector<std::string>* pProblems, const SScreenListContext& context)
{
    if (!pList)
        return false;
    // Emptied before the search, so a missing element gives an empty list and true; false is
    // returned only for a null pList.
    pList->clear();
    if (!XMLFindFirstChild(doc, name))
        return true;
    doc.IntoElement();
    int nEntry = 0;
    while (doc.FindChildElement("Screen")) {
        // Called while the cursor still stands on the entry just found, before ReadScreen can move
        // it.
        doc.PrefetchNextChild();
        CChildPositionKeeper keeper(doc);
        // The number goes up for dropped entries too, so it matches the place in the file: if the
        // second of three is left out, the third is still called Screen 3 though it is second in
        // pList.
        std::unique_ptr<CVYXScreenBase> screen = ReadScreen(doc, ++nEntry, pProblems, context.pPieces);
        if (screen)
            pList->push_back(std::move(screen));
    }
    doc.OutOfElement();
    return true;
}

bool XMLWriteScreenLists(CXmlDocument& doc, const CScreenListVector* pList,
                         const std::string& name, const SScreenListContext& context)
{
    if (!pList || !doc.AddElement(name.c_str(), nullptr, false, true))
        return false;
    doc.IntoElement();
    for (const auto& screenList : *pList) {
        if (screenList)
            screenList->SaveXML(doc, context);
    }
    doc.OutOfElement();
    return true;
}

bool XMLReadScreenLists(CXmlDocument& doc, CScreenListVector* pList, const std::string& name,
                        std::vector<std::string>* pProblems, const SScreenListContext& context)
{
    if (!pList)
        return false;
    pList->clear();
    if (!XMLFindFirstChild(doc, name))
        return true;
    // Where the lists were read ahead, the cursor stays on the element, as after reading it.
    if (context.pAhead && context.pAhead->Take(doc, *pList, pProblems))
        return true;
    // Reached when there is no reader ahead or its Take returned false; the lists are then read
    // here one by one.
    doc.IntoElement();
    while (doc.FindChildElement("ScreenList")) {
        CChildPositionKeeper keeper(doc);
        auto screenList = std::make_unique<CScreenListData>();
        // LoadXML tries the child position first, which is the "ScreenList" just found; a list it
        // cannot read is dropped.
        if (screenList->LoadXML(doc, pProblems, context))
            pList->push_back(std::move(screenList));
    }
    doc.OutOfElement();
    return true;
}

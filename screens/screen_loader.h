#pragma once
// Makes screens: an empty screen of a type code, a screen read from a screen file of the screen
// gallery ("VYX7ScreenData" with its "Screen"), and a screen from such a file added to a screen
// list under a name unique in that list. It holds only the document it loads for; callers make one
// on the stack.
//
// Each screen kind registers a creator for its type code (its static RegisterKind, called from
// start-up code, see RegisterScreenModelKinds). Only the codes 100 to 170 in steps of 5, except
// 145, can be registered.
#include "foundation/owned_list.h"
#include "screens/screen_made_for.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class CVYXScreenBase;
class CXmlDocument;
class IScreenDocument;

// A screen list's screens, owned, in list order; the list's stamp tells an undo checkpoint whether
// their order changed.
using CScreenList = COwnedList<CVYXScreenBase>;

class CScreenLoader {
public:
    // Makes a screen of its kind for what it is told.
    using Creator = std::function<std::unique_ptr<CVYXScreenBase>(EScreenMadeFor)>;

    // Screens loaded are made for the document (not owned; null: for none).
    explicit CScreenLoader(IScreenDocument* document = nullptr) : m_pDocument(document) {}
    virtual ~CScreenLoader() = default;

    // Installs the creator of the type code, replacing any earlier one; an empty creator removes
    // it. False, changing nothing, for a code without a kind.
    static bool RegisterKind(int32_t nType, Creator creator);
    // True for the codes that have a screen kind.
    static bool HasKind(int32_t nType);
    // The creator installed for the code, or an empty one.
    static Creator GetCreator(int32_t nType);
    // A new screen of the code's kind (its constructor has run Reset), or null when the code has
    // no kind or none is registered.
    static std::unique_ptr<CVYXScreenBase> CreateScreen(int32_t nType);
    // The same, made for LoadXML to fill: it has no default events or fixed controls until
    // LoadXML has run, which keeps those of a new screen wherever the file has no list.
    static std::unique_ptr<CVYXScreenBase> CreateScreenForLoading(int32_t nType);
    // A new screen of the same kind read back from the screen's binary form (through memory), for
    // the screen's document; null when no screen of that kind can be made or the form does not
    // read back.
    static std::unique_ptr<CVYXScreenBase> CopyScreen(CVYXScreenBase& screen);

    // The screen of a screen file, made for the loader's document, with one message table per
    // language of that project
    // (from the template's message files when they exist) and every message id of its kind.
    // Null when the file does not read as XML, lacks "VYX7ScreenData", its "Screen" or the
    // screen's "Type", names a type without a registered kind, or the screen does not read.
    std::unique_ptr<CVYXScreenBase> LoadScreenFile(std::string_view path);
    // The same for a screen file already read into the document.
    std::unique_ptr<CVYXScreenBase> LoadScreenDocument(CXmlDocument& doc);
    // Loads the screen file and inserts its screen into the list under a Name unique in the list
    // (without regard to case: "Welcome" becomes "Welcome 01"), with TemplateName the file's
    // title. False, changing nothing, when the list is null or the file does not exist or does
    // not load; also false when the position names no element (the screen is then discarded).
    bool AddScreenFromFile(CScreenList* list, std::string_view path, int position, bool bBefore);
    // Inserts before (bBefore) or after the element at the 0-based position; appends when the
    // position is -1 or not below the count. False, inserting nothing and leaving the screen
    // with the caller, when the list or the screen is null or the position is below -1.
    static bool InsertScreen(CScreenList* list, std::unique_ptr<CVYXScreenBase>& screen,
                             int position, bool bBefore);

private:
    IScreenDocument* m_pDocument;
};

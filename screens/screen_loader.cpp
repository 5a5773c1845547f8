/*
 * Creates screens by type code through one shared registry of creators, and fills them from XML or
 * from another screen's binary form. A file is read in two passes: the first finds the type, which
 * decides the object to create, and the second lets that object read its own data. Creators must
 * be registered before this, or the result is null. Each step owns the new screen through a
 * unique_ptr, so an early return discards it.
 */
#include "screens/screen_loader.h"

#include "foundation/archive.h"
#include "foundation/file_info.h"
#include "foundation/mem_file.h"
#include "foundation/native_path.h"
#include "foundation/unique_name_generator.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/screen_document.h"
#include "screens/kind_registry.h"
#include "screens/vyx_screen_base.h"

#include <filesystem>

namespace {

// Built on first use, so start-up code can register kinds whatever the order in which source files
// are initialized.
CKindRegistry<CVYXScreenBase, EScreenMadeFor>& ScreenRegistry()
{
    static CKindRegistry<CVYXScreenBase, EScreenMadeFor> registry;
    return registry;
}

} // namespace

bool CScreenLoader::HasKind(int32_t nType)
{
    // 105 passes, 107 fails the step test. True says only that the code may be registered, not
    // that a creator is installed.
    return nType >= kScreenStaticText && nType <= kScreenCustom && nType % 5 == 0 &&
           nType != kScreenSelectPackages;
}

bool CScreenLoader::RegisterKind(int32_t nType, Creator creator)
{
    if (!HasKind(nType))
        return false;
    ScreenRegistry().Set(nType, std::move(creator));
    return true;
}

CScreenLoader::Creator CScreenLoader::GetCreator(int32_t nType)
{
    return ScreenRegistry().Get(nType);
}

std::unique_ptr<CVYXScreenBase> CScreenLoader::CreateScreen(int32_t nType)
{
    return ScreenRegistry().Create(nType, EScreenMadeFor::New);
}

std::unique_ptr<CVYXScreenBase> CScreenLoader::CreateScreenForLoading(int32_t nType)
{
    return ScreenRegistry().Create(nType, EScreenMadeFor::Loading);
}

std::unique_ptr<CVYXScreenBase> CScreenLoader::CopyScreen(CVYXScreenBase& screen)
{
    CMemFile file(8192);
    {
        // The block ends the storing archive before the file is rewound and read by a second one.
        CArchive ar(file, CArchive::store);
        screen.Serialize(ar);
    }
    // Not the variant for loading, whose defaults are missing until LoadXML runs; here Serialize
    // fills the screen.
    std::unique_ptr<CVYXScreenBase> copy = CreateScreen(screen.m_nType);
    if (!copy)
        return nullptr;
    copy->SetDocument(screen.GetDocument());
    file.SeekToBegin();
    CArchive ar(file, CArchive::load);
    copy->Serialize(ar);
    // A read error shows only afterwards, so a partly filled copy is dropped here. The move is
    // required, since a unique_ptr cannot be copied out of the conditional.
    return ar.IsOk() ? std::move(copy) : nullptr;
}

namespace {

constexpr const char* kScreenFileRoot = "VYX7ScreenData";

// The screen file's "Type", read from its "Screen"; false when the root, the "Screen" or the
// "Type" is missing. The document is left with the root current and "Screen" as its child.
bool ReadScreenType(CXmlDocument& doc, uint32_t& nType)
{
    doc.SetPosition(0, 0, 0);
    if (!doc.FindElement(kScreenFileRoot) || !doc.FindChildElement("Screen"))
        return false;
    // "Type" lies inside "Screen", so the search goes one level down, and comes back up whether or
    // not it was found.
    doc.IntoElement();
    const bool bHasType = XMLReadUInt(doc, "Type", nType);
    doc.OutOfElement();
    return bHasType;
}

std::vector<std::string> ScreenNames(const CScreenList& list)
{
    std::vector<std::string> names;
    names.reserve(list.size());
    // Every entry is dereferenced, so the list must hold no null; InsertScreen refuses them.
    for (const auto& screen : list)
        names.push_back(screen->m_strName);
    return names;
}

} // namespace

std::unique_ptr<CVYXScreenBase> CScreenLoader::LoadScreenFile(std::string_view path)
{
    CXmlDocument doc;
    if (!doc.LoadFile(path))
        return nullptr;
    return LoadScreenDocument(doc);
}

std::unique_ptr<CVYXScreenBase> CScreenLoader::LoadScreenDocument(CXmlDocument& doc)
{
    uint32_t nType = 0;
    if (!ReadScreenType(doc, nType))
        return nullptr;
    std::unique_ptr<CVYXScreenBase> screen = CreateScreenForLoading(static_cast<int32_t>(nType));
    if (!screen)
        return nullptr;
    screen->SetDocument(m_pDocument);
    // Starts again from the top so that LoadXML finds "Screen" as the current child. The results
    // need no test, because ReadScreenType has already found both elements.
    doc.SetPosition(0, 0, 0);
    doc.FindElement(kScreenFileRoot);
    doc.FindChildElement("Screen");
    if (!screen->LoadXML(doc, false))
        return nullptr;
    screen->SynchronizeLanguages(m_pDocument ? &m_pDocument->GetProjectLanguages() : nullptr);
    screen->AddStringIDs();
    return screen;
}

bool CScreenLoader::AddScreenFromFile(CScreenList* list, std::string_view path, int position,
                                      bool bBefore)
{
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code error;
    if (!list || !std::filesystem::is_regular_file(ToNativePath(path), error))
        return false;
    std::unique_ptr<CVYXScreenBase> screen = LoadScreenFile(path);
    if (!screen)
        return false;
    CUniqueNameGenerator names(" ", "", 2);
    // Done before the insertion, otherwise the screen's own name would be in the list and clash
    // with itself.
    screen->m_strName = names.MakeUniqueName(screen->m_strName, ScreenNames(*list));
    CFileInfo file;
    file.m_strPath = path;
    screen->m_strTemplateName = file.GetFileTitle();
    return InsertScreen(list, screen, position, bBefore);
}

bool CScreenLoader::InsertScreen(CScreenList* list, std::unique_ptr<CVYXScreenBase>& screen,
                                 int position, bool bBefore)
{
    if (!list || !screen || position < -1)
        return false;
    // In a list of 3, positions 3 and 7 both append.
    if (position == -1 || static_cast<size_t>(position) >= list->size()) {
        list->push_back(std::move(screen));
        return true;
    }
    // With position 1, the screen lands at index 1 before the element or index 2 after it. After
    // the last element this is end(), which insert accepts.
    auto at = list->begin() + position + (bBefore ? 0 : 1);
    list->insert(at, std::move(screen));
    return true;
}

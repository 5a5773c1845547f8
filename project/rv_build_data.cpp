/*
 * Keeps a project's build settings and moves them between memory, the project's XML, a binary
 * archive and an MD5 signature. Construction sets the fixed defaults; a document may then overlay
 * its preferences, and LoadXML overwrites what the file holds. SaveXML pairs with LoadXML by
 * element name, while Serialize depends on position alone. Expansion and signing work on the
 * current field values, so the order in which a caller runs them matters. The lists own their
 * objects, and lookups hand out plain pointers into them. Comparison, archive, XML writer and XML
 * reader keep separate field lists, so a new setting has to be added to those it belongs in.
 */
#include "project/rv_build_data.h"

#include "foundation/archive.h"
#include "foundation/guid_generator.h"
#include "foundation/md5_digest.h"
#include "foundation/native_path.h"
#include "foundation/preferences.h"
#include "foundation/unique_name_generator.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "project/record_values.h"
#include "project/upx_locator.h"
#include "screens/screen_document.h"
#include "screens/session_var_list.h"

#include <algorithm>

RV_IMPLEMENT_SERIAL(CRVBuildData)

namespace {

// Replaces the list with the items under listName that read themselves; the others are dropped.
template <class T>
void ReadObjects(CXmlDocument& doc, const char* listName, const char* itemName,
                 std::vector<std::unique_ptr<T>>& list)
{
    // Cleared before the search, so a missing list element gives an empty list instead of leaving
    // the previous entries.
    list.clear();
    if (!XMLFindFirstChild(doc, listName))
        return;
    // The early return above comes before this step, so the cursor is moved back out only when it
    // has really gone in.
    doc.IntoElement();
    // The search goes on from the current child, which ends the loop after the last match. It
    // relies on the item's LoadXML leaving the cursor at this level. With three items of which the
    // second fails to read, the list ends up with the first and third, in file order.
    while (doc.FindChildElement(itemName)) {
        auto item = std::make_unique<T>();
        if (item->LoadXML(doc))
            list.push_back(std::move(item));
    }
    // Back on the enclosing element, so that the caller's next search by name looks among its
    // children and not inside this list.
    doc.OutOfElement();
}

// Compares the objects, not their addresses, so separate copies can be equal. Order counts: A, B
// differs from B, A. The entries are dereferenced unchecked, so neither list may hold a null
// pointer.
template <class T>
bool SameObjects(const std::vector<std::unique_ptr<T>>& a, const std::vector<std::unique_ptr<T>>& b,
                 bool (*same)(const T&, const T&))
{
    // The form with both end iterators yields false for lists of different length; with only three
    // iterators a shorter second list would be read past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [same](const auto& x, const auto& y) { return same(*x, *y); });
}

// Two constants match when name and value agree; anything else a constant may hold does not make a
// project count as changed.
bool SameConstant(const CBCVar& a, const CBCVar& b)
{
    return a.GetName() == b.GetName() && a.GetValue() == b.GetValue();
}

// Wraps the comparison in a plain function, because SameObjects takes a function pointer.
bool SameUploadLocation(const CUploadLocation& a, const CUploadLocation& b)
{
    return a == b;
}

void Expand(const CSessionVarList& vars, std::string& text)
{
    text = vars.Expand(text);
}

} // namespace

CRVBuildData::CRVBuildData()
{
    ResetDefaults();
}

void CRVBuildData::ResetDefaults()
{
    m_bGenClient = 1;
    m_strCliFolder = "C:\\Output";
    m_strCliFilename = "Update.exe";
    m_bCompressExecutable = 1;
    m_bGenSvr = 1;
    m_strSvrShortName = "myproduct";
    // A new key on each call, so two freshly constructed objects normally compare unequal. A file
    // without "EncKey" leaves the key generated here in place when it is loaded into a new object.
    m_strEncKey = CGuidGenerator().NewGuidText();
    m_aVars.clear();
    m_aUploadLocations.clear();
    m_strPreBuildProg.clear();
    m_strPreBuildCmdLine.clear();
    m_bPreBuildWait = 0;
    m_strPostBuildProg.clear();
    m_strPostBuildCmdLine.clear();
    m_bPostBuildWait = 0;
    m_bBuiltBefore = 0;
    m_nLastBuildResult = 0;
    m_strSignature.clear();
    m_nUserPrivilegeLevel = 2;
}

void CRVBuildData::ResetDefaultsFromPreferences(IScreenDocument& document)
{
    // Runs first, so that settings the preferences do not cover have fixed values, and so that the
    // early return below still leaves a complete set of defaults.
    ResetDefaults();
    CPreferences* preferences = document.GetPreferences();
    if (!preferences)
        return;
    // Must come before the copies below, which would otherwise take the values from before the
    // reload.
    preferences->Load();
    m_strCliFolder = preferences->m_strClientOutputFolder;
    m_strCliFilename = kPreferredClientFilename;
    // A new or imported project builds on a machine without the compressor; one that asks for
    // compression still fails where there is none.
    m_bCompressExecutable = CUpxLocator::Find(document.GetProgramFolder() + "\\data").empty() ? 0 : 1;

    std::filesystem::path runtime =
        ResolvePathNoCase(ToNativePath(document.GetProgramFolder()), kClientRuntimePath);
    m_ResourceStampData.InitFromFileVersion(runtime.string());

    // The description and description URL are not set here, and ResetDefaults does not touch this
    // record either.
    m_CodeSigningData.SetCodeSignLocation(preferences->m_strCodeSignLocation);
    m_CodeSigningData.SetSPCFilename(preferences->m_strCodeSignSPCFile);
    m_CodeSigningData.SetPVKFilename(preferences->m_strCodeSignPVKFile);
    m_CodeSigningData.SetCodeSignSetups(static_cast<uint32_t>(preferences->m_nCodeSignSetups));
    m_CodeSigningData.SetTimeStampURL(preferences->m_strCodeSignTimeStampURL);
    m_CodeSigningData.SetCodeSigningTool(preferences->m_nCodeSignTool);
    m_CodeSigningData.SetArguments(preferences->m_strCodeSignArguments);
}

// The list keeps ownership. The pointer may be used to change the constant although this method is
// const, but it dangles once the constant is removed or the list is cleared, as ResetDefaults and
// LoadXML do.
CBCVar* CRVBuildData::FindConstant(std::string_view name) const
{
    for (const auto& constant : m_aVars)
        if (constant->GetName() == name)
            return constant.get();
    return nullptr;
}

void CRVBuildData::RemoveConstant(std::string_view name)
{
    // With two constants of the same name only the first goes, and FindConstant then returns the
    // second.
    auto found = std::find_if(m_aVars.begin(), m_aVars.end(),
                              [name](const auto& constant) { return constant->GetName() == name; });
    // Erasing at the end position is undefined behaviour, so an unknown name has to be filtered
    // out here.
    if (found != m_aVars.end())
        m_aVars.erase(found);
}

void CRVBuildData::SetConstantValue(std::string_view name, const std::string& value)
{
    if (CBCVar* constant = FindConstant(name))
        constant->SetValue(value);
}

void CRVBuildData::GetUploadLocationNames(std::vector<std::string>& names) const
{
    for (const auto& location : m_aUploadLocations)
        names.push_back(location->m_strID);
}

std::string CRVBuildData::GetUniqueUploadLocationName() const
{
    // Starts empty because GetUploadLocationNames appends to what it is given.
    std::vector<std::string> names;
    GetUploadLocationNames(names);
    return GetUniqueUploadLocationName(names);
}

std::string CRVBuildData::GetUniqueUploadLocationName(const std::vector<std::string>& taken)
{
    return CUniqueNameGenerator(" ", "", 1).MakeUniqueName("Upload Location 1", taken);
}

// Works in place: the variable references are replaced in the fields themselves, so a caller that
// must keep them for saving has to expand a copy.
void CRVBuildData::ExpandVariables(const CSessionVarList& vars)
{
    // Pointers, because a braced list of strings would hold copies and the expanded texts would be
    // lost.
    for (std::string* text : {&m_strCliFolder, &m_strCliFilename, &m_strSvrShortName, &m_strEncKey,
                              &m_strPreBuildProg, &m_strPreBuildCmdLine, &m_strPostBuildProg,
                              &m_strPostBuildCmdLine})
        Expand(vars, *text);
    for (const auto& location : m_aUploadLocations)
        location->ExpandVariables(vars);
    m_ResourceStampData.ExpandVariables(&vars);
    m_CodeSigningData.ExpandVariables(&vars);
}

// The digest covers element names, order and values, so renaming or moving a line here changes the
// signature of unchanged settings. The output folder and file name are left out: a project that
// differs only in CliFolder gets the same signature. Later changes to a setting do not refresh it
// until this runs again.
void CRVBuildData::UpdateSignature()
{
    const CCodeSigningData& sign = m_CodeSigningData;
    const CRVResourceStampData& stamp = m_ResourceStampData;
    CXmlDocument doc;
    // The root becomes the current element, so the values that follow are added as its children
    // without stepping in.
    doc.AddElement("BuildDataSignature");
    XMLWriteInt(doc, "BuildManifest", m_nUserPrivilegeLevel);
    XMLWriteUInt(doc, "CompressExecutable", m_bCompressExecutable);

    // Added as a child, so the cursor has to step in before the values and out after them;
    // otherwise "Resources" would not stand beside this element and the hashed text would differ.
    doc.AddElement("CodeSigning", nullptr, false, true);
    doc.IntoElement();
    XMLWriteUInt(doc, "CodeSignSetups", sign.GetCodeSignSetups());
    XMLWriteInt(doc, "CodeSigningTool", sign.GetCodeSigningTool());
    XMLWriteString(doc, "SPCFilename", sign.GetSPCFilename());
    XMLWriteString(doc, "PVKFilename", sign.GetPVKFilename());
    XMLWriteString(doc, "TimeStampURL", sign.GetTimeStampURL());
    XMLWriteString(doc, "Description", sign.GetDescription());
    XMLWriteString(doc, "DescriptionURL", sign.GetDescriptionURL());
    XMLWriteString(doc, "Arguments", sign.GetArguments());
    doc.OutOfElement();

    doc.AddElement("Resources", nullptr, false, true);
    doc.IntoElement();
    XMLWriteUInt(doc, "UseCustomIcon", stamp.GetUseCustomIcon());
    XMLWriteString(doc, "IconFile", stamp.GetIconFile());
    XMLWriteUInt(doc, "StampExecutable", stamp.GetStampExecutable());
    XMLWriteString(doc, "ProductVersion", stamp.GetProductVersion());
    XMLWriteString(doc, "CompanyName", stamp.GetCompanyName());
    XMLWriteString(doc, "Copyright", stamp.GetCopyright());
    XMLWriteString(doc, "FileDescription", stamp.GetFileDescription());
    XMLWriteString(doc, "InternalName", stamp.GetInternalName());
    XMLWriteString(doc, "ProductName", stamp.GetProductName());
    XMLWriteString(doc, "SpecialBuild", stamp.GetSpecialBuild());
    XMLWriteString(doc, "Trademarks", stamp.GetTrademarks());
    doc.OutOfElement();

    m_strSignature = CMD5Digest().HashText(doc.GetDocumentText());
}

bool CRVBuildData::operator==(const CRVBuildData& other) const
{
    // CompressExecutable takes part: the publish wizard changes it, and the document must then
    // count as modified.
    return m_bGenClient == other.m_bGenClient && m_strCliFolder == other.m_strCliFolder &&
           m_strCliFilename == other.m_strCliFilename &&
           m_bCompressExecutable == other.m_bCompressExecutable && m_bGenSvr == other.m_bGenSvr &&
           m_strSvrShortName == other.m_strSvrShortName && m_strEncKey == other.m_strEncKey &&
           m_strPreBuildProg == other.m_strPreBuildProg &&
           m_strPreBuildCmdLine == other.m_strPreBuildCmdLine &&
           m_bPreBuildWait == other.m_bPreBuildWait &&
           m_strPostBuildProg == other.m_strPostBuildProg &&
           m_strPostBuildCmdLine == other.m_strPostBuildCmdLine &&
           m_bPostBuildWait == other.m_bPostBuildWait &&
           SameObjects(m_aVars, other.m_aVars, &SameConstant) &&
           SameObjects(m_aUploadLocations, other.m_aUploadLocations, &SameUploadLocation);
}

// The same calls serve writing and reading. Nothing in the form names a field, so the order and
// width of the values are the format itself. The last build result and the signature are not
// carried, so an object that is read into keeps its own.
void CRVBuildData::Serialize(CArchive& ar)
{
    ar.ExchangeVersion(1);
    ar.Exchange(m_bGenClient, m_strCliFolder, m_strCliFilename, m_bCompressExecutable, m_bGenSvr,
                m_strSvrShortName, m_strEncKey);
    ar.ExchangeObjectList(m_aVars);
    ar.ExchangeObjectList(m_aUploadLocations);
    ar.Exchange(m_strPreBuildProg, m_strPreBuildCmdLine, m_bPreBuildWait, m_strPostBuildProg,
                m_strPostBuildCmdLine, m_bPostBuildWait, m_bBuiltBefore, m_nUserPrivilegeLevel);
    m_ResourceStampData.Serialize(ar);
    m_CodeSigningData.Serialize(ar);
}

bool CRVBuildData::SaveXML(CXmlDocument& doc) const
{
    // Fails before the cursor moves, so the caller's position needs no repair. A true result means
    // that the element was added; the results of the writers inside it are not passed on.
    if (!doc.AddElement("BuildData", nullptr, false, true))
        return false;
    doc.IntoElement();
    XMLWriteUInt(doc, "GenClient", m_bGenClient);
    XMLWriteString(doc, "CliFolder", m_strCliFolder);
    XMLWriteString(doc, "CliFilename", m_strCliFilename);
    XMLWriteUInt(doc, "CompressExecutable", m_bCompressExecutable);
    XMLWriteUInt(doc, "GenSvr", m_bGenSvr);
    XMLWriteString(doc, "SvrShortName", m_strSvrShortName);
    XMLWriteString(doc, "EncKey", m_strEncKey);
    XMLWriteString(doc, "PreBuildProg", m_strPreBuildProg);
    XMLWriteString(doc, "PreBuildCmdLine", m_strPreBuildCmdLine);
    XMLWriteByte(doc, "PreBuildWait", m_bPreBuildWait);
    XMLWriteString(doc, "PostBuildProg", m_strPostBuildProg);
    XMLWriteString(doc, "PostBuildCmdLine", m_strPostBuildCmdLine);
    XMLWriteByte(doc, "PostBuildWait", m_bPostBuildWait);
    XMLWriteUInt(doc, "BuiltBefore", m_bBuiltBefore);
    XMLWriteInt(doc, "UserPrivilegeLevel", m_nUserPrivilegeLevel);
    // The objects add their own entry elements, and LoadXML has to look for those under the same
    // names.
    XMLWriteObList(doc, &m_aVars, "Vars");
    XMLWriteObList(doc, &m_aUploadLocations, "UploadLocations");
    m_ResourceStampData.SaveXML(doc);
    m_CodeSigningData.SaveXML(doc);
    doc.OutOfElement();
    return true;
}

bool CRVBuildData::LoadXML(CXmlDocument& doc)
{
    // Checked before any field is touched, which is what leaves the object unchanged on failure.
    if (!XMLGoToElem(doc, "BuildData"))
        return false;
    doc.IntoElement();
    ReadScalars(doc);
    // Found by name like every other value, so that a file whose elements stand in another
    // order keeps its constants and upload locations.
    ReadObjects(doc, "Vars", "BCVar", m_aVars);
    ReadObjects(doc, "UploadLocations", "UploadLocation", m_aUploadLocations);
    // The results of the two embedded records are not looked at, so failing to read one does not
    // fail the load.
    m_ResourceStampData.LoadXML(doc);
    m_CodeSigningData.LoadXML(doc);
    doc.OutOfElement();
    return true;
}

// Expects the cursor inside "BuildData", and the names must match those in SaveXML. An absent
// value keeps what the object held: without "UserPrivilegeLevel" a new object stays at 2, but a
// reused one keeps its earlier level.
void CRVBuildData::ReadScalars(CXmlDocument& doc)
{
    XMLReadUInt(doc, "GenClient", m_bGenClient);
    XMLReadString(doc, "CliFolder", m_strCliFolder);
    XMLReadString(doc, "CliFilename", m_strCliFilename);
    XMLReadUInt(doc, "CompressExecutable", m_bCompressExecutable);
    XMLReadUInt(doc, "GenSvr", m_bGenSvr);
    XMLReadString(doc, "SvrShortName", m_strSvrShortName);
    XMLReadString(doc, "EncKey", m_strEncKey);
    XMLReadString(doc, "PreBuildProg", m_strPreBuildProg);
    XMLReadString(doc, "PreBuildCmdLine", m_strPreBuildCmdLine);
    XMLReadByte(doc, "PreBuildWait", m_bPreBuildWait);
    XMLReadString(doc, "PostBuildProg", m_strPostBuildProg);
    XMLReadString(doc, "PostBuildCmdLine", m_strPostBuildCmdLine);
    XMLReadByte(doc, "PostBuildWait", m_bPostBuildWait);
    XMLReadUInt(doc, "BuiltBefore", m_bBuiltBefore);
    XMLReadInt(doc, "UserPrivilegeLevel", m_nUserPrivilegeLevel);
}

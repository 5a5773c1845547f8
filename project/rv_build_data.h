#pragma once
// The build settings of a project: what a build generates and where, the base name and key of
// the server files, the programs run before and after a build, the manifest privilege level, the
// user's build constants, the upload locations, and the resource-stamp and code-signing
// settings. Held inside the project data as "BuildData"; the publish wizard and the builder copy
// it through its binary form.
//
// Binary form: a 32-bit 1, GenClient, CliFolder, CliFilename, CompressExecutable, GenSvr,
// SvrShortName, EncKey, the constants and the upload locations (tagged object lists),
// PreBuildProg, PreBuildCmdLine, PreBuildWait (8 bits), PostBuildProg, PostBuildCmdLine,
// PostBuildWait (8 bits), BuiltBefore, UserPrivilegeLevel, then the resource-stamp and
// code-signing forms. Flags and numbers are 32 bits unless said otherwise.
//
// EncKey enciphers the server configuration file. It is stored as plain text, as every project
// file holds it; it must never be written to a log or a report.
#include "foundation/serial_object.h"
#include "project/bc_var.h"
#include "project/code_signing_data.h"
#include "project/rv_resource_stamp_data.h"
#include "project/upload_location.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSessionVarList;
class IScreenDocument;
class CXmlDocument;

class CRVBuildData : public CSerialObject {
    RV_DECLARE_SERIAL(CRVBuildData)
public:
    // The client file name a project takes while a document with preferences exists.
    static constexpr const char* kPreferredClientFilename = "RavolinClient.exe";
    // The client runtime below the program folder, whose version texts seed the resource stamp.
    static constexpr const char* kClientRuntimePath = "Data/rtdata.dat";

    // Empty lists and embedded records, then ResetDefaults: the preferences' defaults come from
    // the document that resets the settings (ResetDefaultsFromPreferences).
    CRVBuildData();

    // The fixed defaults: both generation flags and compression on, "C:\Output", "Update.exe",
    // "myproduct", a new key, no constants, upload locations or programs, privilege level 2.
    // The embedded records are left as they are.
    void ResetDefaults();
    // ResetDefaults when the document has no preferences. Otherwise reloads the preferences,
    // takes the output folder and seven code-signing values from them, names the client
    // kPreferredClientFilename and fills the resource stamp from the document's client runtime.
    void ResetDefaultsFromPreferences(IScreenDocument& document);

    // The first constant with exactly that name, or null.
    CBCVar* FindConstant(std::string_view name) const;
    // Deletes the first constant with exactly that name.
    void RemoveConstant(std::string_view name);
    // Sets the value of the first constant with exactly that name; never adds one.
    void SetConstantValue(std::string_view name, const std::string& value);

    // Appends the ID of every upload location, in list order.
    void GetUploadLocationNames(std::vector<std::string>& names) const;
    // "Upload Location 1", or the first of "Upload Location 2", "... 3", ... that no upload
    // location has as its ID (compared ignoring case).
    std::string GetUniqueUploadLocationName() const;
    // The same, made unique against the given names.
    static std::string GetUniqueUploadLocationName(const std::vector<std::string>& taken);

    // Replaces the list's variables in the folder, file names, key and programs, in every
    // upload location and in the embedded records; the constants are left alone.
    void ExpandVariables(const CSessionVarList& vars);

    // Computes the build-settings signature: the MD5 (32 lower-case hexadecimal digits) of an
    // XML text of the privilege level, the compression flag and the code-signing and resource
    // settings that shape the built client.
    void UpdateSignature();
    const std::string& GetSignature() const { return m_strSignature; }

    // Equal when the generation flags, compression flag, folder, names, key and programs agree
    // and the constants and upload locations agree position by position. BuiltBefore, the
    // privilege level, the last build result, the signature and the embedded records do not
    // take part.
    bool operator==(const CRVBuildData& other) const;
    bool operator!=(const CRVBuildData& other) const { return !(*this == other); }

    void Serialize(CArchive& ar) override;
    // Adds "BuildData" as the next child of the current element.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads the "BuildData" at the child position or the first one among the children; false,
    // nothing changed, when there is none. Values are found by name; missing ones keep their
    // fields; the constants and upload locations are replaced by those read ("Vars" and
    // "UploadLocations" missing: none). Entries that cannot be read are dropped.
    bool LoadXML(CXmlDocument& doc);

    uint32_t m_bGenClient = 1;
    std::string m_strCliFolder;
    std::string m_strCliFilename;
    uint32_t m_bCompressExecutable = 1;
    uint32_t m_bGenSvr = 1;
    std::string m_strSvrShortName;  // base name of ".ts1", ".ts2", ".ts3" and ".tsx"
    std::string m_strEncKey;        // key of the server configuration file
    std::vector<std::unique_ptr<CBCVar>> m_aVars;
    std::vector<std::unique_ptr<CUploadLocation>> m_aUploadLocations;
    std::string m_strPreBuildProg;
    std::string m_strPreBuildCmdLine;
    uint8_t m_bPreBuildWait = 0;
    std::string m_strPostBuildProg;
    std::string m_strPostBuildCmdLine;
    uint8_t m_bPostBuildWait = 0;
    uint32_t m_bBuiltBefore = 0;     // set after a build that ended without error
    int32_t m_nLastBuildResult = 0;  // not stored: the code of the publish wizard's build
    int32_t m_nUserPrivilegeLevel = 2; // 0 invoker, 1 highest available, 2 administrator
    CRVResourceStampData m_ResourceStampData;
    CCodeSigningData m_CodeSigningData;

private:
    void ReadScalars(CXmlDocument& doc);

    std::string m_strSignature; // not stored; recomputed for every build
};

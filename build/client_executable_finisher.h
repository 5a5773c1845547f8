#pragma once
// The steps that finish the client executable after the client runtime has been copied: the
// permissions manifest, the version resource and icon, compression and code signing, in that
// order, each working on the copied executable in place.
//
// This program cannot change the resources of a Windows program, compress or sign one yet. Each
// step says so instead of letting the build look as if it had: the manifest and the version
// resource are skipped with their "not supported" warnings (7250, 7400); compression or signing
// that the settings ask for stops the build with the "not supported" error (4101), since the
// executable would otherwise ship without what was asked for.
#include <cstdint>
#include <string>

class CCodeSigningData;
class CProjectBuilder;
class CRVResourceStampData;

class CClientExecutableFinisher {
public:
    enum : int32_t {
        kResourcesNotSupported = 4101,
        kWarningManifestNotSupported = 7250,
        kWarningStampingSkipped = 7400,
    };

    // Reports to builder, which must outlive the finisher.
    explicit CClientExecutableFinisher(CProjectBuilder& builder) : m_builder(builder) {}

    // Always 0.
    int32_t WriteManifest(int32_t privilegeLevel, const std::string& executable,
                          const std::string& dataFolder);
    // Always 0.
    int32_t StampResources(const std::string& executable, const std::string& dataFolder,
                           const CRVResourceStampData& stamp);
    // kResourcesNotSupported.
    int32_t CompressWithUpx(const std::string& executable, const std::string& upxPath);
    // 0 when the settings ask for no signing, otherwise kResourcesNotSupported.
    int32_t CodeSignClient(const std::string& executable, const CCodeSigningData& signing);

private:
    int32_t ReportNotSupported();

    CProjectBuilder& m_builder;
};

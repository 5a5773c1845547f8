/*
 * Answers the finishing steps through the shared builder, without opening the executable. Steps
 * that may be skipped add a warning and return 0, while compression and requested signing end in
 * ReportNotSupported, whose nonzero code tells the caller of the failure.
 */
#include "build/client_executable_finisher.h"

#include "build/project_builder.h"
#include "project/code_signing_data.h"

int32_t CClientExecutableFinisher::WriteManifest(int32_t, const std::string&, const std::string&)
{
    m_builder.AddWarning(kWarningManifestNotSupported,
                         "Warning: Writing manifest to executable only supported on Windows 2000 "
                         "and greater. Manifest will not be updated.");
    return 0;
}

int32_t CClientExecutableFinisher::StampResources(const std::string&, const std::string&,
                                                  const CRVResourceStampData&)
{
    m_builder.AddWarning(kWarningStampingSkipped, "Warning: Resource Stamping Skipped - operation "
                                                  "not supported on build operating system.");
    return 0;
}

int32_t CClientExecutableFinisher::CompressWithUpx(const std::string&, const std::string&)
{
    return ReportNotSupported();
}

int32_t CClientExecutableFinisher::CodeSignClient(const std::string&,
                                                  const CCodeSigningData& signing)
{
    // Settings without signing setups leave before ReportNotSupported, so the builder's error
    // count stays unchanged for them.
    if (!signing.GetCodeSignSetups())
        return 0;
    return ReportNotSupported();
}

int32_t CClientExecutableFinisher::ReportNotSupported()
{
    // The error is added before the code is returned, so the failure is counted and has its text
    // in the builder.
    m_builder.AddError(kResourcesNotSupported, "Failed to update runtime engine resources - "
                                               "operation not supported on build operating "
                                               "system.");
    return kResourcesNotSupported;
}

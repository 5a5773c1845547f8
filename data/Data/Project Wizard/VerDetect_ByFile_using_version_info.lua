-- Read the installed version from the file's version information and compare it.
__QM_INSERT_TARGET_VALUE_VAR_NAME__ = __QM_INSERT_TARGET_VALUE__;
local tVersionInfo = File.GetVersionInfo(SessionVar.Expand(g_VersionFile));
if (Application.GetLastError() ~= 0) or (tVersionInfo == nil) then
	-- <<QM_INSERT_VERSION_DETECT_ON_ERROR>>
else
	g_InstalledVersion = tVersionInfo.__QM_INSERT_INSTALLED_VALUE_PROPERTY__;
	if String.CompareFileVersions(g_InstalledVersion, __QM_INSERT_TARGET_VALUE_VAR_NAME__) == -1 then
		g_UpdateNeeded = true;
	end
end
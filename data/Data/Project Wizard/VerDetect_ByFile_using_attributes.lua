-- Read the file's date and compare it with the target date (ISO dates compare as text).
__QM_INSERT_TARGET_VALUE_VAR_NAME__ = __QM_INSERT_TARGET_VALUE__;
local tAttributes = File.GetAttributes(SessionVar.Expand(g_VersionFile));
if (Application.GetLastError() ~= 0) or (tAttributes == nil) then
	-- <<QM_INSERT_VERSION_DETECT_ON_ERROR>>
else
	g_InstalledDate = tAttributes.__QM_INSERT_INSTALLED_VALUE_PROPERTY__;
	if g_InstalledDate < __QM_INSERT_TARGET_VALUE_VAR_NAME__ then
		g_UpdateNeeded = true;
	end
end
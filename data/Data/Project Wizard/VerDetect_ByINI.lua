-- Read the installed version from the INI file.
__QM_INSERT_INSTALLED_VALUE_VAR_NAME__ = INIFile.GetValue(SessionVar.Expand(g_VersionFile), g_IniSection, g_IniValueName);
if (Application.GetLastError() ~= 0) or (__QM_INSERT_INSTALLED_VALUE_VAR_NAME__ == "") then
	-- <<QM_INSERT_VERSION_DETECT_ON_ERROR>>
else
	-- <<QM_INSERT_VERSION_COMPARISON>>
end
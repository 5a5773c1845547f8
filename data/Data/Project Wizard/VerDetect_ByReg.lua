-- Read the installed version from the registry.
__QM_INSERT_INSTALLED_VALUE_VAR_NAME__ = Registry.GetValue(g_RegistryMainKey, SessionVar.Expand(g_RegistrySubKey), g_RegistryValueName, true);
if (Application.GetLastError() ~= 0) or (__QM_INSERT_INSTALLED_VALUE_VAR_NAME__ == "") then
	-- <<QM_INSERT_VERSION_DETECT_ON_ERROR>>
else
	-- <<QM_INSERT_VERSION_COMPARISON>>
end
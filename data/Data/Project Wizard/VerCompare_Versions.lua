-- Compare the installed version with the target version.
	__QM_INSERT_TARGET_VALUE_VAR_NAME__ = __QM_INSERT_TARGET_VALUE__;
	if String.CompareFileVersions(__QM_INSERT_INSTALLED_VALUE_VAR_NAME__, __QM_INSERT_TARGET_VALUE_VAR_NAME__) == -1 then
		g_UpdateNeeded = true;
	end
-- Compare the installed date with the target date (ISO dates compare as text).
	__QM_INSERT_TARGET_VALUE_VAR_NAME__ = __QM_INSERT_TARGET_VALUE__;
	if __QM_INSERT_INSTALLED_VALUE_VAR_NAME__ < __QM_INSERT_TARGET_VALUE_VAR_NAME__ then
		g_UpdateNeeded = true;
	end
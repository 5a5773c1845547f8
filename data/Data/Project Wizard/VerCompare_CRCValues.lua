-- Compare the installed CRC value with the target value.
	__QM_INSERT_TARGET_VALUE_VAR_NAME__ = __QM_INSERT_TARGET_VALUE__;
	if tonumber(__QM_INSERT_INSTALLED_VALUE_VAR_NAME__) ~= tonumber(__QM_INSERT_TARGET_VALUE_VAR_NAME__) then
		g_UpdateNeeded = true;
	end
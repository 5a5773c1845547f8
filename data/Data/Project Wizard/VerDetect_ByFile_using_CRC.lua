-- Compute the file's CRC value and compare it with the target value.
__QM_INSERT_TARGET_VALUE_VAR_NAME__ = __QM_INSERT_TARGET_VALUE__;
__QM_INSERT_INSTALLED_VALUE_VAR_NAME__ = File.GetCRC(SessionVar.Expand(g_VersionFile));
if Application.GetLastError() ~= 0 then
	-- <<QM_INSERT_VERSION_DETECT_ON_ERROR>>
elseif tonumber(__QM_INSERT_INSTALLED_VALUE_VAR_NAME__) ~= tonumber(__QM_INSERT_TARGET_VALUE_VAR_NAME__) then
	g_UpdateNeeded = true;
end
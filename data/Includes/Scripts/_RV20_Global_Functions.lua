----------------------------------------------------------------
-- Global functions: included in the client before the
-- project's scripts, so that every script can call them.
----------------------------------------------------------------

----------------------------------------------------------------
-- g_ConfirmSetupAbort()
-- Asks the user whether the update is to be cancelled.
-- Returns true when the user answers Yes.
----------------------------------------------------------------
function g_ConfirmSetupAbort()
	local strTitle = SessionVar.Expand("%ProductName%");
	local nResult = Dialog.Message(strTitle, "Are you sure you want to cancel the update?", MB_YESNO, MB_ICONQUESTION, MB_DEFBUTTON2);
	return (nResult == IDYES);
end

----------------------------------------------------------------
-- g_GetLastErrorText()
-- Returns the message of the error of the last action, or an
-- empty string when that action succeeded.
----------------------------------------------------------------
function g_GetLastErrorText()
	local nError = Application.GetLastError();
	if (nError == 0) then
		return "";
	end
	local strMessage = nil;
	if (_tblErrorMessages ~= nil) then
		strMessage = _tblErrorMessages[nError];
	end
	if (strMessage == nil) then
		strMessage = "Error " .. nError;
	end
	return strMessage;
end

----------------------------------------------------------------
-- g_TrimString(strText)
-- Returns the text without white space at its start and end.
----------------------------------------------------------------
function g_TrimString(strText)
	local strResult = string.gsub(strText, "^%s+", "");
	strResult = string.gsub(strResult, "%s+$", "");
	return strResult;
end

----------------------------------------------------------------
-- g_GetFileName(strPath)
-- Returns the part of a path after its last backslash or slash
-- (the whole path when it holds none).
----------------------------------------------------------------
function g_GetFileName(strPath)
	local nStart, nEnd, strName = string.find(strPath, "([^\\/]*)$");
	return strName;
end

----------------------------------------------------------------
-- g_GetFolder(strPath)
-- Returns the part of a path before its last backslash or slash,
-- or an empty string when it holds none.
----------------------------------------------------------------
function g_GetFolder(strPath)
	local nStart, nEnd, strFolder = string.find(strPath, "^(.*)[\\/]");
	if (strFolder == nil) then
		return "";
	end
	return strFolder;
end

-- Download the installer/patch from the FTP server, showing progress, then run it.
	StatusDlg.Show();
	FTP.Download(g_DownloadAddress, SessionVar.Expand(g_PatchDestination), g_DownloadUserName, g_DownloadPassword, g_DownloadTransferType, g_DownloadPort, g_DownloadTimeout, g_DownloadUsePassiveMode, StatusDlg.OnProgress);
	StatusDlg.Hide();
	if Application.GetLastError() == 0 then
		local nResult = File.Run(SessionVar.Expand(g_PatchDestination), g_PatchArguments, "", SW_SHOWNORMAL, g_PatchWaitForReturn);
		if g_PatchWaitForReturn and g_PatchCheckReturnCode and (nResult ~= g_PatchReturnCode) then
			Dialog.Message("Error", "The update of %ProductName% did not finish successfully.", MB_OK, MB_ICONSTOP);
		end
	else
		Dialog.Message("Error", "The update of %ProductName% could not be downloaded.", MB_OK, MB_ICONSTOP);
	end
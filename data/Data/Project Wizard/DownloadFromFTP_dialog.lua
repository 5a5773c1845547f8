-- Download the installer/patch from the FTP server, showing progress, then run it when that succeeded.
	StatusDlg.Show();
	FTP.Download(g_DownloadAddress, SessionVar.Expand(g_PatchDestination), g_DownloadUserName, g_DownloadPassword, g_DownloadTransferType, g_DownloadPort, g_DownloadTimeout, g_DownloadUsePassiveMode, StatusDlg.OnProgress);
	local nDownloadError = Application.GetLastError();
	StatusDlg.Hide();
	local strProblem = g_RunDownloadedPatch(nDownloadError);
	if strProblem then
		Dialog.Message("Error", strProblem, MB_OK, MB_ICONSTOP);
	end
-- Download the installer/patch from the web server, showing progress, then run it when that succeeded.
	StatusDlg.Show();
	HTTP.Download(g_DownloadURL, SessionVar.Expand(g_PatchDestination), g_DownloadTransferType, g_DownloadTimeout, g_DownloadPort, g_DownloadUseAuth, g_DownloadUserName, g_DownloadPassword, g_DownloadUseHTTPS, StatusDlg.OnProgress);
	local nDownloadError = Application.GetLastError();
	StatusDlg.Hide();
	local strProblem = g_RunDownloadedPatch(nDownloadError);
	if strProblem then
		Dialog.Message("Error", strProblem, MB_OK, MB_ICONSTOP);
	end
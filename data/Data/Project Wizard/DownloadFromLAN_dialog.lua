-- Copy the installer/patch from the network, showing progress, then run it when that succeeded.
	StatusDlg.Show();
	File.Copy(SessionVar.Expand(g_DownloadSourcePath), SessionVar.Expand(g_PatchDestination), true, true, false, true, StatusDlg.OnProgress);
	local nDownloadError = Application.GetLastError();
	StatusDlg.Hide();
	local strProblem = g_RunDownloadedPatch(nDownloadError);
	if strProblem then
		Dialog.Message("Error", strProblem, MB_OK, MB_ICONSTOP);
	end
-- Download the installer/patch from the FTP server without showing anything, then run it when that succeeded.
	FTP.Download(g_DownloadAddress, SessionVar.Expand(g_PatchDestination), g_DownloadUserName, g_DownloadPassword, g_DownloadTransferType, g_DownloadPort, g_DownloadTimeout, g_DownloadUsePassiveMode, nil);
	g_RunDownloadedPatch(Application.GetLastError());
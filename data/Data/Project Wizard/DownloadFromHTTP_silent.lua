-- Download the installer/patch from the web server without showing anything, then run it when that succeeded.
	HTTP.Download(g_DownloadURL, SessionVar.Expand(g_PatchDestination), g_DownloadTransferType, g_DownloadTimeout, g_DownloadPort, g_DownloadUseAuth, g_DownloadUserName, g_DownloadPassword, g_DownloadUseHTTPS, nil);
	g_RunDownloadedPatch(Application.GetLastError());
-- Download the installer/patch from the web server without showing anything, then run it.
	HTTP.Download(g_DownloadURL, SessionVar.Expand(g_PatchDestination), g_DownloadTransferType, g_DownloadTimeout, g_DownloadPort, g_DownloadUseAuth, g_DownloadUserName, g_DownloadPassword, g_DownloadUseHTTPS, nil);
	if Application.GetLastError() == 0 then
		File.Run(SessionVar.Expand(g_PatchDestination), g_PatchArguments, "", SW_SHOWNORMAL, g_PatchWaitForReturn);
	end
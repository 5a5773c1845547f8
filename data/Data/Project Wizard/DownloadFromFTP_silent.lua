-- Download the installer/patch from the FTP server without showing anything, then run it.
	FTP.Download(g_DownloadAddress, SessionVar.Expand(g_PatchDestination), g_DownloadUserName, g_DownloadPassword, g_DownloadTransferType, g_DownloadPort, g_DownloadTimeout, g_DownloadUsePassiveMode, nil);
	if Application.GetLastError() == 0 then
		File.Run(SessionVar.Expand(g_PatchDestination), g_PatchArguments, "", SW_SHOWNORMAL, g_PatchWaitForReturn);
	end
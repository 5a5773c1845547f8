-- Copy the installer/patch from the network without showing anything, then run it.
	File.Copy(SessionVar.Expand(g_DownloadSourcePath), SessionVar.Expand(g_PatchDestination), true, true, false, true, nil);
	if Application.GetLastError() == 0 then
		File.Run(SessionVar.Expand(g_PatchDestination), g_PatchArguments, "", SW_SHOWNORMAL, g_PatchWaitForReturn);
	end
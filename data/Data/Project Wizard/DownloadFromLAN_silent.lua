-- Copy the installer/patch from the network without showing anything, then run it when that succeeded.
	File.Copy(SessionVar.Expand(g_DownloadSourcePath), SessionVar.Expand(g_PatchDestination), true, true, false, true, nil);
	g_RunDownloadedPatch(Application.GetLastError());
-- Where the installer/patch is copied from, and how it is run.
g_DownloadSourcePath = "__QM_INSERT_DOWNLOAD_SOURCE_PATH__";
g_PatchDestination = "__QM_INSERT_DESTINATION_PATH__";
g_PatchArguments = "__QM_INSERT_COMMAND_LINE_ARGS__";
g_PatchWaitForReturn = __QM_INSERT_WAIT_FOR_RETURN__;
g_PatchCheckReturnCode = __QM_INSERT_CHECK_RETURN_CODE__;
g_PatchReturnCode = __QM_INSERT_RETURN_CODE__;
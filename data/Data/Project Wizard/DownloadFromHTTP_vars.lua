-- Where the installer/patch is downloaded from, and how it is run.
g_DownloadURL = "__QM_INSERT_DOWNLOAD_SOURCE_URL__";
g_DownloadTimeout = __QM_INSERT_DOWNLOAD_TIMEOUT__;
g_DownloadPort = __QM_INSERT_DOWNLOAD_PORT__;
g_DownloadUseAuth = __QM_INSERT_DOWNLOAD_USE_AUTH__;
g_DownloadUserName = "__QM_INSERT_DOWNLOAD_USERNAME__";
g_DownloadPassword = "__QM_INSERT_DOWNLOAD_PASSWORD__";
g_DownloadUseHTTPS = __QM_INSERT_DOWNLOAD_USE_HTTPS__;
g_DownloadTransferType = __QM_INSERT_DOWNLOAD_TRANSFER_TYPE__;
g_PatchDestination = "__QM_INSERT_DESTINATION_PATH__";
g_PatchArguments = "__QM_INSERT_COMMAND_LINE_ARGS__";
g_PatchWaitForReturn = __QM_INSERT_WAIT_FOR_RETURN__;
g_PatchCheckReturnCode = __QM_INSERT_CHECK_RETURN_CODE__;
g_PatchReturnCode = __QM_INSERT_RETURN_CODE__;
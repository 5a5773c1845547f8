-- The installed version could not be found: no update is available, so nothing is shown.
	Application.Exit(EXIT_REASON_USER_ABORTED);
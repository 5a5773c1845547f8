-- The installed version could not be found: end quietly.
	Application.Exit(EXIT_REASON_USER_ABORTED);
-- The installed version could not be found: say so, and offer no update.
	Dialog.Message("Notice", "The installed version of %ProductName% could not be found, so it cannot be updated.", MB_OK, MB_ICONEXCLAMATION);
	Application.Exit(EXIT_REASON_USER_ABORTED);
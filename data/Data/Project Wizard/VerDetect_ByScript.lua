-- Find the installed version of %ProductName% here and set g_UpdateNeeded to true when it
-- is older than the version this update brings. The project wizard left this step to you.
g_UpdateNeeded = false;
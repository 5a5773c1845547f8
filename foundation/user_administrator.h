#pragma once

// True when the user may act as administrator: on Linux, when the program runs as root.
bool IsUserAdministrator();

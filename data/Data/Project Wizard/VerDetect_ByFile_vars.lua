-- The file whose information tells the installed version.
g_VersionFile = "__QM_INSERT_VER_FILE_PATH__";
-- Where the installed version is kept in an INI file.
g_VersionFile = "__QM_INSERT_VER_FILE_PATH__";
g_IniSection = "__QM_INSERT_VER_INI_SECTION__";
g_IniValueName = "__QM_INSERT_VER_INI_VALUE_NAME__";
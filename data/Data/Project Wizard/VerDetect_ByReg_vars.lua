-- Where the installed version is kept in the registry.
g_RegistryMainKey = __QM_INSERT_VER_REG_MAIN_KEY__;
g_RegistrySubKey = "__QM_INSERT_VER_REG_SUB_KEY__";
g_RegistryValueName = "__QM_INSERT_VER_REG_VALUE_NAME__";
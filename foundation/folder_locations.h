#pragma once
// Shell special folders by their Windows numbers, answered from the Linux user folders. Paths are
// native; folders without a Linux counterpart (the Start menu, program files, ...) are empty.
#include <string>

constexpr int kFolderDesktop = 0;
constexpr int kFolderPrograms = 2;
constexpr int kFolderDocuments = 5;
constexpr int kFolderDesktopDirectory = 16;
constexpr int kFolderFonts = 20;
constexpr int kFolderAppData = 26;
constexpr int kFolderLocalAppData = 28;
constexpr int kFolderCommonAppData = 35;
constexpr int kFolderProgramFiles = 38;
constexpr int kFolderProfile = 40;
constexpr int kFolderProgramFilesCommon = 43;

// The folder's path without a trailing separator; empty when the folder is unknown.
std::string GetSpecialFolderPath(int folder);
// The user's application-data folder ($XDG_CONFIG_HOME, else ~/.config).
std::string GetAppDataFolder();
// The application-data folder of all users (the first of $XDG_CONFIG_DIRS, else /etc/xdg).
std::string GetCommonAppDataFolder();

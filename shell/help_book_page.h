#pragma once
// Pages of the help book: a page path as topics name it ("/Introduction/Introduction.htm", an
// anchor allowed) turned into the page's file, only when that file lies inside the book's folder.
#include <string>

// The page's file (native form), or empty when the book folder or page path is empty, the page
// leaves the folder ("..", links) or is not a file. bookFolder is a canonical native path.
std::string HelpBookPageFile(const std::string& bookFolder, const std::string& pagePath);

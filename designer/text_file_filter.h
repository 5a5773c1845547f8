#pragma once
// The open-file filter ("label|patterns|...") of the boxes that take a text or HTML file: text
// files, HTML files, all files; HTML files first where an HTML text is wanted.
#include <string>

std::string TextFileFilter(bool bHtmlFirst);

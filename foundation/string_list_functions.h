#pragma once
// Stepping through a list of texts and finding where a text sorts into it.
#include <list>
#include <string>
#include <string_view>

// The text at pos, moving pos to the next item; an empty text (pos unchanged) at the end.
std::string GetNextString(const std::list<std::string>& list,
                          std::list<std::string>::const_iterator& pos);

// The first item that sorts after text (byte-wise, with case); list.end() when none does, so that
// inserting before the result keeps a sorted list sorted, a new text going after equal ones.
std::list<std::string>::iterator FindSortedInsertPosition(std::list<std::string>& list,
                                                          std::string_view text);

#pragma once
// The failure path of functions that return false and describe the failure in an optional
// std::string* error.
#include <string>

// Sets *error to text when error is given; returns false, for "return Fail(error, ...);".
bool Fail(std::string* error, const std::string& text);

#pragma once
// Line ends between the stored texts (CR LF) and text boxes, which hold LF alone.
#include <string>
#include <string_view>

// Each CR LF as LF; any other CR kept.
std::string CrLfToLf(const std::string& text);
// Each LF not already after a CR as CR LF.
std::string LfToCrLf(const std::string& text);
// Every line end (CR LF, LF alone, CR alone) as CR LF.
std::string AnyLineEndToCrLf(std::string_view text);

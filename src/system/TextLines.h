#pragma once
// Splitting a text file's bytes into lines, as the classic string list reads a file.

#include <string>
#include <string_view>
#include <vector>

// Lines end at CR LF, at a lone CR or at a lone LF; a NUL byte ends the text; a final line end
// makes no empty last line.
std::vector<std::string> SplitLines(std::string_view text);
// The same lines as views into text, for reading a long file without a copy of every line.
std::vector<std::string_view> SplitLineViews(std::string_view text);
// Every line followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

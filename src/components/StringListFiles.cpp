#include "components/StringList.h"

#include "system/Files.h"
#include "system/TextLines.h"

// Reading and writing lists as text files; kept apart so that lists in memory need no file layer.

void TStrings::SetText(const std::string& text) {
    BeginUpdate();
    Clear();
    for (auto& line : SplitLines(text)) Add(line);
    EndUpdate();
}

void TStrings::SaveToFile(const std::string& fileName) const { WriteWholeFile(fileName, Text()); }

void TStrings::LoadFromFile(const std::string& fileName) { SetText(ReadWholeFile(fileName)); }


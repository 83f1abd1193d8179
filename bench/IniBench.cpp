// Reading a game's INI file of 5,000 sections and 50,000 keys (and of a tenth and a hundredth of
// that, for the growth): the section names through TIniFile::ReadSections, parsed afresh and from
// the parsed-file cache, and the key names of a section as the INI value dialog reads them when a
// section is picked (SectionCBoxClick).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchSupport.h"
#include "IniSectionDialog/IniSectionForm.h"
#include "components/IniFiles.h"
#include "components/StringList.h"

namespace bench {
namespace {

constexpr int KeysPerSection = 10;
// More files than the parsed-file cache holds, so that reading them in turn parses every time.
constexpr int UncachedCopies = 40;

std::string SectionName(int s) {
    char name[40];
    std::snprintf(name, sizeof name, "Package%05d.Class%05d", s, s);
    return name;
}

std::string IniText(int sections) {
    std::string text = "; made by the benchmark\r\n";
    for (int s = 0; s < sections; ++s) {
        text += "\r\n[" + SectionName(s) + "]\r\n";
        for (int k = 0; k < KeysPerSection; ++k) {
            char line[64];
            std::snprintf(line, sizeof line, "Setting%02d=Value %d of section %d\r\n", k, k, s);
            text += line;
        }
    }
    return text;
}

// System\Bench<sections>-<copy>.ini below the game folder; returns its file name.
std::string WriteIni(int sections, int copy) {
    const std::string name = "Bench" + std::to_string(sections) + "-" + std::to_string(copy) + ".ini";
    const std::string host = BenchGame::Get().GameHost("System/" + name);
    if (!std::filesystem::exists(host)) {
        std::ofstream out(host, std::ios::binary);
        out << IniText(sections);
    }
    return name;
}

std::string SystemPath(const std::string& name) {
    return BenchGame::Get().GamePath() + "\\System\\" + name;
}

size_t ExpectedNames(int sections) {
    // The names that fit whole into the profile function's buffer of 16,384 bytes (each with its
    // terminating byte, one byte kept for the list's end), and the next one cut short.
    const size_t each = SectionName(0).size() + 1;
    const size_t whole = 16383 / each;
    if (static_cast<size_t>(sections) <= whole)
        return static_cast<size_t>(sections);
    return whole * each + 2 < 16384 ? whole + 1 : whole;
}

void BM_ReadSectionsFirstRead(benchmark::State& state) {
    const int sections = static_cast<int>(state.range(0));
    std::string paths[UncachedCopies];
    for (int c = 0; c < UncachedCopies; ++c)
        paths[c] = SystemPath(WriteIni(sections, c));
    int next = 0;
    size_t count = 0;
    for (auto _ : state) {
        TStringList names;
        TIniFile ini(paths[next]);
        ini.ReadSections(names);
        next = (next + 1) % UncachedCopies;
        count = static_cast<size_t>(names.Count());
    }
    if (count != ExpectedNames(sections))
        state.SkipWithError("ReadSections gave the wrong names");
    state.counters["keys"] = sections * KeysPerSection;
}
BENCHMARK(BM_ReadSectionsFirstRead)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ReadSectionsCached(benchmark::State& state) {
    const int sections = static_cast<int>(state.range(0));
    const std::string path = SystemPath(WriteIni(sections, 0));
    size_t count = 0;
    for (auto _ : state) {
        TStringList names;
        TIniFile ini(path);
        ini.ReadSections(names);
        count = static_cast<size_t>(names.Count());
    }
    if (count != ExpectedNames(sections))
        state.SkipWithError("ReadSections gave the wrong names");
}
BENCHMARK(BM_ReadSectionsCached)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The last section of the file is picked, so the whole file is searched for its header.
void BM_SectionCBoxClick(benchmark::State& state) {
    const int sections = static_cast<int>(state.range(0));
    const std::string name = WriteIni(sections, 0);
    BenchWindow w;
    w.App().CreateForm(IniSectionForm);
    TIniSectionForm& dialog = *IniSectionForm;
    dialog.FileNameCBox->Items().Add(name);
    dialog.FileNameCBox->SetText(name);
    dialog.FileNameCBoxClick(nullptr);
    const std::string section = SectionName(sections - 1);
    for (auto _ : state) {
        dialog.SectionCBox->SetText(section);
        dialog.SectionCBoxClick(nullptr);
    }
    if (dialog.KeyCBox->Items().Count() != KeysPerSection || dialog.LastSection != section)
        state.SkipWithError("the dialog read the wrong keys");
}
BENCHMARK(BM_SectionCBoxClick)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bench

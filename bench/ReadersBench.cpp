// Readers of long files made by hand or by other programs, at 1,000, 10,000 and 100,000 of what
// makes them long: a section erased that stands in that many blocks between other sections, a
// path text of that many names mapped to a host path (a file-list line has no length limit), and
// a preset deleted from a presets file listing that many names. Each must take time in proportion
// to the file, not to its square.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "RequirementDialog/RequirementForm.h"
#include "components/TComboBox.h"
#include "components/TSpeedButton.h"
#include "system/Files.h"
#include "system/Paths.h"
#include "system/Profile.h"

namespace bench {
namespace {

void BM_EraseSectionInBlocks(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < blocks; ++i)
        text += "[a]\r\nx=" + std::to_string(i) + "\r\n[b]\r\ny=" + std::to_string(i) + "\r\n";
    const ProfileDocument whole(text);
    for (auto _ : state) {
        state.PauseTiming();
        ProfileDocument doc = whole;
        state.ResumeTiming();
        doc.EraseSection("A");
        if (doc.HasSection("a") || doc.Bytes().size() != text.size() / 2) {
            state.SkipWithError("EraseSection left the wrong lines");
            break;
        }
    }
}

// A path below the game folder whose folders do not exist: the names are kept as given.
void BM_HostPathOfManyNames(benchmark::State& state) {
    const int names = static_cast<int>(state.range(0));
    std::string text = BenchGame::Get().GamePath();
    for (int i = 0; i < names; ++i)
        text += "\\d";
    text += "\\x.u";
    for (auto _ : state) {
        const std::string host = HostPathOf(text);
        if (host.size() < text.size()) {
            state.SkipWithError("HostPathOf lost names");
            break;
        }
    }
}

void BM_PresetsDelete(benchmark::State& state) {
    const int names = static_cast<int>(state.range(0));
    std::string text = "[Presets]\r\nPresetCount=" + std::to_string(names) + "\r\n";
    for (int n = 0; n < names; ++n)
        text += "Preset[" + std::to_string(n) + "]=Preset " + std::to_string(n) + "\r\n";
    text += "[Preset 0]\r\nProduct=Game\r\n";
    BenchWindow w;
    w.App().CreateForm(RequirementForm);
    TRequirementForm& dialog = *RequirementForm;
    const std::string file = dialog.GetProgramFolder() + "Presets.ini";
    const std::string kept = "PresetCount=" + std::to_string(names - 1) + "\r\n";
    for (auto _ : state) {
        state.PauseTiming();
        WriteWholeFile(file, text);
        dialog.ResetDialog();
        dialog.CBox->SetText("Preset 0");
        w.Desktop().ExpectMessageBox("OK to delete the 'Preset 0' preset?", "Question",
                                     MB_YESNO | MB_ICONQUESTION, IDYES);
        state.ResumeTiming();
        dialog.DeleteBtnClick(dialog.DeleteBtn);
        state.PauseTiming();
        const bool right = ReadWholeFile(file).find(kept) != std::string::npos;
        state.ResumeTiming();
        if (!right) {
            state.SkipWithError("the delete wrote the wrong count");
            break;
        }
    }
}

}  // namespace

KELVANE_BENCHMARK_FEW_RUNS(BM_EraseSectionInBlocks, 20, 10, 5);
KELVANE_BENCHMARK_FEW_RUNS(BM_HostPathOfManyNames, 200, 50, 10);
KELVANE_BENCHMARK_FEW_RUNS(BM_PresetsDelete, 20, 10, 5);

}  // namespace bench

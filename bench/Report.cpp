/*
 * Gathers the time and counters of benchmark runs while the console output goes on as usual, then
 * turns them into a Markdown block of tables and pass-or-miss targets inside a document.
 * ReportRuns fills m_figures, keyed by benchmark family and then by argument text, and the reading
 * side looks figures up there through Find or directly. WriteInto calls Markdown, which calls
 * CheckTargets for its last section, so all three are of use only after the benchmarks have run.
 * The tables of rows at the top decide which families appear, in what order, and which of them
 * have a growth target.
 */
#include "Report.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace bench {

namespace {

// One table line: family must equal the benchmark's function name, since it is the key into
// m_figures, and what is the Markdown text of the first cell. A misspelt family leaves its row out
// of the sized tables without an error.
struct Row {
    const char* family;
    const char* what;
};

// Operations measured at 1,000, 10,000 and 100,000 files.
const Row SizedRows[] = {
    {"BM_BaselineGetline", "Baseline: the file list read and split into lines with `std::getline`"},
    {"BM_ImportFileList", "`ImportFileList` into an empty tree"},
    {"BM_MergeFileList", "`ImportFileList` merged into a tree holding the same groups and files"},
    {"BM_ExportFileList", "`ExportFileList`"},
    {"BM_CreateINI", "`CreateINI` of the project: its tree, 500 INI changes, 10 requirements"},
    {"BM_SaveProjectFile", "`SaveProjectFile` of the project, with its file list"},
    {"BM_LoadProjectFile", "`LoadProjectFile` of the project into reset pages"},
    {"BM_LoadProjectFileJustSaved", "`LoadProjectFile` within a second of the project's save"},
    {"BM_AddIncludeFile", "`AddIncludeFile` of the readme"},
    {"BM_RemoveEmptyGroups", "`RemoveEmptyGroups`: 10 empty groups among the project's groups"},
    {"BM_AddFiles100", "Add Files: 100 files chosen in the open dialog for the large group"},
    {"BM_QtTreeFill", "Qt tree widget filled with the tree in one batch, and drawn"},
};
// The tree view alone, for reference: its fill and its walk by position, of n nodes.
const Row TreeRows[] = {
    {"BM_TreeFill", "`TTreeNodes` filled in one batch"},
    {"BM_TreeWalkByPosition", "Every node asked for by position (`Item(i)->AbsoluteIndex()`)"},
    {"BM_TreeReadAfterDeletes",
     "The first read by position after a quarter of the groups were deleted in a batch"},
    {"BM_TreeFindTextFirst", "The first `FindText` after the fill, which builds the index of the node texts"},
};
// Kept as text because they are compared with the argument part of a run's name, where 100,000
// stands as 100000. The last two are the pair whose ratio is shown as growth.
const char* const Sizes[] = {"1000", "10000", "100000"};

// Reading a game INI file of 10 keys per section.
const Row IniRows[] = {
    {"BM_ReadSectionsFirstRead", "`TIniFile::ReadSections`, the file parsed"},
    {"BM_ReadSectionsCached", "`TIniFile::ReadSections`, the parsed file cached"},
    {"BM_SectionCBoxClick", "INI value dialog: `SectionCBoxClick` reads the keys of the last section"},
};
// Numbers of sections, not of keys: at 10 keys each, the last one stands for 50,000 keys.
const char* const IniSizes[] = {"50", "500", "5000"};

// Readers of long files made by hand or by other programs, at 1,000, 10,000 and 100,000 of what
// makes them long.
const Row ReaderRows[] = {
    {"BM_EraseSectionInBlocks",
     "`EraseSection` of a section standing in n blocks between the blocks of another"},
    {"BM_HostPathOfManyNames",
     "`HostPathOf` of a path text of n names (a file-list line has no length limit)"},
    {"BM_PresetsDelete",
     "Delete preset in a presets file of n names, the dialog's reload included (which reads the file again "
     "for each value within a second of its write)"},
};

// These benchmarks are looked up with an empty argument text. Each row is also a target in
// CheckTargets, whether or not it was run.
const Row GestureRows[] = {
    {"BM_Gesture_TreeClick", "A click on a group of the tree"},
    {"BM_Gesture_Drop", "A file dragged onto another group and dropped"},
    {"BM_Gesture_Next2to3", "Next from page 2 to 3, with `RemoveEmptyGroups` (5 empty groups)"},
    {"BM_Gesture_Back3to2", "Back from page 3 to 2"},
    {"BM_Gesture_TypeProductName", "A character typed into the product name"},
};

// For ten times the input, linear work takes 10 times as long, n log n work about 12.5 times (10 ×
// 5/4 from 10,000 to 100,000) and quadratic work 100 times. A limit of 15 lets the first two pass
// with some noise and catches the third.
constexpr double GrowthLimit = 15;
// The tree helpers that Next and Add Files run answer from what the tree keeps, so their cost
// follows the work rather than the tree's size; a gesture's Add Files stays well within a frame.
const char* const HelperFamilies[] = {"BM_AddIncludeFile", "BM_RemoveEmptyGroups", "BM_AddFiles100"};
// Stricter than GrowthLimit: 52 ms against 4 ms is a ratio of 13, which passes the general limit
// of 15 but misses this one.
constexpr double HelperGrowthLimit = 12;
// The messages in CheckTargets spell out this limit and the four below it as fixed text, such as
// "under 5 ms", so a changed value needs its message changed too.
constexpr double AddFilesLimitMs = 5;
constexpr double ImportLimit = 10;
constexpr double GestureLimitMs = 16;
constexpr double StartLimitMs = 300;
constexpr double MemoryLimitMb = 200;

// Benchmarks register with different time units and the library reports in the run's own unit, so
// values are brought to milliseconds before they are stored or compared.
double ToMs(double value, benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond:
            return value / 1e6;
        case benchmark::kMicrosecond:
            return value / 1e3;
        case benchmark::kMillisecond:
            return value;
        case benchmark::kSecond:
            return value * 1e3;
    }
    // Reached only by a value outside the four enumerators handled above.
    return value;
}

// The format must hold exactly one conversion for a double. Text beyond 63 characters is cut off.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Picks unit and decimals so that about three digits show: 0.05 gives 50.0 µs, 0.5 gives 500 µs,
// 5.678 gives 5.68 ms, 42.31 gives 42.3 ms and 250 gives 250 ms. The unit is chosen before
// rounding, so 9.999 still prints as 10.00 ms.
std::string Time(double ms) {
    if (ms < 0.1)
        return Format("%.1f µs", ms * 1000);
    if (ms < 1)
        return Format("%.0f µs", ms * 1000);
    if (ms < 10)
        return Format("%.2f ms", ms);
    if (ms < 100)
        return Format("%.1f ms", ms);
    return Format("%.0f ms", ms);
}

// Takes the first "model name" line, as the file repeats it for each logical processor. Where the
// file has no such line, the fallback text is returned.
std::string Cpu() {
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line))
        if (line.rfind("model name", 0) == 0) {
            // The name begins after the colon and the one space that follows it.
            const size_t colon = line.find(':');
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    return "unknown processor";
}

// The 1-minute load average, from /proc/loadavg; negative when it cannot be read.
double LoadAverage() {
    std::ifstream loadavg("/proc/loadavg");
    double load = -1;
    loadavg >> load;
    return loadavg ? load : -1;
}

// The date in the machine's local time zone, not in UTC.
std::string Today() {
    char text[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

// WriteInto finds the block of an earlier run by these exact texts. If either is changed, a
// document holding the old one no longer matches and gets a second block appended.
const char* const BeginMarker = "<!-- results: written by tools/bench --doc -->";
const char* const EndMarker = "<!-- end of results -->";

}  // namespace

// The load is read at construction, so the reporter has to be made before the benchmarks start;
// otherwise their own work would count in the starting figure.
Report::Report() : benchmark::ConsoleReporter(OO_Tabular), m_loadAtStart(LoadAverage()) {}

// The second load average is read at the moment of the call, so the words "when they ended" hold
// only if this is called right after the runs. An unreadable load shows as -1.0.
std::string Report::Machine() const {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    return std::to_string(cores) + " cores (" + Cpu() + "), load average " + Format("%.1f", m_loadAtStart) +
           " when the benchmarks began and " + Format("%.1f", LoadAverage()) +
           " when they ended (1 minute, /proc/loadavg)";
}

// The base class is called first so that the console table still appears. Figures are kept from
// one call to the next, and a later run of the same name and argument overwrites the time.
void Report::ReportRuns(const std::vector<Run>& runs) {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregates such as the mean or median of repetitions would otherwise overwrite the
        // figure of the real runs.
        if (run.run_type != Run::RT_Iteration)
            continue;
        // The entry is made even for a failed run. That is why a family counted in m_figures means
        // it was attempted, while Find tells whether it gave a usable figure.
        Figure& figure = m_figures[run.run_name.function_name][run.run_name.args];
        if (run.error_occurred) {
            figure.error = run.error_message;
            continue;
        }
        // This is the time per iteration, not the total; for benchmarks with manual time it comes
        // from the times they set themselves.
        figure.ms = ToMs(run.GetAdjustedRealTime(), run.time_unit);
        for (const auto& [name, counter] : run.counters)
            figure.counters[name] = counter.value;
    }
}

// Returns null both for a benchmark that did not run and for one that failed, so callers need a
// single test. The pointer refers into m_figures and is not owned by the caller.
const Figure* Report::Find(const std::string& family, const std::string& arg) const {
    auto f = m_figures.find(family);
    if (f == m_figures.end())
        return nullptr;
    auto a = f->second.find(arg);
    if (a == f->second.end() || !a->second.error.empty())
        return nullptr;
    return &a->second;
}

// Appends one line per target to lines, without clearing it, and returns true only if each target
// checked was both measured and held. The growth targets are skipped for families that did not
// run, but the fixed ones below are not, so a run filtered to a few benchmarks returns false.
bool Report::CheckTargets(std::vector<std::string>& lines) const {
    bool all = true;
    auto check = [&](bool measured, bool held, const std::string& text) {
        const bool ok = measured && held;
        all = all && ok;
        // Whether it was measured comes before whether it was missed, so a missing figure is not
        // reported as too slow.
        lines.push_back(std::string(ok ? "[ok] " : measured ? "[MISSED] " : "[NOT MEASURED] ") + text);
    };
    auto growth = [&](const Row& row, const char* small, const char* large, const char* unit) {
        const Figure* a = Find(row.family, small);
        const Figure* b = Find(row.family, large);
        // Stays 0 when a figure is missing. That would pass the limit, so the check below also
        // asks for both figures.
        const double ratio = a && b && a->ms > 0 ? b->ms / a->ms : 0;
        double limit = GrowthLimit;
        // The std::string makes this compare the characters; two plain char pointers would compare
        // addresses.
        for (const char* helper : HelperFamilies)
            if (std::string(row.family) == helper)
                limit = HelperGrowthLimit;
        check(a && b, ratio <= limit,
              std::string(row.family) + ": " + large + " " + unit + " take " + Format("%.1f", ratio) +
                  " times " + small + " (at most " + Format("%.0f", limit) + ")");
    };
    for (const Row& row : SizedRows)
        if (m_figures.count(row.family))
            growth(row, "10000", "100000", "files");
    for (const Row& row : IniRows)
        if (m_figures.count(row.family))
            growth(row, "500", "5000", "sections");
    for (const Row& row : ReaderRows)
        if (m_figures.count(row.family))
            growth(row, "10000", "100000", "names or blocks");

    const Figure* addFiles = Find("BM_AddFiles100", "100000");
    // The held argument is evaluated even when nothing was measured, so it tests the pointer
    // itself before reading the time.
    check(addFiles, addFiles && addFiles->ms < AddFilesLimitMs,
          "Add Files of 100 files at 100,000 files: " + (addFiles ? Time(addFiles->ms) : "-") +
              " (under 5 ms)");

    const Figure* import = Find("BM_ImportFileList", "100000");
    const Figure* baseline = Find("BM_BaselineGetline", "100000");
    // The import is measured against plainly reading the same list, which makes this target depend
    // less on the machine's speed: 30 ms against a baseline of 5 ms is 6.0.
    const double importRatio = import && baseline && baseline->ms > 0 ? import->ms / baseline->ms : 0;
    check(import && baseline, importRatio <= ImportLimit,
          "ImportFileList of 100,000 files takes " + Format("%.1f", importRatio) +
              " times the std::getline baseline (at most 10)");

    for (const Row& row : GestureRows) {
        const Figure* g = Find(row.family, "");
        check(g, g && g->ms < GestureLimitMs,
              std::string(row.family) + ": " + (g ? Time(g->ms) : "-") + " (under 16 ms)");
    }
    const Figure* first = Find("BM_StartInProcessFirst", "");
    check(first, first && first->ms < StartLimitMs,
          "first start in process: " + (first ? Time(first->ms) : "-") + " (under 300 ms)");
    const Figure* exe = Find("BM_StartExecutable", "");
    check(exe, exe && exe->ms < StartLimitMs,
          "build/kelvane to its window shown: " + (exe ? Time(exe->ms) : "-") + " (under 300 ms)");
    // Optional, unlike the start above: it is checked only if the benchmark was attempted. An
    // attempt that failed, for example because Xvfb is not installed, still counts as not measured
    // and fails the whole.
    if (m_figures.count("BM_StartExecutableXvfb")) {
        const Figure* x = Find("BM_StartExecutableXvfb", "");
        check(x, x && x->ms < StartLimitMs,
              "build/kelvane to its window shown on Xvfb: " + (x ? Time(x->ms) : "-") + " (under 300 ms)");
    }
    const Figure* memory = Find("BM_PeakMemoryLoad", "100000");
    // -1 stands for no figure, and the check takes only a positive value as measured.
    const double mb = memory && memory->counters.count("peak_MB") ? memory->counters.at("peak_MB") : -1;
    check(mb > 0, mb < MemoryLimitMb,
          "peak memory with 100,000 files loaded: " + Format("%.0f MB", mb) + " (under 200 MB)");
    return all;
}

// Builds the whole block, both markers included, so that WriteInto can swap it in as one piece.
std::string Report::Markdown() const {
    std::ostringstream md;
    md << BeginMarker << "\n\n";
    // The preprocessor picks one of two strings in the middle of this expression. GCC and Clang
    // define __OPTIMIZE__ when optimising, so the words describe how this source was compiled.
    md << "Figures of one run of `tools/bench` on " << Today() << ": " << Machine() << ", "
       << (
#ifdef __OPTIMIZE__
              "optimised build"
#else
              "unoptimised build"
#endif
              )
       << ", Qt on the offscreen platform. Each figure is the mean wall-clock time of one operation "
          "over the runs of its benchmark (as many as fill half a second, or a fixed number where "
          "the output of the run names one).\n\n";

    // Looks into m_figures directly because Find hides failures: a size that was not run gives a
    // dash, a failed one its error message.
    auto cell = [this](const char* family, const char* arg) {
        auto f = m_figures.find(family);
        if (f == m_figures.end() || !f->second.count(arg))
            return std::string("-");
        const Figure& figure = f->second.at(arg);
        return figure.error.empty() ? Time(figure.ms) : "failed: " + figure.error;
    };
    auto ratio = [this](const char* family, const char* small, const char* large) {
        const Figure* a = Find(family, small);
        const Figure* b = Find(family, large);
        return a && b && a->ms > 0 ? Format("%.1f", b->ms / a->ms) : std::string("-");
    };
    // The measured rows of a table at its three sizes, with the growth from the second to the third.
    auto rows = [&](const auto& table, const char* const(&sizes)[3]) {
        // A family that was not run loses its row, while the table's heading stays. The ratio
        // column uses the second and third sizes, the same pair as the growth targets.
        for (const Row& row : table) {
            if (!m_figures.count(row.family))
                continue;
            md << "| " << row.what;
            for (const char* size : sizes)
                md << " | " << cell(row.family, size);
            md << " | " << ratio(row.family, sizes[1], sizes[2]) << " |\n";
        }
    };

    md << "### The project's operations\n\n"
       << "| Operation | 1,000 files | 10,000 files | 100,000 files | 100,000 ÷ 10,000 |\n"
       << "|---|---:|---:|---:|---:|\n";
    rows(SizedRows, Sizes);

    md << "\nThe tree view alone, for reference (no target: these read or make every node once, so "
          "beyond 10,000 nodes their time follows the memory caches rather than the count):\n\n"
       << "| Operation | 1,000 nodes | 10,000 nodes | 100,000 nodes | 100,000 ÷ 10,000 |\n"
       << "|---|---:|---:|---:|---:|\n";
    rows(TreeRows, Sizes);

    md << "\n### A game's INI file of 10 keys per section\n\n"
       << "| Operation | 50 sections | 500 sections | 5,000 sections (50,000 keys) | 5,000 ÷ 500 |\n"
       << "|---|---:|---:|---:|---:|\n";
    rows(IniRows, IniSizes);

    md << "\n### Long files made by hand or by other programs\n\n"
       << "| Operation | n = 1,000 | n = 10,000 | n = 100,000 | 100,000 ÷ 10,000 |\n"
       << "|---|---:|---:|---:|---:|\n";
    rows(ReaderRows, Sizes);

    md << "\n### Gestures on the main window holding 10,000 files (Qt widgets, drawing included)\n\n"
       << "| Gesture | Time |\n|---|---:|\n";
    for (const Row& row : GestureRows)
        if (m_figures.count(row.family))
            md << "| " << row.what << " | " << cell(row.family, "") << " |\n";

    md << "\n### Start and memory\n\n| Measurement | Figure |\n|---|---:|\n";
    // Find is used here rather than a count, so a failed first start leaves the row out.
    // BM_StartInProcessFirst sets both counters, which at() relies on, and its time is their sum:
    // 60 ms and 140 ms print as 200 ms (60.0 ms + 140 ms).
    if (const Figure* first = Find("BM_StartInProcessFirst", "")) {
        md << "| First start in the benchmark's process: `QApplication` made, then the desktop, the "
              "application object and the three forms until the main window is drawn | "
           << Time(first->ms) << " (" << Time(first->counters.at("qapplication_ms")) << " + "
           << Time(first->counters.at("window_ms")) << ") |\n";
    }
    if (m_figures.count("BM_StartInProcessAgain"))
        md << "| The same again in that process, Qt's fonts and styles loaded | "
           << cell("BM_StartInProcessAgain", "") << " |\n";
    if (m_figures.count("BM_StartExecutable"))
        md << "| `build/kelvane` started until its main thread first waits for input, the window drawn "
              "(mean of 20 starts) | "
           << cell("BM_StartExecutable", "") << " |\n";
    if (m_figures.count("BM_StartExecutableXvfb"))
        md << "| The same on an X server of its own (Xvfb), the window mapped and drawn (mean of 20) | "
           << cell("BM_StartExecutableXvfb", "") << " |\n";
    if (const Figure* memory = Find("BM_PeakMemoryLoad", "100000")) {
        md << "| Peak resident memory of a process whose main window loaded the project of 100,000 "
              "files (VmHWM) | "
           << Format("%.0f MB", memory->counters.at("peak_MB")) << " |\n";
        // The benchmark sets this counter only when GNU time was there to report a peak, so the
        // row is optional.
        if (memory->counters.count("time_MB"))
            md << "| The same process's maximum resident set size as `/usr/bin/time` counts it | "
               << Format("%.0f MB", memory->counters.at("time_MB")) << " |\n";
    }

    // The targets are checked before the heading is written, because the heading states the
    // overall outcome.
    std::vector<std::string> lines;
    const bool all = CheckTargets(lines);
    md << "\n### Targets: " << (all ? "all held" : "NOT ALL HELD") << "\n\n";
    for (const std::string& line : lines)
        md << "- " << line << "\n";
    md << "\n" << EndMarker << "\n";
    return md.str();
}

// Replaces the block between the markers and leaves the text around it as it was, or appends a
// block when there is none. A document that does not exist reads as empty and is created.
bool Report::WriteInto(const std::string& document) const {
    std::string text;
    {
        // The inner scope closes the input before the same path is opened again and truncated
        // below. Binary mode keeps line endings unchanged.
        std::ifstream in(document, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    const size_t begin = text.find(BeginMarker);
    const size_t end = text.find(EndMarker);
    const std::string results = Markdown();
    // Markers in the wrong order are treated as absent; otherwise the length passed to replace
    // would wrap around.
    if (begin != std::string::npos && end != std::string::npos && end > begin) {
        // The new block ends with its own newline, so the one after the old end marker is taken
        // out too. Without this, each run would leave one more blank line behind the block.
        size_t after = end + std::string(EndMarker).size();
        if (after < text.size() && text[after] == '\n')
            ++after;
        text.replace(begin, after - begin, results);
    } else {
        // The extra newline sets the block apart from existing text; an empty document starts
        // directly with the marker.
        text += (text.empty() ? "" : "\n") + results;
    }
    std::ofstream out(document, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace bench

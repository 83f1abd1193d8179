#pragma once
// The run's figures: printed as Google Benchmark prints them, gathered on the way, checked against
// the targets, and written as tables into docs/benchmark.md on request.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    double ms = 0;  // wall-clock time per operation
    std::map<std::string, double> counters;
    std::string error;  // the benchmark's own check failed
};

class Report : public benchmark::ConsoleReporter {
  public:
    Report();
    void ReportRuns(const std::vector<Run>& runs) override;

    // One line per target, "[ok]" or "[MISSED]" first; false when a target is missed or a figure
    // is missing.
    bool CheckTargets(std::vector<std::string>& lines) const;
    // The processor, its cores and the machine's load when the run began and now.
    std::string Machine() const;
    // The tables and the targets, in Markdown.
    std::string Markdown() const;
    // Replaces the part of the document between its two result markers (or appends it).
    bool WriteInto(const std::string& document) const;

  private:
    // Figures by function name and argument ("BM_ImportFileList", "100000"; "" without one).
    std::map<std::string, std::map<std::string, Figure>> m_figures;
    double m_loadAtStart;
    const Figure* Find(const std::string& family, const std::string& arg) const;
};

}  // namespace bench

// Collects the benchmark runs and prints one table at the end: per operation
// its median time and the median time of its bound copy (each the median
// over the repetitions of the per-repetition medians), the bytes of that
// copy, their ratio and the target ratio.
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

class TableReporter : public benchmark::BenchmarkReporter {
public:
    explicit TableReporter(std::ostream& table, std::ostream& progress)
        : m_table(table), m_progress(progress) {}

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // False when an operation missed its target or failed.
    bool AllMet() const { return m_allMet; }

private:
    struct Row {
        std::string Label;
        std::vector<double> TimesNs;
        std::vector<double> BoundsNs;
        double Bytes = 0;
        double Target = 0;
        std::string Error;
    };

    void PrintRow(const Row& row);

    std::ostream& m_table;
    std::ostream& m_progress;
    std::vector<std::string> m_order;
    std::map<std::string, Row> m_rows;
    bool m_allMet = true;
};

} // namespace bench

/*
 * Gathers the repetitions of each benchmark into one row and judges the rows at the end.
 * ReportRuns may be called many times and only adds samples; Finalize prints the rows, and
 * PrintRow settles whether the targets were met, so AllMet has its answer only after Finalize.
 */
#include "bench/TableReporter.h"

#include "bench/PairedRun.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace bench {

namespace {

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values: 1, 2, 4, 9 gives 3. The vector is a copy, so
    // sorting leaves the row's samples as they were.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double CounterOf(const benchmark::BenchmarkReporter::Run& run, const char* name) {
    const auto it = run.counters.find(name);
    // A missing counter reads as 0, which for the target means none.
    return it == run.counters.end() ? 0 : it->second.value;
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

bool TableReporter::ReportContext(const Context& context) {
    m_progress << "erzfront-bench: " << context.cpu_info.num_cpus << " CPUs";
    if (!context.cpu_info.load_avg.empty()) {
        m_progress << ", load average " << context.cpu_info.load_avg.front();
    }
    m_progress << '\n';
    return true;
}

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // With repetitions the library also reports its own mean, median and deviation as runs;
        // counting them would mix summaries into the samples.
        if (run.run_type != Run::RT_Iteration) {
            continue;
        }
        std::string key = run.run_name.function_name;
        if (!run.run_name.args.empty()) {
            key += "/" + run.run_name.args;
        }
        // The map sorts by key, so the order of first appearance is kept apart.
        if (m_rows.find(key) == m_rows.end()) {
            m_order.push_back(key);
        }
        Row& row = m_rows[key];
        row.Label = run.report_label.empty() ? key : run.report_label;
        // One failed repetition marks the whole row as failed, even when others gave times.
        if (run.error_occurred) {
            row.Error = run.error_message;
            continue;
        }
        row.TimesNs.push_back(CounterOf(run, TimeCounter));
        row.BoundsNs.push_back(CounterOf(run, BoundCounter));
        row.Bytes = CounterOf(run, BytesCounter);
        row.Target = CounterOf(run, TargetCounter);
        m_progress << "  " << row.Label << ": " << Format("%.1f", row.TimesNs.back() / 1e3)
                   << " us (bound " << Format("%.1f", row.BoundsNs.back() / 1e3) << " us)\n";
    }
}

void TableReporter::Finalize() {
    m_table << "operation                                        time us  bound us   bound MB"
               "   ratio  target\n";
    for (const std::string& key : m_order) {
        PrintRow(m_rows[key]);
    }
    m_table.flush();
}

void TableReporter::PrintRow(const Row& row) {
    char line[256];
    if (!row.Error.empty() || row.TimesNs.empty()) {
        std::snprintf(line, sizeof line, "%-46s  failed: %s\n", row.Label.c_str(),
                      row.Error.c_str());
        m_table << line;
        m_allMet = false;
        return;
    }
    const double time = Median(row.TimesNs);
    const double bound = Median(row.BoundsNs);
    const double ratio = bound > 0 ? time / bound : 0;
    std::string target = "-";
    if (row.Target > 0) {
        // Equality passes: 3.0 us against a bound of 1.5 us gives 2.0, which meets a target of
        // 2.0. One miss keeps m_allMet false for good.
        const bool met = ratio <= row.Target;
        target = Format("<= %.1f", row.Target) + (met ? "  met" : "  MISSED");
        m_allMet = m_allMet && met;
    }
    std::snprintf(line, sizeof line, "%-46s %9.1f %9.1f %10.3f %7.2f  %s\n", row.Label.c_str(),
                  time / 1e3, bound / 1e3, row.Bytes / 1e6, ratio, target.c_str());
    m_table << line;
}

} // namespace bench

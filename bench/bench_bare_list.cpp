/*
 * Carries out the shared pieces of the list benchmarks: a bare fetch run under the benchmark
 * library, a reporter that records each repeat's real time and each failed benchmark by function
 * name, and the printing of ratios and table lines from those records. RunRatioBenchmarks uses
 * them in order: start, initialise with the repeat defaults, prepare the register, run every
 * benchmark through a RatioReporter, shut the library down, then read that reporter's records for
 * the two named benchmarks.
 */
#include "bench_bare_list.h"

#include <QTextStream>
#include <algorithm>
#include <unistd.h>

#include "bench_memory.h"
#include "bench_program.h"

void RunBareBenchmark(benchmark::State& state, const QString& statement) {
  try {
    BareList bare(statement);
    // The first fetch is untimed; each timed fetch then overwrites rows, so the counter shows the
    // last fetch's count.
    int rows = bare.FetchAll();  // warms the cache like the data module's first opening
    for (auto _ : state) rows = bare.FetchAll();
    state.counters["rows"] = rows;
  } catch (const Firebird::FbException& error) {
    char text[1024];
    Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof text, error.getStatus());
    state.SkipWithError(text);
  }
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  std::vector<Run> shown;
  for (const Run& run : runs) {
    // Summaries and errors are shown; a benchmark that ran only once has no summary, so its lone
    // run is shown as it is.
    if (run.error_occurred || run.run_type == Run::RT_Aggregate || runs.size() == 1) shown.push_back(run);
    if (run.error_occurred) failed.insert(run.run_name.function_name);
    if (!run.error_occurred && run.run_type == Run::RT_Iteration)
      repeats[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
  }
  ConsoleReporter::ReportRuns(shown);
}

bool InitializeRepeated(int argc, char** argv) {
  // Both vectors are static because the pointers handed to benchmark::Initialize point into them
  // and must outlive this call.
  static std::vector<std::string> defaults{"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true"};
  static std::vector<char*> arguments;
  arguments.assign(argv, argv + argc);
  for (std::string& option : defaults) {
    const std::string name = option.substr(0, option.find('='));
    bool given = false;
    // A default counts as given when any argument starts with its name, so
    // "--benchmark_repetitions=9" replaces the five repeats.
    for (int i = 1; i < argc; ++i) given |= std::string(argv[i]).rfind(name, 0) == 0;
    if (!given) arguments.push_back(option.data());
  }
  int count = static_cast<int>(arguments.size());
  // The terminating null follows the argv convention; count leaves it out.
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
  return !benchmark::ReportUnrecognizedArguments(count, arguments.data());
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  // For {3, 1, 2} this gives 2; for {4, 1, 3, 2} it gives (2 + 3) / 2 = 2.5; empty input gives 0.
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString WithSpread(const std::vector<double>& values, int decimals, const QString& unit) {
  if (values.empty()) return QStringLiteral("—");
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  // With values {10, 12, 11}, one decimal and " ms" this reads "11.0 ms (10.0–12.0)".
  return QStringLiteral("%1%4 (%2–%3)")
      .arg(Median(values), 0, 'f', decimals)
      .arg(*low, 0, 'f', decimals)
      .arg(*high, 0, 'f', decimals)
      .arg(unit);
}

void PrintTableFigure(const QString& what, const QString& figure) {
  QTextStream(stdout) << "TABLE\t" << what << '\t' << figure << '\n';
}

bool PrintRatio(const RatioReporter& reporter, const QString& what, const std::string& wrapped, const std::string& bare,
                double goal) {
  QTextStream out(stdout);
  const auto w = reporter.repeats.find(wrapped);
  const auto b = reporter.repeats.find(bare);
  // Failure is checked first, so a failed benchmark misses the goal even when it left no repeats.
  if (reporter.failed.count(wrapped) || reporter.failed.count(bare)) {
    out << what << ": a benchmark failed, goal NOT met\n";
    return false;
  }
  if (w == reporter.repeats.end() || b == reporter.repeats.end()) {
    out << what << ": not measured (left out by the command line)\n";
    return true;
  }
  return PrintRatio(what, w->second, b->second, goal);
}

bool PrintRatio(const QString& what, const std::vector<double>& wrapped, const std::vector<double>& bare, double goal) {
  QTextStream out(stdout);
  // Repeat i of one against repeat i of the other: run close together, under the same load.
  std::vector<double> ratios;
  // Only as many pairs as the shorter side; a zero limit time is dropped, so wrapped {20, 30}
  // against bare {10, 0, 5} leaves ratios {2.0}.
  for (size_t i = 0; i < std::min(wrapped.size(), bare.size()); ++i)
    if (bare[i] > 0) ratios.push_back(wrapped[i] / bare[i]);
  if (ratios.empty()) {
    out << what << ": no repeat to compare, goal NOT met\n";
    return false;
  }
  const double ratio = Median(ratios);
  out << what << ": " << WithSpread(wrapped, 1, QStringLiteral(" ms")) << " against the limit "
      << WithSpread(bare, 1, QStringLiteral(" ms")) << ", ratio " << WithSpread(ratios, 2, QString())
      << " over " << ratios.size() << " interleaved repeats (goal <= " << goal << (ratio <= goal ? " met)" : " NOT met)")
      << '\n';
  out.flush();
  PrintTableFigure(what, WithSpread(ratios, 2, QString()));
  PrintTableFigure(what + QStringLiteral(", time"), WithSpread(wrapped, 1, QStringLiteral(" ms")));
  // The goal is judged on the median ratio: ratios 1.2, 1.6, 1.4 give 1.4, which meets 1.5.
  return ratio <= goal;
}

bool ReportGoal(bool met, const QString& what) {
  if (!met) QTextStream(stdout) << what << ": goal NOT met\n";
  return met;
}

int RunRatioBenchmarks(int argc, char** argv, const QString& usage, const QString& what, const std::string& wrapped,
                       const std::string& bare, double goal) {
  if (!StartBenchmarkProgram(argc, argv, usage)) return 0;
  if (!InitializeRepeated(argc, argv)) return 1;
  try {
    BenchRegister();
  } catch (const DbError& error) {
    QTextStream(stderr) << "Cannot prepare the benchmark register: " << error.Message() << '\n';
    return 1;
  }
  // Read after the register is prepared and before any benchmark runs, to show what preparing
  // alone cost.
  const long peakBefore = PeakResidentKb();
  // Colour only on a terminal, so a log or a pipe gets plain text.
  RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                               : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const bool met = PrintRatio(reporter, what, wrapped, bare, goal);
  QTextStream(stdout) << "peak memory (VmHWM): " << PeakResidentKb() / 1024 << " MB (after preparing the register: "
                      << peakBefore / 1024 << " MB)\n";
  return met ? 0 : 1;
}

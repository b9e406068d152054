// The annual list written as PDF, in pages per second. By default, 10 000 ranked households:
// laid out and drawn a page at a time, as the program writes it, against the bare limit of
// drawing the same pages already laid out; beside them the whole layout held in memory and then
// drawn, as the list was written before. Each ratio is the median of five interleaved repeats
// with its spread. Then the memory each way needs at 1 000 and at 10 000 rows: the rise of the
// process's peak above its resident memory before the run (the heap trimmed and the peak reset
// first), which a page at a time must keep from growing with the pages. Goal: at least 200
// pages per second a page at a time.
// --whole-path: what the clerk waits for with `tesaro-admin annual-list`: the refresh of every
// card, the ranked list and its PDF, at 10 000 and 100 000 cards, each run on its own fresh copy
// of a seeded register, the sizes taking turns; --repeats N (at least 5, default 5).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <QElapsedTimer>
#include <algorithm>
#include <map>
#include <unistd.h>
#include <vector>

#include "bench_bare_list.h"
#include "bench_memory.h"
#include "bench_register.h"
#include "classification/ranking_criteria.h"
#include "classification/ranking_progress.h"
#include "classification/refresh_classifications.h"
#include "core/app_error.h"
#include "core/clock.h"
#include "data/card_table.h"
#include "data/data_module.h"
#include "engine/report/report_layout.h"
#include "engine/report/report_painter.h"
#include "reports/annual_list_layout.h"
#include "reports/annual_list_rows.h"
#include "reports/print_form1.h"

namespace {
constexpr int kRows = 10000;
constexpr double kGoalPagesPerSecond = 200;
const std::string kPageAtATime = "BM_AnnualList_PageAtATime";
const std::string kWholeLayout = "BM_AnnualList_WholeLayoutThenPdf";
const std::string kDrawingOnly = "BM_AnnualList_DrawingOnly";

// The first `count` rows of the register list.
class FirstRows : public report::RowSource {
 public:
  FirstRows(const ListQuery& list, int count) : rows_(list), count_(count) {}
  int RowCount() const override { return std::min(count_, rows_.RowCount()); }
  QString Text(int row, const QString& field) const override { return rows_.Text(row, field); }

 private:
  ListQueryRows rows_;
  int count_;
};

// The list in the ranking's order over every card with a group, so there are rows enough
// even before a ranking run has filled the years of inclusion.
struct RankedList {
  TDataModule1 data;
  RankedList() {
    data.Connect(BenchRegister());
    ListQuery& list = data.MainQuery();
    list.SetDescription({ListCondition::AllHolders().With(ListFilter::Compare(
                             ListColumn::Card(card_table::kGrupa), ListFilter::Test::NotEqual, 0)),
                         RankingCriteriaList().Order()});
    list.Open();
  }
};

RankedList& Ranked() {
  static RankedList ranked;
  return ranked;
}

report::Report Layout() {
  TPrintForm1 form;
  form.SetTitle(AnnualListTitle(Clock::Now().date().year(), QStringLiteral("Община Пловдив")));
  return form.QRep();
}

int pagesOfTheList = 0;  // of kRows rows, as the benchmarks counted them

void CountPages(benchmark::State& state, int pages) {
  pagesOfTheList = pages;
  state.counters["pages"] = pages;
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_AnnualList_PageAtATime(benchmark::State& state) {
  const FirstRows rows(Ranked().data.MainQuery(), kRows);
  const report::Report report = Layout();
  QTemporaryDir folder;
  int pages = 0;
  for (auto _ : state) pages = report::WritePdf(report, rows, folder.filePath(QStringLiteral("annual.pdf")));
  CountPages(state, pages);
}

void BM_AnnualList_WholeLayoutThenPdf(benchmark::State& state) {
  const FirstRows rows(Ranked().data.MainQuery(), kRows);
  const report::Report report = Layout();
  QTemporaryDir folder;
  int pages = 0;
  for (auto _ : state) {
    const report::LaidOutReport laid = report::LayOut(report, rows);
    report::WritePdf(laid, folder.filePath(QStringLiteral("annual.pdf")));
    pages = static_cast<int>(laid.pages.size());
  }
  CountPages(state, pages);
}

// The bare limit: the same pages, laid out before the timing, only drawn.
void BM_AnnualList_DrawingOnly(benchmark::State& state) {
  const FirstRows rows(Ranked().data.MainQuery(), kRows);
  const report::LaidOutReport laid = report::LayOut(Layout(), rows);
  QTemporaryDir folder;
  for (auto _ : state) report::WritePdf(laid, folder.filePath(QStringLiteral("annual.pdf")));
  CountPages(state, static_cast<int>(laid.pages.size()));
}

BENCHMARK(BM_AnnualList_PageAtATime)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_AnnualList_WholeLayoutThenPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_AnnualList_DrawingOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Pages per second of each repeat of a benchmark.
std::vector<double> PagesPerSecond(const RatioReporter& reporter, const std::string& name) {
  std::vector<double> rates;
  const auto found = reporter.repeats.find(name);
  if (found == reporter.repeats.end()) return rates;
  for (double ms : found->second)
    if (ms > 0) rates.push_back(pagesOfTheList / (ms / 1000));
  return rates;
}

QString Megabytes(long kb) { return QString::number(kb / 1024.0, 'f', 1) + QStringLiteral(" MB"); }

// The rise of the peak resident memory above the memory resident before writing the list of
// `count` rows one way; -1 when the peak cannot be reset.
long MemoryRiseKb(int count, bool pageAtATime) {
  const FirstRows rows(Ranked().data.MainQuery(), count);
  const report::Report report = Layout();
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("annual.pdf"));
  if (!RestartPeakResident()) return -1;
  const long before = ResidentKb();
  if (pageAtATime) {
    report::WritePdf(report, rows, pdf);
  } else {
    const report::LaidOutReport laid = report::LayOut(report, rows);
    report::WritePdf(laid, pdf);
  }
  return PeakResidentKb() - before;
}

void PrintMemory() {
  QTextStream out(stdout);
  // Once through first, so fonts, the measuring caches and the list's kept blocks are in place.
  MemoryRiseKb(kRows, true);
  std::map<std::pair<bool, int>, long> rise;
  for (const bool pageAtATime : {true, false})
    for (const int count : {1000, kRows}) rise[{pageAtATime, count}] = MemoryRiseKb(count, pageAtATime);
  if (rise.begin()->second < 0) {
    out << "peak memory: the peak cannot be reset here (/proc/self/clear_refs), not measured\n";
    return;
  }
  for (const bool pageAtATime : {true, false}) {
    const QString way = pageAtATime ? QStringLiteral("a page at a time") : QStringLiteral("whole layout, then PDF");
    const long small = rise[{pageAtATime, 1000}], large = rise[{pageAtATime, kRows}];
    out << "peak memory above the start, " << way << ": " << Megabytes(small) << " at 1 000 rows, " << Megabytes(large)
        << " at 10 000 rows\n";
    PrintTableFigure(QStringLiteral("annual list memory, %1, 1 000 rows").arg(way), Megabytes(small));
    PrintTableFigure(QStringLiteral("annual list memory, %1, 10 000 rows").arg(way), Megabytes(large));
  }
  out.flush();
}

int RunRatios(int argc, char** argv) {
  if (!InitializeRepeated(argc, argv)) return 1;
  try {
    Ranked();
  } catch (const DbError& error) {
    QTextStream(stderr) << "Cannot prepare the benchmark register: " << error.Message() << '\n';
    return 1;
  }
  PrintMemory();
  RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                               : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRatio(reporter, QStringLiteral("annual list of 10 000 rows to PDF a page at a time"), kPageAtATime, kDrawingOnly,
             2.0);
  PrintRatio(reporter, QStringLiteral("annual list of 10 000 rows, whole layout then PDF"), kWholeLayout, kDrawingOnly,
             2.0);
  QTextStream out(stdout);
  for (const auto& [name, what] : {std::pair{kPageAtATime, QStringLiteral("a page at a time")},
                                   std::pair{kWholeLayout, QStringLiteral("whole layout, then PDF")},
                                   std::pair{kDrawingOnly, QStringLiteral("drawing laid-out pages only")}}) {
    const std::vector<double> rates = PagesPerSecond(reporter, name);
    if (rates.empty()) continue;
    const bool met = Median(rates) >= kGoalPagesPerSecond;
    out << "pages per second, " << what << " (" << pagesOfTheList << " pages): " << WithSpread(rates, 0, QString())
        << (name == kPageAtATime ? (met ? " (goal >= 200 met)" : " (goal >= 200 NOT met)") : "") << '\n';
    PrintTableFigure(QStringLiteral("annual list pages/s, %1").arg(what), WithSpread(rates, 0, QString()));
  }
  return 0;
}

// --whole-path: one run of `tesaro-admin annual-list --pdf` on a fresh copy of the register.
struct WholePathRun {
  double ms = 0;
  int pages = 0;
  int rows = 0;
  long memoryRiseKb = 0;
};

WholePathRun OneWholePath(int cards) {
  QTemporaryDir folder;
  ConnectionParams seeded;
  seeded.path = SeededRegisterFile(cards);
  const ConnectionParams params = FreshCopy(seeded, folder.filePath(QStringLiteral("annual.fdb")));
  RestartPeakResident();
  const long before = ResidentKb();
  WholePathRun run;
  QElapsedTimer timer;
  timer.start();
  {
    TDataModule1 data;
    data.Connect(params);
    NoRankingProgress progress;
    RefreshAllClassifications(data, progress);
    const int year = Clock::Now().date().year();
    ListQuery& list = data.MainQuery();
    list.Close();
    data.DetachInvalidEgnFilter();
    list.SetDescription({RankedListCondition(year), RankingCriteriaList().Order()});
    list.Open();
    TPrintForm1 form;
    form.SetTitle(AnnualListTitle(year, QStringLiteral("Община Пловдив")));
    const ListQueryRows ranked(list);
    run.rows = ranked.RowCount();
    run.pages = report::WritePdf(form.QRep(), ranked, folder.filePath(QStringLiteral("annual.pdf")));
    data.Disconnect();
  }
  run.ms = timer.nsecsElapsed() / 1e6;
  run.memoryRiseKb = PeakResidentKb() - before;
  return run;
}

int RunWholePath(int repeats) {
  const std::vector<int> sizes{10000, 100000};
  for (int cards : sizes) SeededRegisterFile(cards);
  std::map<int, std::vector<WholePathRun>> runs;
  for (int cards : sizes) OneWholePath(cards);  // warms the file cache
  for (int repeat = 0; repeat < repeats; ++repeat)
    for (int cards : sizes) runs[cards].push_back(OneWholePath(cards));

  QTextStream out(stdout);
  out << "annual list, refresh + ranked list + layout + PDF, median of " << repeats
      << " interleaved repeats (lowest–highest), each on a fresh copy:\n";
  for (int cards : sizes) {
    std::vector<double> ms, rates, memory;
    for (const WholePathRun& run : runs[cards]) {
      ms.push_back(run.ms);
      rates.push_back(run.pages / (run.ms / 1000));
      memory.push_back(run.memoryRiseKb / 1024.0);
    }
    const WholePathRun& last = runs[cards].back();
    out << cards << " cards (" << last.rows << " rows, " << last.pages << " pages): " << WithSpread(ms, 0, QStringLiteral(" ms"))
        << ", " << WithSpread(rates, 0, QStringLiteral(" pages/s")) << " of the whole; peak memory above the start "
        << WithSpread(memory, 1, QStringLiteral(" MB")) << '\n';
    out.flush();
    // In the column of the register's size, as the other clerk-facing times.
    const QString column = QStringLiteral("\t%1 embedded").arg(cards);
    PrintTableFigure(QStringLiteral("Annual list end to end (refresh, ranked list, PDF)"),
                     WithSpread(ms, 0, QStringLiteral(" ms")) + column);
    PrintTableFigure(QStringLiteral("Annual list end to end, peak memory above the start"),
                     WithSpread(memory, 1, QStringLiteral(" MB")) + column);
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the layout
  bool wholePath = false;
  int repeats = 5;
  for (int i = 1; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    if (argument == QLatin1String("--whole-path")) wholePath = true;
    if (argument == QLatin1String("--repeats") && i + 1 < argc) repeats = std::max(5, atoi(argv[++i]));
  }
  try {
    return wholePath ? RunWholePath(repeats) : RunRatios(argc, argv);
  } catch (const AppError& error) {
    QTextStream(stderr) << "The benchmark stopped: " << error.Message() << '\n';
    return 1;
  }
}

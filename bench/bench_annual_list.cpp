// The register's own annual list, as `tesaro-admin annual-list --pdf` makes it: the refresh of
// every card, the ranked list, its layout and its PDF. Each repeat runs on fresh copies of the
// benchmark register (the refresh writes), the program's stages and their limits taking turns:
// - refresh: RefreshAllClassifications against the same rows read with the bare client API and
//   the same changed cards written by prepared single-row updates (goal <= 2);
// - ranked list: the list opened and every printed field of every row read as the layout reads
//   it, against the same statement fetched whole with the bare client API (goal <= 2);
// - layout: the page producer over those rows held in memory, against the plainest layout of
//   the same rows (each printed text measured once, rows stacked, a page when one is full)
//   (goal <= 3);
// - PDF: the program's painter over the laid-out pages, against the same texts and lines drawn
//   by a bare QPainter on a QPdfWriter (goal <= 2);
// and the whole path a clerk waits for, in one go with the list laid out and drawn a page at a
// time: its time, and the pages per second of its writing (goal >= 200). Then the memory a page
// at a time and the whole layout need at 1 000 and at 10 000 rows: the rise of the process's
// peak above its resident memory before the run (the heap trimmed and the peak reset first),
// which a page at a time must keep from growing with the pages.
// --whole-path: the whole path alone at 10 000 and 100 000 cards, each run on its own fresh copy
// of a seeded register, the sizes taking turns. --repeats N (at least 5, default 5).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <map>
#include <vector>

#include "bench_bare_list.h"
#include "bench_memory.h"
#include "bench_plain_report.h"
#include "bench_program.h"
#include "bench_refresh_limit.h"
#include "bench_register.h"
#include "classification/ranking_criteria.h"
#include "classification/ranking_progress.h"
#include "classification/refresh_classifications.h"
#include "core/app_error.h"
#include "core/clock.h"
#include "data/card_table.h"
#include "data/data_module.h"
#include "engine/report/page_producer.h"
#include "engine/report/report_layout.h"
#include "engine/report/report_painter.h"
#include "reports/annual_list_layout.h"
#include "reports/annual_list_rows.h"
#include "reports/print_form1.h"
#include "register/ranked_list.h"

namespace {
constexpr double kGoalPagesPerSecond = 200;
constexpr double kRefreshGoal = 2.0, kRankedListGoal = 2.0, kLayoutGoal = 3.0, kPdfGoal = 2.0;

report::Report AnnualList() {
  TPrintForm1 form;
  form.SetTitle(AnnualListTitle(Clock::Now().date().year(), QStringLiteral("Община Пловдив")));
  return form.QRep();
}

// Opens the ranked list of the register as the annual list opens it.
void OpenRankedList(TDataModule1& data) {
  ListQuery& list = data.MainQuery();
  list.Close();
  data.DetachInvalidEgnFilter();
  list.SetDescription({RankedListCondition(Clock::Now().date().year()), RankingCriteriaList().Order()});
  list.Open();
}

// The fields a report prints.
QStringList PrintedFields(const report::Report& report) {
  QStringList fields;
  for (const report::Band& band : report.bands) {
    if (!band.groupField.isEmpty() && !fields.contains(band.groupField)) fields << band.groupField;
    for (const report::Item& item : band.items)
      if (item.kind == report::ItemKind::Field && !fields.contains(item.text)) fields << item.text;
  }
  return fields;
}

double Ms(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

struct Stages {
  std::vector<double> refresh, rankedList, layout, pdf;
};

// What one repeat of the program's stages leaves for its limits: the ranked list's statement,
// its rows in memory and its pages laid out.
struct ProgramResult {
  QString rankedListSql;
  report::TableRows rows{QStringList()};
  report::LaidOutReport laid;
};

// The program's stages on a fresh copy of the register, each timed.
ProgramResult ProgramStages(const report::Report& report, Stages& times) {
  QTemporaryDir folder;
  const ConnectionParams copy = FreshCopy(BenchRegister(), folder.filePath(QStringLiteral("program.fdb")));
  TDataModule1 data;
  data.Connect(copy);
  NoRankingProgress progress;
  QElapsedTimer timer;
  timer.start();
  RefreshAllClassifications(data, progress);
  times.refresh.push_back(Ms(timer));

  const QStringList fields = PrintedFields(report);
  ProgramResult result{QString(), report::TableRows(fields), {}};
  timer.restart();
  OpenRankedList(data);
  const ListQueryRows ranked(data.MainQuery());
  for (int row = 0; row < ranked.RowCount(); ++row) {
    QStringList texts;
    for (const QString& field : fields) texts << ranked.Text(row, field);
    result.rows.Append(std::move(texts));
  }
  times.rankedList.push_back(Ms(timer));
  result.rankedListSql = data.MainQuery().ReadingText();
  data.Disconnect();

  timer.restart();
  report::PageProducer producer(report, result.rows);
  report::Page page;
  while (producer.Next(page)) {
  }
  times.layout.push_back(Ms(timer));

  result.laid = report::LayOut(report, result.rows);
  timer.restart();
  report::WritePdf(result.laid, folder.filePath(QStringLiteral("program.pdf")));
  times.pdf.push_back(Ms(timer));
  return result;
}

// The limits of the same stages on another fresh copy, each timed.
void LimitStages(const report::Report& report, const ProgramResult& program, Stages& times) {
  QTemporaryDir folder;
  const ConnectionParams copy = FreshCopy(BenchRegister(), folder.filePath(QStringLiteral("limit.fdb")));
  {
    TDataModule1 data;
    data.Connect(copy);
    const std::vector<ChangedCard> changed = CardsTheRefreshChanges(data);
    data.Disconnect();  // the register as the refresh finds it: nothing read into any cache
    data.Connect(copy);
    QElapsedTimer timer;
    timer.start();
    RefreshLimit(data, copy, changed);
    times.refresh.push_back(Ms(timer));
    // On the register still open, as the program reads its list: attached and prepared untimed.
    BareList bare(program.rankedListSql, copy);
    timer.restart();
    bare.FetchAll();
    times.rankedList.push_back(Ms(timer));
    data.Disconnect();
  }
  QElapsedTimer timer;
  timer.start();
  PlainLayout(report, program.rows);
  times.layout.push_back(Ms(timer));
  timer.restart();
  PlainPdf(program.laid, folder.filePath(QStringLiteral("limit.pdf")));
  times.pdf.push_back(Ms(timer));
}

// The whole path in one go, as the clerk waits for it: the refresh, the ranked list, and the
// list laid out and drawn a page at a time.
struct WholePathRun {
  double ms = 0;
  double writingMs = 0;  // the layout and the PDF
  int pages = 0;
  int rows = 0;
  long memoryRiseKb = 0;
};

WholePathRun OneWholePath(const ConnectionParams& source) {
  QTemporaryDir folder;
  const ConnectionParams params = FreshCopy(source, folder.filePath(QStringLiteral("annual.fdb")));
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
    OpenRankedList(data);
    QElapsedTimer writing;
    writing.start();
    const ListQueryRows ranked(data.MainQuery());
    run.rows = ranked.RowCount();
    run.pages = report::WritePdf(AnnualList(), ranked, folder.filePath(QStringLiteral("annual.pdf")));
    run.writingMs = Ms(writing);
    data.Disconnect();
  }
  run.ms = Ms(timer);
  run.memoryRiseKb = PeakResidentKb() - before;
  return run;
}

QString Megabytes(long kb) { return QString::number(kb / 1024.0, 'f', 1) + QStringLiteral(" MB"); }

// The first `count` rows of a list.
class FirstRows : public report::RowSource {
 public:
  FirstRows(const ListQuery& list, int count) : rows_(list), count_(count) {}
  int RowCount() const override { return std::min(count_, rows_.RowCount()); }
  QString Text(int row, const QString& field) const override { return rows_.Text(row, field); }

 private:
  ListQueryRows rows_;
  int count_;
};

// The rise of the peak resident memory above the memory resident before writing the list of
// `count` rows one way; -1 when the peak cannot be reset.
long MemoryRiseKb(const ListQuery& list, int count, bool pageAtATime) {
  const FirstRows rows(list, count);
  const report::Report report = AnnualList();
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

// The memory each way needs, over the list in the ranking's order of every card with a group
// (rows enough even before a ranking run has filled the years of inclusion).
void PrintMemory() {
  constexpr int kRows = 10000;
  QTextStream out(stdout);
  TDataModule1 data;
  data.Connect(BenchRegister());
  ListQuery& list = data.MainQuery();
  list.SetDescription({ListCondition::AllHolders().With(ListFilter::Compare(
                           ListColumn::Card(card_table::kGrupa), ListFilter::Test::NotEqual, 0)),
                       RankingCriteriaList().Order()});
  list.Open();
  // Once through first, so fonts, the measuring caches and the list's kept blocks are in place.
  MemoryRiseKb(list, kRows, true);
  std::map<std::pair<bool, int>, long> rise;
  for (const bool pageAtATime : {true, false})
    for (const int count : {1000, kRows}) rise[{pageAtATime, count}] = MemoryRiseKb(list, count, pageAtATime);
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
  data.Disconnect();
}

// Prints one size's whole path and its pages per second; true when the goal is met.
bool PrintWholePath(const std::vector<WholePathRun>& runs, const QString& column) {
  std::vector<double> ms, rates, memory;
  for (const WholePathRun& run : runs) {
    ms.push_back(run.ms);
    if (run.writingMs > 0) rates.push_back(run.pages / (run.writingMs / 1000));
    memory.push_back(run.memoryRiseKb / 1024.0);
  }
  const WholePathRun& last = runs.back();
  const bool met = Median(rates) >= kGoalPagesPerSecond;
  QTextStream out(stdout);
  out << "whole path (" << last.rows << " rows, " << last.pages << " pages): " << WithSpread(ms, 0, QStringLiteral(" ms"))
      << "; the list written (laid out and drawn a page at a time) at " << WithSpread(rates, 0, QStringLiteral(" pages/s"))
      << " (goal >= " << kGoalPagesPerSecond << (met ? " met" : " NOT met") << "); peak memory above the start "
      << WithSpread(memory, 1, QStringLiteral(" MB")) << '\n';
  out.flush();
  PrintTableFigure(QStringLiteral("Annual list end to end (refresh, ranked list, layout, PDF)"),
                   WithSpread(ms, 0, QStringLiteral(" ms")) + column);
  PrintTableFigure(QStringLiteral("Annual list written, pages/s"), WithSpread(rates, 0, QString()) + column);
  PrintTableFigure(QStringLiteral("Annual list end to end, peak memory above the start"),
                   WithSpread(memory, 1, QStringLiteral(" MB")) + column);
  return met;
}

int RunStages(int repeats) {
  BenchRegister();
  PrintMemory();
  const report::Report report = AnnualList();
  Stages program, limit;
  std::vector<WholePathRun> whole;
  for (int repeat = 0; repeat < repeats; ++repeat) {
    const ProgramResult result = ProgramStages(report, program);
    LimitStages(report, result, limit);
    whole.push_back(OneWholePath(BenchRegister()));
  }
  QTextStream(stdout) << "the register's annual list, median of " << repeats
                      << " interleaved repeats (lowest–highest), each on fresh copies:\n";
  bool met = PrintRatio(QStringLiteral("annual list: refresh"), program.refresh, limit.refresh, kRefreshGoal);
  met &= PrintRatio(QStringLiteral("annual list: ranked list read"), program.rankedList, limit.rankedList,
                    kRankedListGoal);
  met &= PrintRatio(QStringLiteral("annual list: layout"), program.layout, limit.layout, kLayoutGoal);
  met &= PrintRatio(QStringLiteral("annual list: PDF"), program.pdf, limit.pdf, kPdfGoal);
  met &= PrintWholePath(whole, QString());
  return met ? 0 : 1;
}

int RunWholePath(int repeats) {
  const std::vector<int> sizes{10000, 100000};
  std::map<int, ConnectionParams> seeded;
  for (int cards : sizes) seeded[cards].path = SeededRegisterFile(cards);
  std::map<int, std::vector<WholePathRun>> runs;
  for (int cards : sizes) OneWholePath(seeded[cards]);  // warms the file cache
  for (int repeat = 0; repeat < repeats; ++repeat)
    for (int cards : sizes) runs[cards].push_back(OneWholePath(seeded[cards]));
  QTextStream(stdout) << "annual list, refresh + ranked list + layout + PDF, median of " << repeats
                      << " interleaved repeats (lowest–highest), each on a fresh copy:\n";
  bool met = true;
  for (int cards : sizes) {
    QTextStream(stdout) << cards << " cards: ";
    // In the column of the register's size, as the other clerk-facing times.
    met &= PrintWholePath(runs[cards], QStringLiteral("\t%1 embedded").arg(cards));
  }
  return met ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  const QString usage =
      QStringLiteral(
          "bench_annual_list: the register's annual list (refresh, ranked list, layout, PDF), each stage against "
          "its plainest limit on fresh copies of the register (goals: refresh <= 2, ranked list <= 2, layout <= 3, "
          "PDF <= 2), and the whole path a clerk waits for (goal: the list written at >= 200 pages/s); the memory "
          "a page at a time and the whole layout need at 1 000 and 10 000 rows.\n"
          "Options: --whole-path: the whole path alone at 10 000 and 100 000 cards on seeded registers "
          "(TESARO_BENCH_SEEDED_DIR keeps them), the sizes taking turns; --repeats N (at least 5, default 5).\n") +
      BenchRegisterUsage();
  if (!StartBenchmarkProgram(argc, argv, usage, BenchOptions::OwnOptionsOnly)) return 0;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the layout
  bool wholePath = false;
  int repeats = 5;
  for (int i = 1; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    if (argument == QLatin1String("--whole-path")) {
      wholePath = true;
    } else if (argument == QLatin1String("--repeats") && i + 1 < argc) {
      repeats = std::max(5, atoi(argv[++i]));
    } else if (argument.startsWith(QLatin1String("--benchmark_"))) {
      // scripts/bench.sh hands the benchmark library's options to every benchmark; none of them
      // applies to this one's own repeats.
    } else {
      QTextStream(stderr) << "bench_annual_list: unknown argument " << argument << " (see --help)\n";
      return 2;
    }
  }
  try {
    return wholePath ? RunWholePath(repeats) : RunStages(repeats);
  } catch (const AppError& error) {
    QTextStream(stderr) << "The benchmark stopped: " << error.Message() << '\n';
    return 1;
  }
}

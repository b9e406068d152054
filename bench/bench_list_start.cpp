// What the clerk waits for when the program starts, against the size of the register: the
// attachment, the register list opened as the main window opens it and its first screen read
// (every field of the first 40 rows), and the memory the list holds for its rows then and
// after a walk over every row (as an export makes). Each size runs on its seeded register
// (read only), the sizes taking turns in every repeat; each time is the median of the repeats
// with its spread (lowest to highest). Beside it, the same list fetched whole as it comes (a
// record filter admitting every row makes the list fetch every row at its opening). Goals: the opening with its first screen under 500 ms
// at every size, and the list's memory after the walk no more than its compact key list and
// 4 MB of kept blocks at every size (never every row).
// Sizes: 10 000 and 100 000; --with-300000 adds 300 000; --repeats N (at least 5, default 7).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <map>
#include <vector>

#include "bench_bare_list.h"
#include "bench_program.h"
#include "bench_register.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "data/list_query.h"

namespace {
constexpr int kScreenRows = 40;
constexpr double kGoalMs = 500;
// The blocks a list keeps: 16 blocks of 128 rows at up to 2 kB a row.
constexpr size_t kKeptBlocksAllowance = 4u << 20;

struct Figures {
  std::vector<double> openMs, walkMs, wholeOpenMs;
  size_t screenBytes = 0, walkedBytes = 0, wholeBytes = 0;
  int rows = 0;
};

QString Spread(const std::vector<double>& values) { return WithSpread(values, 1, QStringLiteral(" ms")); }

QString Megabytes(size_t bytes) { return QString::number(bytes / 1048576.0, 'f', 1) + QStringLiteral(" MB"); }

qsizetype ReadRows(const ListQuery& list, int first, int end) {
  qsizetype characters = 0;
  for (int row = first; row < end; ++row)
    for (int field = 0; field < list.FieldCount(); ++field) characters += list.DisplayText(row, field).size();
  return characters;
}

// One start: attach, open the list as the main window does, read its first screen; then the
// walk over every row of the list's own fields (the member count, a query per row, left out).
void OneStart(int cards, Figures& figures, bool whole) {
  ConnectionParams params;
  params.path = SeededRegisterFile(cards);
  QElapsedTimer timer;
  timer.start();
  TDataModule1 data;
  data.Connect(params);
  ListQuery& list = data.MainQuery();
  if (whole) list.SetFilter([](const Statement&) { return true; });
  list.SetDescription({ListCondition::AllHolders(), ListOrder::ByRegNumAtStart()});
  list.Open();
  // The first screen as the grid reads it: of the rows whose keys are in, without waiting
  // for the rest of a long list's keys.
  qsizetype characters = ReadRows(list, 0, std::min(kScreenRows, list.FetchedRowCount()));
  if (whole) {
    figures.wholeOpenMs.push_back(timer.nsecsElapsed() / 1e6);
    figures.wholeBytes = list.RowMemoryBytes();
    data.Disconnect();
    return;
  }
  figures.openMs.push_back(timer.nsecsElapsed() / 1e6);
  figures.screenBytes = list.RowMemoryBytes();
  figures.rows = list.RowCount();

  timer.restart();
  const int name = list.FieldIndex(QStringLiteral("NAME"));
  const int address = list.FieldIndex(QStringLiteral("ADRESS"));
  const int group = list.FieldIndex(QStringLiteral("Grup1"));
  for (int row = 0; row < list.RowCount(); ++row)
    characters += list.DisplayText(row, name).size() + list.DisplayText(row, address).size() +
                  list.DisplayText(row, group).size();
  figures.walkMs.push_back(timer.nsecsElapsed() / 1e6);
  figures.walkedBytes = list.RowMemoryBytes();
  if (characters == 0) QTextStream(stderr) << "The list showed nothing.\n";
  data.Disconnect();
}
}  // namespace

int main(int argc, char** argv) {
  const QString usage = QStringLiteral(
      "bench_list_start: the register list at the program's start (attachment, opening, first screen) and the "
      "memory it holds, at 10 000 and 100 000 cards on seeded registers, the sizes taking turns. Goals: opened with "
      "its first screen under 500 ms at every size; its memory after a walk over every row bounded by its key list "
      "and 4 MB of kept blocks.\n"
      "Options: --with-300000 adds a register of 300 000 cards; --repeats N (at least 5, default 7). "
      "TESARO_BENCH_SEEDED_DIR keeps the seeded registers for later runs.");
  if (!StartBenchmarkProgram(argc, argv, usage, BenchOptions::OwnOptionsOnly)) return 0;
  QCoreApplication app(argc, argv);
  std::vector<int> sizes{10000, 100000};
  int repeats = 7;
  for (int i = 1; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    if (argument == QLatin1String("--with-300000")) sizes.push_back(300000);
    if (argument == QLatin1String("--repeats") && i + 1 < argc) repeats = std::max(5, atoi(argv[++i]));
  }
  for (int cards : sizes) SeededRegisterFile(cards);

  std::map<int, Figures> figures;
  for (int cards : sizes) OneStart(cards, figures[cards], false);  // warms the file cache
  for (auto& [cards, f] : figures) f.openMs.clear(), f.walkMs.clear();
  for (int repeat = 0; repeat < repeats; ++repeat)
    for (int cards : sizes) {
      OneStart(cards, figures[cards], false);
      OneStart(cards, figures[cards], true);
    }

  QTextStream out(stdout);
  bool met = true;
  out << "Register list at the start, median of " << repeats << " interleaved repeats (lowest–highest):\n";
  for (int cards : sizes) {
    const Figures& f = figures[cards];
    const bool fast = Median(f.openMs) < kGoalMs;
    // The compact key list: each row's card key and number, and the key look-up's pair.
    const size_t keyBytes = static_cast<size_t>(f.rows) * (2 * sizeof(int) + sizeof(std::pair<int, int>));
    const bool bounded = f.walkedBytes <= keyBytes + kKeptBlocksAllowance;
    met &= fast && bounded;
    out << cards << " cards (" << f.rows << " rows): opened with its first screen " << Spread(f.openMs) << " ("
        << (fast ? "met" : "NOT met") << ", goal < " << kGoalMs << " ms); walk over every row "
        << Spread(f.walkMs) << "; list memory " << Megabytes(f.screenBytes) << " at the start, "
        << Megabytes(f.walkedBytes) << " after the walk (" << (bounded ? "bounded, met" : "NOT bounded, goal NOT met") << ")\n"
        << "  fetched whole: opened with its first screen " << Spread(f.wholeOpenMs) << ", list memory "
        << Megabytes(f.wholeBytes) << "; on demand / whole " << QString::number(Median(f.openMs) / Median(f.wholeOpenMs), 'f', 2)
        << "\n";
    out.flush();
    PrintTableFigure(QStringLiteral("Register list opened with its first screen"), Spread(f.openMs) + QStringLiteral("\t%1 embedded").arg(cards));
  }
  return met ? 0 : 1;
}

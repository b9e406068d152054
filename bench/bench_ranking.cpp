// The ranking run's two loops over the whole register: RefreshAllClassifications against its
// plainest limit (the same rows read with the bare client API, and the same cards written with
// the same values through prepared single-row updates: only those whose classification changed,
// as the refresh writes them), and StoreRankingPlaces over the ranked list against the same
// place records written by its own statement. Both loops commit, so every timed run, the limits'
// too, starts from its own fresh copy of the benchmark register. Goal: each ratio <= 2. Storing
// ends with the ranked list opened again; that part is also timed alone for comparison.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <unistd.h>
#include <vector>

#include "bench_bare_list.h"
#include "bench_memory.h"
#include "bench_program.h"
#include "bench_refresh_limit.h"
#include "bench_register.h"
#include "classification/ranking_criteria.h"
#include "classification/ranking_place.h"
#include "classification/ranking_progress.h"
#include "classification/refresh_classifications.h"
#include "classification/store_ranking_places.h"
#include "core/clock.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "data/write_scope.h"

namespace {
constexpr double kGoal = 2.0;

// Every timed run starts from its own fresh copy of the benchmark register: the loops commit,
// and a run on a register another run has already changed would pay for that run's old record
// versions (or find its work already done). Over a server the register itself is used.
class FreshRegister {
 public:
  FreshRegister() : params_(FreshCopy(BenchRegister(), folder_.filePath(QStringLiteral("ranking.fdb")))) {
    data.Connect(params_);
  }
  ~FreshRegister() { data.Disconnect(); }
  const ConnectionParams& Params() const { return params_; }
  TDataModule1 data;

 private:
  QTemporaryDir folder_;
  ConnectionParams params_;
};

void OpenRankedList(TDataModule1& data) {
  ListQuery& list = data.MainQuery();
  list.Close();
  list.SetDescription({RankedListCondition(Clock::Now().date().year()), RankingCriteriaList().Order()});
  list.Open();
}

std::vector<int> Keys(TDataModule1& data, const QString& sql) {
  std::vector<int> keys;
  Statement select(data.Db(), sql);
  select.Open();
  while (select.Next()) keys.push_back(select.Value(0).toInt());
  select.Close();
  return keys;
}

const QString kRankedCards = QStringLiteral(
    "select REG_NUM from RGS_CARD c where c.status=1 and c.grupa<>0 and POINTS_YEAR<=%1 order by REG_NUM");

// The refresh a clerk starts on the register as it stands: every card read and classified,
// the cards whose classification changed written.
void BM_RefreshAllClassifications(benchmark::State& state) {
  int cards = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      FreshRegister fresh;
      NoRankingProgress progress;
      state.ResumeTiming();
      cards = RefreshAllClassifications(fresh.data, progress);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["cards"] = cards;
}

// Its limit, the same work done the plainest way: the same statement fetched whole through the
// bare client API, then one prepared single-row update for each card the refresh writes, with
// the values it writes, then the commit. Classifying is left out: the limit knows the answers.
void BM_Refresh_SameReadAndWrites(benchmark::State& state) {
  size_t written = 0;
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      FreshRegister fresh;
      const std::vector<ChangedCard> changed = CardsTheRefreshChanges(fresh.data);
      fresh.data.Disconnect();  // the register as the refresh finds it: nothing read into any cache
      fresh.data.Connect(fresh.Params());
      state.ResumeTiming();
      rows = RefreshLimit(fresh.data, fresh.Params(), changed);
      state.PauseTiming();
      written = changed.size();
    }
    state.ResumeTiming();
  }
  state.counters["rows read"] = rows;
  state.counters["cards written"] = static_cast<double>(written);
}

// Storing the places of a ranked list: the list opened (untimed), then every ranked card's
// place record written and the list opened again, as the ranking window does.
void BM_StoreRankingPlaces(benchmark::State& state) {
  int places = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      FreshRegister fresh;
      NoRankingProgress progress;
      OpenRankedList(fresh.data);
      state.ResumeTiming();
      places = StoreRankingPlaces(fresh.data, progress);  // ends with the list reopened
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["cards"] = places;
}

// The limit of storing: the same place records written by the same statement, bound and run
// once per ranked card in registration-number order, then the commit; without the walk of the
// ranked list, the composing of the records, the progress and the reopening of the list.
void BM_Store_SameUpdates(benchmark::State& state) {
  size_t places = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      FreshRegister fresh;
      const QDate today = Clock::Now().date();
      const std::vector<int> keys = Keys(fresh.data, kRankedCards.arg(today.year()));
      std::vector<QString> records;
      for (size_t place = 1; place <= keys.size(); ++place)
        records.push_back(RankingPlaceRecord(static_cast<int>(place), today, 2, QDate(2020, 3, 5),
                                             QStringLiteral("Подгрупа 1")));
      Statement update(fresh.data.Db(), RankingPlaceStoreSql());
      state.ResumeTiming();
      WriteScope scope(fresh.data, CommitKind::Full, WriteStart::AfterRetainingCommit);
      for (size_t k = 0; k < keys.size(); ++k) {
        update.BindAll({records[k], records[k], keys[k]});
        update.Execute();
      }
      scope.Commit();
      state.PauseTiming();
      places = keys.size();
    }
    state.ResumeTiming();
  }
  state.counters["cards"] = static_cast<double>(places);
}

// Opening the ranked list alone, on a register nobody changes, for comparison with storing.
void BM_ReopenRankedList(benchmark::State& state) {
  FreshRegister fresh;
  for (auto _ : state) OpenRankedList(fresh.data);
  state.counters["cards"] = fresh.data.MainQuery().RowCount();
}

BENCHMARK(BM_ReopenRankedList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_RefreshAllClassifications)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Refresh_SameReadAndWrites)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_StoreRankingPlaces)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Store_SameUpdates)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}  // namespace

int main(int argc, char** argv) {
  const QString usage = QStringLiteral(
      "bench_ranking: the ranking run's refresh of every card against the same rows read with the bare client API "
      "and the same changed cards written by prepared single-row updates; storing the ranking places against the "
      "same place records written by their own statement; each run on a fresh copy of the register. "
      "Goal: each ratio <= 2.\n") +
      BenchRegisterUsage();
  if (!StartBenchmarkProgram(argc, argv, usage)) return 0;
  if (!InitializeRepeated(argc, argv)) return 1;
  try {
    BenchRegister();
  } catch (const DbError& error) {
    QTextStream(stderr) << "Cannot prepare the benchmark register: " << error.Message() << '\n';
    return 1;
  }
  RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                               : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bool met = PrintRatio(reporter, QStringLiteral("refresh of every card"), "BM_RefreshAllClassifications",
                        "BM_Refresh_SameReadAndWrites", kGoal);
  met &= PrintRatio(reporter, QStringLiteral("storing the ranking places"), "BM_StoreRankingPlaces",
                    "BM_Store_SameUpdates", kGoal);
  QTextStream(stdout) << "peak memory (VmHWM): " << PeakResidentKb() / 1024 << " MB\n";
  return met ? 0 : 1;
}

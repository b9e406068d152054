// A search of the register by name and group, as the search panel asks for it, reopening the
// register list through the data module, against the bare fetch of the same statement.
// Goal: data module time / bare time <= 1.5.
#include <benchmark/benchmark.h>

#include <QTextStream>

#include "bench_bare_list.h"
#include "bench_memory.h"
#include "bench_register.h"
#include "data/data_module.h"
#include "search/search_condition.h"

namespace {
// The name part and the group of the search, built by the program's own search builder.
ListCondition SearchCondition(TDataModule1& data) {
  SearchCriteria criteria;
  criteria.SetTicked(SearchBox::Name, true);
  criteria.sName = QStringLiteral("ова");
  criteria.SetTicked(SearchBox::Group, true);
  criteria.sGroup = data.NomCodeName(QStringLiteral("GROUP1"), 1).trimmed();
  return BuildSearch(criteria, [&](const QString& list, const QString& name) { return data.NomCodeOf(list, name); })
      .condition;
}

const ListOrder kOrdering = ListOrder::ByRegNum();

// The search's statement as the data module builds it, made by the bare fetch itself: the
// repeats are interleaved in random order, so the bare fetch may run before the data module's.
const QString& SearchStatement() {
  static const QString statement = [] {
    TDataModule1 data;
    data.Connect(BenchRegister());
    ListQuery& list = data.MainQuery();
    list.SetDescription({SearchCondition(data), kOrdering});
    return list.ReadingText();
  }();
  return statement;
}

int ReopenAndRead(ListQuery& list, int rowNumberField, int nameField) {
  list.Close();
  list.Open();
  qsizetype characters = 0;
  for (int row = 0; row < list.RowCount(); ++row)
    characters += list.DisplayText(row, rowNumberField).size() + list.DisplayText(row, nameField).size();
  benchmark::DoNotOptimize(characters);
  return list.RowCount();
}

void BM_Search_DataModule(benchmark::State& state) {
  TDataModule1 data;
  data.Connect(BenchRegister());
  ListQuery& list = data.MainQuery();
  list.SetDescription({SearchCondition(data), kOrdering});
  const int rowNumber = list.FieldIndex(QStringLiteral("CARD_ID"));
  const int name = list.FieldIndex(QStringLiteral("NAME"));
  int rows = ReopenAndRead(list, rowNumber, name);
  for (auto _ : state) rows = ReopenAndRead(list, rowNumber, name);
  state.counters["rows"] = rows;
}

void BM_Search_BareApi(benchmark::State& state) { RunBareBenchmark(state, SearchStatement()); }

BENCHMARK(BM_Search_DataModule)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Search_BareApi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
  const QString usage = QStringLiteral(
      "bench_search: a search by name and group reopening the register list, against the bare fetch of the same "
      "statement. Goal: ratio <= 1.5.\n") +
      BenchRegisterUsage();
  return RunRatioBenchmarks(argc, argv, usage, QStringLiteral("name and group search"), "BM_Search_DataModule",
                            "BM_Search_BareApi");
}

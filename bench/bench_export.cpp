// Export of the register list, 18 columns of every card, timed whole as a clerk waits for it:
// the list read from the database, the cells made and the file written. The .txt writer
// against a bare fetch of the same statement decoded the plainest way and written through
// one stdio buffer, the .xlsx writer against the same bare fetch written by bare
// libxlsxwriter in its constant-memory mode (goal <= 1.3 each), and the .docx export (with
// the check that its table fits the page, as the dialog makes it first) against the same bare
// fetch written as the same document (its title, its table, its columns' widths) by a plain
// loop and packed by bare libzip (goal <= 1.5).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench_bare_list.h"
#include "bench_memory.h"
#include "bench_plain_docx.h"
#include "bench_program.h"
#include "bench_register.h"
#include "core/code_page_1251.h"
#include "data/data_module.h"
#include "data/firebird/fb_api.h"
#include "reports/docx_table_fit.h"
#include "reports/export_columns.h"
#include "reports/export_list_source.h"
#include "reports/writer_docx.h"
#include "reports/writer_txt.h"
#include "reports/writer_xlsx.h"

namespace {
const ListDescription kWholeRegister{ListCondition::AllHolders(), ListOrder::ByRegNumAtStart()};

// The register list as the program holds it; each export opens it again, so reading the rows
// is part of every timed export.
class RegisterList {
 public:
  RegisterList() {
    data_.Connect(BenchRegister());
    list().SetDescription(kWholeRegister);
  }
  ListQuery& list() { return data_.MainQuery(); }

  // Opens the list afresh and writes it with `write`, as the export dialog does.
  template <typename Write>
  void Export(Write&& write) {
    list().Close();
    list().Open();
    ListExportSource source(list(), RegisterExportColumns());
    const ExportTable table = BuildExportTable(ExportColumnsFromSource(source), {}, source);
    write(table);
  }

 private:
  TDataModule1 data_;
};

RegisterList& List() {
  static RegisterList list;
  return list;
}

QStringList Captions() {
  QStringList captions;
  for (const ExportSourceColumn& c : RegisterExportColumns()) captions << c.caption;
  return captions;
}

QString OutPath(const char* name) { return QDir::temp().filePath(QStringLiteral("tesaro-bench-") + QLatin1String(name)); }

ExportLayout Layout() {
  ExportLayout layout;
  layout.title = {QStringLiteral("Списък на картотеката - 10.12.2026")};
  return layout;
}

// The same statement fetched through the bare client API, each exported column's cell made the
// plainest way: texts decoded from windows-1251 without trailing blanks, whole numbers and
// amounts as digits, dates as dd.mm.yyyy. A code-list name stands as its code and a note as
// nothing (neither is looked up), and the member count as nothing: the limit does a little
// less than the program.
class BareCells {
 public:
  BareCells() : bare_(List().list().ReadingText()) {
    Firebird::IMessageMetadata* meta = bare_.Metadata();
    auto& status = bare_.Status();
    const unsigned count = meta->getCount(&status);
    for (const ExportSourceColumn& c : RegisterExportColumns()) {
      Column column;
      for (unsigned i = 0; i < count; ++i)
        if (QString::fromLatin1(meta->getField(&status, i)).compare(c.field, Qt::CaseInsensitive) == 0) {
          column.type = meta->getType(&status, i);
          column.offset = meta->getOffset(&status, i);
          column.nullOffset = meta->getNullOffset(&status, i);
          column.length = meta->getLength(&status, i);
          column.scale = meta->getScale(&status, i);
          column.present = true;
        }
      columns_.push_back(column);
    }
  }

  template <typename RowFunction>
  void ForEachRow(RowFunction&& row) {
    QStringList cells;
    bare_.FetchEach([&](const unsigned char* message) {
      cells.clear();
      for (const Column& c : columns_) cells << Cell(c, message);
      row(cells);
    });
  }

 private:
  struct Column {
    bool present = false;
    unsigned type = 0, offset = 0, nullOffset = 0, length = 0;
    int scale = 0;
  };

  template <typename T>
  static T Load(const unsigned char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
  }

  static QString Cell(const Column& c, const unsigned char* message) {
    if (!c.present || Load<qint16>(message + c.nullOffset) != 0) return {};
    const unsigned char* p = message + c.offset;
    auto number = [&c](qint64 raw) {
      return c.scale < 0 ? QString::number(raw / std::pow(10.0, -c.scale), 'f', -c.scale) : QString::number(raw);
    };
    switch (c.type & ~1u) {
      case fbapi::kText: {
        qsizetype size = c.length;
        while (size > 0 && p[size - 1] == ' ') --size;
        return FromCp1251(QByteArrayView(p, size));
      }
      case fbapi::kVarying:
        return FromCp1251(QByteArrayView(p + 2, Load<quint16>(p)));
      case fbapi::kShort:
        return number(Load<qint16>(p));
      case fbapi::kLong:
        return number(Load<qint32>(p));
      case fbapi::kInt64:
        return number(Load<qint64>(p));
      case fbapi::kDouble:
        return QString::number(Load<double>(p));
      case fbapi::kFloat:
        return QString::number(Load<float>(p));
      case fbapi::kTimestamp:
      case fbapi::kTypeDate:
        return QDate::fromJulianDay(2400001 + Load<qint32>(p)).toString(QStringLiteral("dd.MM.yyyy"));
      default:
        return {};
    }
  }

  BareList bare_;
  std::vector<Column> columns_;
};

void BM_ExportTxt_Writer(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state)
    List().Export([&](const ExportTable& table) {
      WriteTextExport(OutPath("export.txt"), table, QStringLiteral("|"));
      rows = table.rowCount;
    });
  state.counters["rows"] = rows;
  QFile::remove(OutPath("export.txt"));
}

void BM_ExportTxt_Bare(benchmark::State& state) {
  BareCells bare;
  const QByteArray path = QFile::encodeName(OutPath("bare.txt"));
  for (auto _ : state) {
    FILE* file = std::fopen(path.constData(), "wb");
    std::setvbuf(file, nullptr, _IOFBF, 1 << 20);
    QStringEncoder encoder("windows-1251");
    auto put = [&](const QStringList& cells) {
      const QByteArray line = encoder.encode(cells.join(u'|'));
      std::fwrite(line.constData(), 1, line.size(), file);
      std::fwrite("\r\n", 1, 2, file);
    };
    put(Captions());
    bare.ForEachRow(put);
    std::fclose(file);
  }
  QFile::remove(QFile::decodeName(path));
}

void BM_ExportXlsx_Writer(benchmark::State& state) {
  for (auto _ : state)
    List().Export([](const ExportTable& table) { WriteXlsxExport(OutPath("export.xlsx"), table, Layout()); });
  QFile::remove(OutPath("export.xlsx"));
}

// The same rows, a header row and no formats, with libxlsxwriter's constant-memory mode.
void BM_ExportXlsx_Bare(benchmark::State& state) {
  BareCells bare;
  const QByteArray path = QFile::encodeName(OutPath("bare.xlsx"));
  const QByteArray temp = QFile::encodeName(QDir::tempPath());
  for (auto _ : state) {
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(temp.constData());
    lxw_workbook* book = workbook_new_opt(path.constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_row_t row = 0;
    auto put = [&](const QStringList& cells) {
      for (int c = 0; c < cells.size(); ++c) worksheet_write_string(sheet, row, c, cells[c].toUtf8().constData(), nullptr);
      ++row;
    };
    put(Captions());
    bare.ForEachRow(put);
    workbook_close(book);
  }
  QFile::remove(QFile::decodeName(path));
}

void BM_ExportDocx_Writer(benchmark::State& state) {
  for (auto _ : state)
    List().Export([&state](const ExportTable& table) {
      const ExportLayout layout = Layout();
      if (!FitDocxExport(table, layout).fits) state.SkipWithError("the table does not fit the page");
      WriteDocxExport(OutPath("export.docx"), table, layout);
    });
  state.counters["bytes"] = QFile(OutPath("export.docx")).size();
  QFile::remove(OutPath("export.docx"));
}

// Its limit: the same fetch as the others, written as the same document by the plainest
// writer (bench_plain_docx.h).
void BM_ExportDocx_Bare(benchmark::State& state) {
  BareCells bare;
  const QString path = OutPath("bare.docx");
  for (auto _ : state) {
    PlainDocx document(OutPath("bare-document.xml"), Layout().title.join(u' '), static_cast<int>(Captions().size()));
    document.Row(Captions(), true);
    bare.ForEachRow([&](const QStringList& cells) { document.Row(cells, false); });
    QString why;
    if (!document.Finish(path, why)) {
      state.SkipWithError(why.toStdString().c_str());
      break;
    }
  }
  state.counters["bytes"] = QFile(path).size();
  QFile::remove(path);
}

BENCHMARK(BM_ExportTxt_Writer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ExportTxt_Bare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ExportXlsx_Writer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ExportXlsx_Bare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ExportDocx_Writer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ExportDocx_Bare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}  // namespace

int main(int argc, char** argv) {
  const QString usage = QStringLiteral(
      "bench_export: the register list exported whole (the list read, the cells made, the file written) to .txt "
      "and .xlsx against the same statement fetched with the bare client API and written by a plain loop and by "
      "bare libxlsxwriter (goal <= 1.3 each), and to .docx against the same document written by a plain loop and "
      "packed by bare libzip (goal <= 1.5).\n") +
      BenchRegisterUsage();
  if (!StartBenchmarkProgram(argc, argv, usage)) return 0;
  if (!InitializeRepeated(argc, argv)) return 1;
  try {
    List();
  } catch (const DbError& error) {
    QTextStream(stderr) << "Cannot prepare the benchmark register: " << error.Message() << '\n';
    return 1;
  }
  RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                               : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bool met = PrintRatio(reporter, QStringLiteral(".txt export"), "BM_ExportTxt_Writer", "BM_ExportTxt_Bare", 1.3);
  met &= PrintRatio(reporter, QStringLiteral(".xlsx export"), "BM_ExportXlsx_Writer", "BM_ExportXlsx_Bare", 1.3);
  met &= PrintRatio(reporter, QStringLiteral(".docx export"), "BM_ExportDocx_Writer", "BM_ExportDocx_Bare", 1.5);
  QTextStream(stdout) << "peak memory (VmHWM): " << PeakResidentKb() / 1024 << " MB\n";
  return met ? 0 : 1;
}

// Writing the delimited text export.
#include "reports/writer_txt.h"

#include <QDir>
#include <vector>

#include "core/code_page_1251.h"
#include "core/output_file.h"

namespace {
QString JoinCells(const QStringList& cells, const QString& delimiter) { return cells.join(delimiter); }

bool IsLineBreak(QChar c) {
  return c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar(0x2028) ||
         c == QChar(0x2029);
}

// Which line of the file a refused value is on, for the message.
enum class LineKind { Header, Row, Totals };

// Builds one line's bytes from its cells, checking that the line splits back into exactly its
// cells: the first cell whose end the delimiter does not mark is one that holds the delimiter,
// or one that runs into it (a value ending in "," before the delimiter ",,").
class LineBuilder {
 public:
  explicit LineBuilder(const QString& delimiter) : delimiter_(ToCp1251Replacing(delimiter)) {}

  // The line, without its end, in `line`; the first shifted cell, or -1 when there is none.
  int Build(const QStringList& cells, QByteArray& line) {
    line.resize(0);
    ends_.clear();
    for (qsizetype i = 0; i < cells.size(); ++i) {
      if (i > 0) line += delimiter_;
      line += ToCp1251Replacing(OnOneLine(cells[i]));
      ends_.push_back(line.size());
    }
    // Read back as a reader splits it: each cell ends where the delimiter is next found.
    qsizetype from = 0;
    for (size_t i = 0; i < ends_.size(); ++i) {
      const qsizetype found = line.indexOf(delimiter_, from);
      const qsizetype expected = i + 1 < ends_.size() ? ends_[i] : -1;
      if (found != expected) return static_cast<int>(i);
      from = found + delimiter_.size();
    }
    return -1;
  }

 private:
  QByteArray delimiter_;
  std::vector<qsizetype> ends_;
};

// A delimiter that occurs in none of the captions, values and totals, to offer in a refusal;
// empty when every candidate does.
QString UnusedDelimiter(const ExportTable& table, const QString& refused) {
  static const QStringList candidates{QStringLiteral("|"), QStringLiteral(";"), QStringLiteral("#"),
                                      QStringLiteral("~"), QStringLiteral("^"), QStringLiteral("\t")};
  QStringList left;
  for (const QString& c : candidates)
    if (c != refused) left << c;
  auto drop = [&left](const QStringList& cells) {
    for (const QString& cell : cells) left.removeIf([&](const QString& c) { return OnOneLine(cell).contains(c); });
  };
  QStringList cells;
  for (const ExportColumnSpec& column : table.columns) cells << column.caption;
  drop(cells);
  drop(table.totals);
  for (int row = 0; row < table.rowCount && !left.isEmpty(); ++row) {
    cells.clear();
    table.cells(row, cells);
    drop(cells);
  }
  return left.value(0);
}

QString Shown(const QString& delimiter) {
  return delimiter == QLatin1String("\t") ? QStringLiteral("табулация") : QStringLiteral("„%1“").arg(delimiter);
}

[[noreturn]] void Refuse(const QString& path, const QString& why) {
  throw ExportError(QStringLiteral("Файлът „%1“ не е записан: %2").arg(QDir::toNativeSeparators(path), why));
}

[[noreturn]] void RefuseClash(const QString& path, const ExportTable& table, const QString& delimiter, LineKind kind,
                              int row, int column) {
  const QString caption = column < static_cast<int>(table.columns.size()) ? table.columns[column].caption : QString();
  QString where;
  switch (kind) {
    case LineKind::Header:
      where = QStringLiteral("заглавието на колоната „%1“").arg(caption);
      break;
    case LineKind::Totals:
      where = QStringLiteral("сборът в колоната „%1“").arg(caption);
      break;
    case LineKind::Row: {
      const QString card = table.card ? table.card(row) : QString();
      where = card.isEmpty() ? QStringLiteral("на ред %1 полето „%2“").arg(row + 1).arg(caption)
                             : QStringLiteral("в картона с рег. № %1 полето „%2“").arg(card, caption);
      break;
    }
  }
  const QString other = UnusedDelimiter(table, delimiter);
  QString why = QStringLiteral("%1 съдържа разделителя %2 и би разместило колоните.").arg(where, Shown(delimiter));
  if (!other.isEmpty()) why += QStringLiteral(" Изберете друг разделител, например %1.").arg(Shown(other));
  Refuse(path, why);
}
}  // namespace

QString OnOneLine(const QString& value) {
  qsizetype at = 0;
  while (at < value.size() && !IsLineBreak(value.at(at))) ++at;
  if (at == value.size()) return value;  // the usual case: nothing to change
  QString line = value.left(at);
  for (; at < value.size(); ++at) {
    if (!IsLineBreak(value.at(at))) {
      line += value.at(at);
    } else if (at == 0 || !IsLineBreak(value.at(at - 1))) {
      line += u' ';  // the first break of a run
    }
  }
  return line;
}

QString ExportHeaderLine(const ExportTable& table, const QString& delimiter) {
  QStringList captions;
  for (const ExportColumnSpec& c : table.columns) captions << OnOneLine(c.caption);
  return JoinCells(captions, delimiter);
}

void WriteTextExport(OutputFile& file, const ExportTable& table, const QString& delimiter,
                     const ExportProgress& progress) {
  const QString& path = file.Path();
  if (delimiter.isEmpty()) Refuse(path, QStringLiteral("не е посочен разделител на колоните."));
  try {
    constexpr qsizetype kFlushAt = 1 << 20;
    QByteArray buffer;
    buffer.reserve(kFlushAt + (kFlushAt >> 4));
    QByteArray line;
    LineBuilder builder(delimiter);
    // A failed write stops the export at once with the system's reason. The buffer keeps its
    // room between chunks (clear() would free it, and every chunk would grow it again).
    auto write = [&] {
      file.Write(buffer);
      buffer.resize(0);
    };
    auto put = [&](const QStringList& cells, LineKind kind, int row) {
      if (const int shifted = builder.Build(cells, line); shifted >= 0)
        RefuseClash(path, table, delimiter, kind, row, shifted);
      buffer += line;
      buffer += "\r\n";
      if (buffer.size() >= kFlushAt) write();
    };
    QStringList cells;
    for (const ExportColumnSpec& c : table.columns) cells << c.caption;
    put(cells, LineKind::Header, -1);
    for (int row = 0; row < table.rowCount; ++row) {
      cells.clear();
      table.cells(row, cells);
      put(cells, LineKind::Row, row);
      if (progress) progress(row + 1);
    }
    if (!table.totals.isEmpty()) put(table.totals, LineKind::Totals, -1);
    write();
  } catch (const FileWriteError& error) {
    throw ExportError(error.Message());
  }
}

void WriteTextExport(const QString& path, const ExportTable& table, const QString& delimiter,
                     const ExportProgress& progress) {
  try {
    OutputFile file(path);
    WriteTextExport(file, table, delimiter, progress);
    file.Commit();
  } catch (const FileWriteError& error) {
    throw ExportError(error.Message());
  }
}

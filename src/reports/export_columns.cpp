// The export dialog's column list operations.
#include "reports/export_columns.h"

#include "reports/export_source.h"

std::vector<ExportColumn> ExportColumnsFromSource(const ExportSource& source) {
  std::vector<ExportColumn> columns;
  // Columns painted in a colour of their own start unticked, and all others start ticked. Caption,
  // field and the floating flag are copied unchanged.
  for (const ExportSourceColumn& c : source.Columns()) columns.push_back({c.caption, c.field, !c.colouredApart, c.floating});
  return columns;
}

void TickAll(std::vector<ExportColumn>& columns) {
  for (ExportColumn& c : columns) c.ticked = true;
}

void UntickAll(std::vector<ExportColumn>& columns) {
  for (ExportColumn& c : columns) c.ticked = false;
}

void InvertTicks(std::vector<ExportColumn>& columns) {
  for (ExportColumn& c : columns) c.ticked = !c.ticked;
}

int TickedCount(const std::vector<ExportColumn>& columns) {
  int n = 0;
  for (const ExportColumn& c : columns) n += c.ticked ? 1 : 0;
  return n;
}

// An invalid source index does nothing, and an invalid target moves the column to the front. With
// four columns, moving from 3 to 9 puts column 3 first.
void MoveExportColumn(std::vector<ExportColumn>& columns, QStringList& totals, int from, int to) {
  const int count = static_cast<int>(columns.size());
  if (from < 0 || from >= count) return;
  if (to < 0 || to >= count) to = 0;
  if (from == to) return;
  const ExportColumn moved = columns[from];
  columns.erase(columns.begin() + from);
  columns.insert(columns.begin() + to, moved);
  // Totals entries are not moved like the columns. The entries at the two positions swap, and only
  // when both positions exist in totals.
  if (from < totals.size() && to < totals.size()) totals.swapItemsAt(from, to);
}

// Only texts ended by ";" are kept. "a;b;" gives a and b, "a;b" gives only a, and "" gives an
// empty list.
QStringList SplitTotals(const QString& text) {
  QStringList parts = text.split(u';');
  parts.removeLast();  // the text after the last ";" (all of it when there is none)
  return parts;
}

ExportFormatInfo FormatInfo(ExportFormat format) {
  switch (format) {
    case ExportFormat::Word:
      return {QStringLiteral("Документи(MSWord)|*.docx|Всички|*.*"), QStringLiteral("docx"), true, false};
    case ExportFormat::Excel:
      return {QStringLiteral("Таблица(MSExcel)|*.xlsx|Всички|*.*"), QStringLiteral("xlsx"), true, false};
    case ExportFormat::Text:
      break;
  }
  // The text format is the fallback for any format not handled above.
  return {QStringLiteral("Текстов файл|*.txt|Всички|*.*"), QStringLiteral("txt"), false, true};
}

// Converts "Name|pattern|…" pairs to Qt's "Name (pattern);;…" form. For example, "Текстов
// файл|*.txt|Всички|*.*" becomes "Текстов файл (*.txt);;Всички (*)". In patterns, ";" becomes a
// space, and a trailing name without a pattern is dropped.
QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    pattern.replace(u';', u' ');
    if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    out << parts[i] + QStringLiteral(" (") + pattern + u')';
  }
  return out.join(QStringLiteral(";;"));
}

// Only ticked columns are kept. Each is matched to the source column with the same field and
// caption, with the last match winning; an unmatched column gets empty cells. Totals are taken by
// the column's position in the full list. Both functions hold a reference to the source, so the
// source must outlive the table, and cells appends to the list it is given without clearing it.
ExportTable BuildExportTable(const std::vector<ExportColumn>& columns, const QStringList& totals, ExportSource& source) {
  ExportTable table;
  std::vector<int> sourceColumns;
  const std::vector<ExportSourceColumn> offered = source.Columns();
  for (size_t i = 0; i < columns.size(); ++i) {
    const ExportColumn& c = columns[i];
    if (!c.ticked) continue;
    int at = -1;
    for (size_t s = 0; s < offered.size(); ++s)
      if (offered[s].field == c.field && offered[s].caption == c.caption) at = static_cast<int>(s);
    sourceColumns.push_back(at);
    table.columns.push_back({c.caption, c.floating});
    if (!totals.isEmpty()) table.totals << totals.value(static_cast<qsizetype>(i));
  }
  table.rowCount = source.RowCount();
  table.cells = [sourceColumns, &source](int row, QStringList& cells) {
    for (int at : sourceColumns) cells << (at < 0 ? QString() : source.CellText(row, at));
  };
  table.card = [&source](int row) { return source.CardNumber(row); };
  return table;
}

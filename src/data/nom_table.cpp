/*
 * Loads the whole NOM table into memory, keyed by its N column, and answers cell lookups from that
 * copy. Open reads every row in N order, records the upper-cased column names and registers with
 * the default transaction, whose ending closes the copy. Close unregisters and drops the rows, so
 * a lookup after a commit needs Open or OpenIfClosed first.
 */
#include "data/nom_table.h"

#include "data/firebird/database.h"
#include "data/firebird/db_error.h"
#include "data/firebird/statement.h"

NomTable::NomTable(Database& database) : database_(database) {}

NomTable::~NomTable() { database_.DefaultTransaction().Detach(this); }

void NomTable::Open() {
  Statement query(database_, QStringLiteral("select * from NOM order by N"));
  query.Open();
  columns_.clear();
  rows_.clear();
  // Names are stored upper-cased and ColumnIndex upper-cases its argument, so lookups ignore
  // letter case.
  for (const Column& c : query.ResultColumns()) columns_ << c.name.toUpper();
  const int nIndex = static_cast<int>(columns_.indexOf(QStringLiteral("N")));
  while (query.Next()) {
    std::vector<QVariant> row(columns_.size());
    for (int i = 0; i < columns_.size(); ++i) row[i] = query.Value(i);
    // Rows arrive in N order and are keyed by N, so Codes() returns them ascending.
    rows_[row[nIndex].toInt()] = std::move(row);
  }
  query.Close();
  open_ = true;
  database_.DefaultTransaction().Attach(this);
}

void NomTable::Close() {
  database_.DefaultTransaction().Detach(this);
  open_ = false;
  rows_.clear();
}

int NomTable::ColumnIndex(const QString& column) const {
  return static_cast<int>(columns_.indexOf(column.toUpper()));
}

QVariant NomTable::Cell(const QString& column, int code) const {
  if (!open_) throw DbError(QStringLiteral("Номенклатурата не е отворена."));
  const int index = ColumnIndex(column);
  if (index < 0) throw DbError(QStringLiteral("Номенклатурата няма колона %1.").arg(column));
  const auto it = rows_.find(code);
  if (it == rows_.end()) return {};
  return it->second[index];
}

QVariant NomTable::CellAt(int columnIndex, int code) const {
  // Unlike Cell, there is no open check and no error: a closed table holds no rows, so every
  // lookup gives null.
  if (columnIndex < 0) return {};
  const auto it = rows_.find(code);
  if (it == rows_.end()) return {};
  return it->second[columnIndex];
}

std::vector<int> NomTable::Codes() const {
  std::vector<int> codes;
  for (const auto& [n, row] : rows_) codes.push_back(n);
  return codes;
}

void NomTable::DeleteRow(int code) {
  Statement remove(database_, QStringLiteral("delete from NOM where N = ?"));
  remove.Bind(0, code);
  remove.Execute();
  Close();
}

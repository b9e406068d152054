/*
 * Wires the program's single Database to the NOM table and the register list, and exposes
 * code-list lookups and an invalid-EGN row filter. Both nom_ and mainQuery_ work through
 * database_. The list's open and row-count signals become a status-bar text. Connect attaches
 * first, then adds missing indexes, then sets the lock wait on the default transaction.
 */
#include "data/data_module.h"

#include "core/egn_rules.h"
#include "core/text_helpers.h"
#include "data/schema/register_indexes.h"

// Members are built in header order, so database_ exists before nom_ and mainQuery_ take it;
// reordering the fields would hand them an unconstructed database.
TDataModule1::TDataModule1(QObject* parent) : QObject(parent), nom_(database_), mainQuery_(database_, nom_) {
  InvalidCount = -1;
  connect(&mainQuery_, &ListQuery::Opened, this, &TDataModule1::MainQueryAfterOpen);
  // Both signals pass a row count, so one slot serves both.
  connect(&mainQuery_, &ListQuery::RowCountChanged, this, &TDataModule1::MainQueryAfterOpen);
}

TDataModule1::~TDataModule1() {
  // A destructor must not throw, and Disconnect commits, which can fail.
  try {
    Disconnect();
  } catch (const DbError&) {
    // The database's own destructor reports a failing close.
  }
}

void TDataModule1::Connect(const ConnectionParams& params) {
  database_.Attach(params);
  AddMissingRegisterIndexes(database_);
  // A workstation that meets a record another one has changed but not yet committed waits
  // this long for it, then reports the conflict instead of hanging.
  Tr().SetLockTimeout(kLockWaitSeconds);
}

void TDataModule1::Disconnect() { database_.Detach(); }

QString TDataModule1::RecordCountText(int rowCount) { return QString::number(rowCount) + QStringLiteral(" записа"); }

void TDataModule1::MainQueryAfterOpen(int rowCount) {
  // While the list's keys still come in, the count is not known yet: it shows when they are in.
  if (!mainQuery_.KeysComplete()) return;
  emit RecordCountChanged(RecordCountText(rowCount));
}

QString TDataModule1::NomCodeName(const QString& list, int code) {
  nom_.OpenIfClosed();
  const QVariant cell = nom_.Cell(list, code);
  // "false" is a string sentinel that callers compare against, not a bool.
  if (cell.isNull()) return QStringLiteral("false");
  const QString name = cell.toString();
  // A cell reading "  false " trims to "false" and counts as missing.
  if (name.trimmed() == QLatin1String("false")) return QStringLiteral("false");
  return name;
}

std::vector<CodeListEntry> TDataModule1::CodeListEntries(const QString& list) {
  std::vector<CodeListEntry> entries;
  // Only codes 0 to 9 are ever offered, whatever else NOM holds.
  for (int code = 0; code <= 9; ++code) {
    const QString name = NomCodeName(list, code);
    if (name != QLatin1String("false")) entries.push_back({code, WithoutTrailingBlanks(name)});
  }
  return entries;
}

int TDataModule1::NomCodeOf(const QString& list, const QString& name) {
  nom_.OpenIfClosed();
  const QString wanted = WithoutTrailingBlanks(name);
  int found = -1;
  // There is no break, so the last match wins: with codes 2 and 5 both named "X", the result is 5.
  for (int code : nom_.Codes()) {
    const QVariant cell = nom_.Cell(list, code);
    if (!cell.isNull() && WithoutTrailingBlanks(cell.toString()) == wanted) found = code;
  }
  return found;
}

QString TDataModule1::MainQueryNGetText(int row) {
  return mainQuery_.DisplayText(row, mainQuery_.FieldIndex(QStringLiteral("N")));
}

bool TDataModule1::InvalidEgnFilter(const Statement& row) {
  const QVariant egn = row.Value(const_cast<Statement&>(row).ColumnIndex(QStringLiteral("EGN")));
  const QString text = WithoutTrailingBlanks(egn.toString());
  // A nonzero result rejects the row, so only an EGN without a valid date is admitted and counted.
  if (EGNDateAfterYears(text, 0) != 0) return false;
  ++InvalidCount;
  return true;
}

void TDataModule1::AttachInvalidEgnFilter() {
  // The lambda captures this, so the module must outlive the filter or detach it.
  mainQuery_.SetFilter([this](const Statement& row) { return InvalidEgnFilter(row); });
}

void TDataModule1::DetachInvalidEgnFilter() { mainQuery_.SetFilter({}); }

void TDataModule1::SetCurrentUser(const QString& name, int userId) {
  currentUserName_ = name;
  currentUserId_ = userId;
}

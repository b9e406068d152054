#include "data/write_scope.h"

#include <exception>

#include "core/clock.h"
#include "data/data_module.h"
#include "data/firebird/database.h"
#include "data/firebird/transaction.h"

namespace {
// Each scope over pending work marks its own savepoint, so that a scope inside another
// cannot go back past the outer one's start.
QString NextSavepointName() {
  static int counter = 0;
  return QStringLiteral("WRITE_SCOPE_%1").arg(++counter);
}

void Begin(Transaction& transaction, WriteStart start) {
  switch (start) {
    case WriteStart::AsItStands:
      break;
    case WriteStart::AfterRetainingCommit:
      if (transaction.IsActive())
        transaction.CommitRetaining();
      else
        transaction.Start();
      break;
    case WriteStart::Fresh:
      if (transaction.IsActive()) transaction.Commit();
      transaction.Start();
      break;
  }
}
}  // namespace

WriteScope::WriteScope(TDataModule1& data, CommitKind kind, WriteStart start)
    : data_(&data), transaction_(data.Tr()), kind_(kind) {
  Begin(transaction_, start);
  if (start == WriteStart::AsItStands && transaction_.IsActive()) {
    savepoint_ = NextSavepointName();
    data.Db().ExecuteImmediate(QStringLiteral("SAVEPOINT ") + savepoint_);
  }
}

WriteScope::WriteScope(Transaction& transaction, CommitKind kind) : transaction_(transaction), kind_(kind) {}

WriteScope::~WriteScope() {
  if (!committed_) Undo();
}

void WriteScope::AddHistory(qint64 objectKey, const QString& kind, const QString& action) {
  history_.push_back({objectKey, kind, action, Clock::Now()});
}

void WriteScope::Commit() {
  if (committed_) return;
  if (!history_.empty()) {
    if (!data_) throw DbError(QStringLiteral("Историята на действията се пише само през връзката на програмата."));
    for (const HistoryLine& line : history_) WriteHistoryLine(*data_, line);
  }
  switch (kind_) {
    case CommitKind::Full:
      transaction_.Commit();
      break;
    case CommitKind::Retaining:
      // Nothing ran, so nothing waits to be committed.
      if (transaction_.IsActive()) transaction_.CommitRetaining();
      break;
    case CommitKind::LeftOpen:
      if (!savepoint_.isEmpty()) transaction_.Owner().ExecuteImmediate(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
      break;
  }
  committed_ = true;
}

void WriteScope::Undo() noexcept {
  try {
    if (!savepoint_.isEmpty() && transaction_.IsActive()) {
      try {
        transaction_.Owner().ExecuteImmediate(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
        return;
      } catch (const std::exception&) {
        // The connection cannot go back to the savepoint: undo the whole transaction instead,
        // so that nothing of this change can be committed later.
      }
    }
    transaction_.Rollback();
  } catch (const std::exception&) {
    // A failing rollback leaves the transaction to the connection; the error that unwound the
    // scope is the one the clerk sees.
  }
}

void EndReadingTransaction(Transaction& transaction) { transaction.Commit(); }

void EndTransactionForFreshView(TDataModule1& data) { EndReadingTransaction(data.Tr()); }

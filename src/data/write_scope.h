// The one way a command ends its writing. A write scope runs the command's statements in the
// transaction it stands over, writes the command's history lines in that same transaction and
// then commits as that command always has; when the scope unwinds without a commit (an
// exception), it undoes its work. A change and its history lines are stored together or not
// at all.
#pragma once

#include <QString>
#include <vector>

#include "data/action_log.h"

class Database;
class TDataModule1;
class Transaction;

// How a command's change is ended.
enum class CommitKind {
  // Ends the transaction: every data set (the register list, the code lists, cursors) closes.
  Full,
  // Keeps the transaction and every open data set with its position.
  Retaining,
  // Commits nothing: the change waits in the open transaction for its next commit, or for the
  // connection's closing, which commits (a deleted card, the settings, a deleted code-list row).
  LeftOpen,
};

// What the scope does with the transaction before the command's first statement.
enum class WriteStart {
  // Writes into the transaction as it stands (starting one when none runs).
  AsItStands,
  // Commits retaining what an earlier command left open (or starts a transaction), so that
  // undoing this command cannot undo theirs.
  AfterRetainingCommit,
  // Ends what runs with a full commit and starts a new transaction, so the command reads what
  // every workstation has committed (saving a card takes the next number and compares its stamp).
  Fresh,
};

class WriteScope {
 public:
  // Over the data module's transaction; history lines are written for the signed-in user.
  WriteScope(TDataModule1& data, CommitKind kind, WriteStart start = WriteStart::AsItStands);
  // Over a connection's transaction of its own (the schema's set-up, an administrator's
  // connection); it takes no history lines.
  WriteScope(Transaction& transaction, CommitKind kind);
  // Undoes the scope's work unless Commit ran; never throws.
  ~WriteScope();
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;

  // A line of the change's history, written at Commit in the order added, with the user's clock
  // as it reads now.
  void AddHistory(qint64 objectKey, const QString& kind, const QString& action);
  // Writes the history lines, then commits as the scope's kind says. A failure leaves the scope
  // uncommitted, so its unwinding undoes the change and the lines alike.
  void Commit();

 private:
  void Undo() noexcept;

  TDataModule1* data_ = nullptr;
  Transaction& transaction_;
  CommitKind kind_;
  // Set when the scope began in a running transaction, where earlier commands' changes may wait
  // (LeftOpen): undoing this scope goes back to its savepoint instead of rolling them back too.
  QString savepoint_;
  bool committed_ = false;
  std::vector<HistoryLine> history_;
};

// Ends a transaction that only read, so that the next reading sees what every connection has
// committed since. It commits rather than rolls back: changes that commit nothing of their own
// (a deleted card, the settings, a history line of signing out) may wait in this transaction.
void EndReadingTransaction(Transaction& transaction);
// The same for the data module's transaction, before the register list is opened again.
void EndTransactionForFreshView(TDataModule1& data);

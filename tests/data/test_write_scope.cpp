// The write scope over a real register: a change and its history lines are stored together or
// not at all, each kind of commit ends the transaction as its commands need, an undone scope
// keeps what earlier commands left waiting, and a connection's own transaction (the schema's
// set-up) is ended the same way.
#include <QtTest>
#include <stdexcept>

#include "data/action_log.h"
#include "data/data_module.h"
#include "data/firebird/db_error.h"
#include "data/firebird/statement.h"
#include "data/write_scope.h"
#include "temp_register.h"

Q_DECLARE_METATYPE(CommitKind)

namespace {
void AddUser(TDataModule1& data, const QString& name) {
  Statement insert(data.Db(), QStringLiteral("insert into USERS (NAME) values (?)"));
  insert.Bind(0, name);
  insert.Execute();
}

int Count(TDataModule1& data, const QString& sql, const QVariant& parameter = {}) {
  Statement query(data.Db(), sql);
  if (parameter.isValid()) query.Bind(0, parameter);
  return query.ScalarValue().toInt();
}

int Users(TDataModule1& data, const QString& name) {
  return Count(data, QStringLiteral("select count(*) from USERS where NAME = ?"), name);
}
int HistoryLines(TDataModule1& data) { return Count(data, QStringLiteral("select count(*) from INF_LOG")); }

// What another workstation sees, from a snapshot taken now.
int UsersSeenElsewhere(TempRegister& reg, const QString& name) {
  TDataModule1 other;
  other.Connect(reg.Params());
  const int count = Users(other, name);
  other.Disconnect();
  return count;
}

void AddKinds() {
  QTest::addColumn<CommitKind>("kind");
  QTest::newRow("full") << CommitKind::Full;
  QTest::newRow("retaining") << CommitKind::Retaining;
  QTest::newRow("left open") << CommitKind::LeftOpen;
}
}  // namespace

class TestWriteScope : public QObject {
  Q_OBJECT
 private slots:
  // A history line that cannot be written (nobody signed in) and an error after the change both
  // leave neither the change nor any line, whatever the kind of commit.
  void changeAndHistoryStoredTogether_data() {
    QTest::addColumn<CommitKind>("kind");
    QTest::addColumn<bool>("historyFails");
    for (const auto& [name, kind] : {std::pair{"full", CommitKind::Full}, std::pair{"retaining", CommitKind::Retaining},
                                     std::pair{"left open", CommitKind::LeftOpen}}) {
      QTest::addRow("%s, history fails", name) << kind << true;
      QTest::addRow("%s, error in the scope", name) << kind << false;
    }
  }
  void changeAndHistoryStoredTogether() {
    QFETCH(CommitKind, kind);
    QFETCH(bool, historyFails);
    TempRegister reg;
    TDataModule1& data = reg.Data();
    if (!historyFails) data.SetCurrentUser(QStringLiteral("clerk"), 1);
    bool thrown = false;
    try {
      WriteScope scope(data, kind);
      AddUser(data, QStringLiteral("нов"));
      scope.AddHistory(1, QString::fromLatin1(kLogKindSystem), QStringLiteral("Добавен потребител"));
      if (!historyFails) throw std::runtime_error("after the change");
      scope.Commit();
    } catch (const std::exception&) {
      thrown = true;
    }
    QVERIFY(thrown);
    QCOMPARE(Users(data, QStringLiteral("нов")), 0);
    QCOMPARE(HistoryLines(data), 0);
    // Nothing of it waits for a later commit either.
    EndTransactionForFreshView(data);
    QCOMPARE(UsersSeenElsewhere(reg, QStringLiteral("нов")), 0);
    QCOMPARE(HistoryLines(data), 0);
  }

  // The lines are written in the order they were added, with the clock as it read then.
  void historyLinesWrittenInOrder() {
    TempRegister reg;
    TDataModule1& data = reg.Data();
    data.SetCurrentUser(QStringLiteral("clerk"), 1);
    WriteScope scope(data, CommitKind::Full);
    AddUser(data, QStringLiteral("нов"));
    scope.AddHistory(5, QString::fromLatin1(kLogKindCard), QStringLiteral("първи"));
    scope.AddHistory(6, QString::fromLatin1(kLogKindPerson), QStringLiteral("втори"));
    QCOMPARE(HistoryLines(data), 0);  // nothing before the commit
    scope.Commit();
    Statement rows(data.Db(), QStringLiteral("select T_ID, TYPE_T, T_TEXT from INF_LOG order by LOG_ID"));
    rows.Open();
    QVERIFY(rows.Next());
    QCOMPARE(rows.Value(0).toInt(), 5);
    QCOMPARE(rows.Value(2).toString(), QStringLiteral("първи"));
    QVERIFY(rows.Next());
    QCOMPARE(rows.Value(0).toInt(), 6);
    QCOMPARE(rows.Value(1).toString().trimmed(), QStringLiteral("RGS_PERSON"));
    QVERIFY(!rows.Next());
  }

  // A full commit ends the transaction and closes the register list; a retaining one keeps
  // both, with the list's position; either is seen by another workstation at once. A change
  // left open keeps the list and is seen elsewhere only after the transaction's next commit.
  void eachKindEndsTheTransactionAsItSays_data() { AddKinds(); }
  void eachKindEndsTheTransactionAsItSays() {
    QFETCH(CommitKind, kind);
    TempRegister reg;
    TDataModule1& data = reg.Data();
    data.MainQuery().Open();
    WriteScope scope(data, kind);
    AddUser(data, QStringLiteral("нов"));
    scope.Commit();
    const bool full = kind == CommitKind::Full;
    QCOMPARE(data.Tr().IsActive(), !full);
    QCOMPARE(data.MainQuery().IsOpen(), !full);
    QCOMPARE(UsersSeenElsewhere(reg, QStringLiteral("нов")), kind == CommitKind::LeftOpen ? 0 : 1);
    EndTransactionForFreshView(data);
    QCOMPARE(UsersSeenElsewhere(reg, QStringLiteral("нов")), 1);
  }

  // Undoing a scope goes back to its own start: a deletion or settings left waiting by an earlier
  // command stay and are committed with the transaction.
  void undoKeepsWhatEarlierCommandsLeftWaiting_data() { AddKinds(); }
  void undoKeepsWhatEarlierCommandsLeftWaiting() {
    QFETCH(CommitKind, kind);
    TempRegister reg;
    TDataModule1& data = reg.Data();
    data.MainQuery().Open();
    {
      WriteScope earlier(data, CommitKind::LeftOpen);
      AddUser(data, QStringLiteral("чакащ"));
      earlier.Commit();
    }
    QVERIFY_THROWS_EXCEPTION(DbError, [&] {
      WriteScope scope(data, kind);
      AddUser(data, QStringLiteral("отменен"));
      AddUser(data, QStringLiteral("чакащ"));  // the unique name refuses it
      scope.Commit();
    }());
    QCOMPARE(Users(data, QStringLiteral("отменен")), 0);
    QCOMPARE(Users(data, QStringLiteral("чакащ")), 1);
    QVERIFY(data.MainQuery().IsOpen());
    EndTransactionForFreshView(data);
    QCOMPARE(UsersSeenElsewhere(reg, QStringLiteral("чакащ")), 1);
    QCOMPARE(UsersSeenElsewhere(reg, QStringLiteral("отменен")), 0);
  }

  // A scope that commits what runs before it starts (a state change, the ranking) undoes the
  // whole transaction, which then holds its work alone.
  void retainingStartCommitsEarlierWork() {
    TempRegister reg;
    TDataModule1& data = reg.Data();
    {
      WriteScope earlier(data, CommitKind::LeftOpen);
      AddUser(data, QStringLiteral("чакащ"));
      earlier.Commit();
    }
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, [&] {
      WriteScope scope(data, CommitKind::Retaining, WriteStart::AfterRetainingCommit);
      AddUser(data, QStringLiteral("отменен"));
      throw std::runtime_error("stop");
    }());
    QCOMPARE(UsersSeenElsewhere(reg, QStringLiteral("чакащ")), 1);
    QCOMPARE(Users(data, QStringLiteral("отменен")), 0);
  }

  // Over a connection's own transaction: DDL is undone on an error and made on a commit; such a
  // scope takes no history lines, and says so instead of losing them.
  void overAConnectionsOwnTransaction() {
    TempRegister reg;
    Database database;
    database.Attach(reg.Params());
    const auto tableCount = [&database] {
      Statement query(database,
                      QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'SCOPE_PROBE'"));
      return query.ScalarValue().toInt();
    };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, [&] {
      WriteScope scope(database.DefaultTransaction(), CommitKind::Full);
      database.ExecuteImmediate(QStringLiteral("create table SCOPE_PROBE (N integer)"));
      throw std::runtime_error("stop");
    }());
    QCOMPARE(tableCount(), 0);
    {
      WriteScope scope(database.DefaultTransaction(), CommitKind::Full);
      database.ExecuteImmediate(QStringLiteral("create table SCOPE_PROBE (N integer)"));
      scope.Commit();
    }
    QVERIFY(!database.DefaultTransaction().IsActive());
    QCOMPARE(tableCount(), 1);

    WriteScope lines(database.DefaultTransaction(), CommitKind::Full);
    lines.AddHistory(1, QString::fromLatin1(kLogKindSystem), QStringLiteral("ред"));
    QVERIFY_THROWS_EXCEPTION(DbError, lines.Commit());
  }
};

QTEST_GUILESS_MAIN(TestWriteScope)
#include "test_write_scope.moc"

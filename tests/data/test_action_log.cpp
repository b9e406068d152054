// The action history writer: the statement it composes, the client-time rule, apostrophes
// and blanks, and that records wait for the next commit (or the closing of the connection).
#include <QtTest>

#include "core/clock.h"
#include "data/action_log.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "temp_register.h"

// The first two tests check only the composed SQL text; the other two write to a temporary
// register and read the rows back.
class TestActionLog : public QObject {
  Q_OBJECT
 private slots:
  // User id 7, type RGS_CARD and record id 1034 are the same in every row, so only the quoted
  // user, the action text and C_DATE differ between rows.
  void composesTheRecordStatement_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("expected");
    QTest::newRow("card creation")
        << "clerk1" << "Създаване на картон с регистрационен номер 1034" << QDateTime(QDate(2014, 3, 5), QTime(10, 22, 41))
        << "insert into inf_log(U_NAME,USER_ID,TYPE_T,T_ID,T_TEXT,C_DATE,S_DATE)values('clerk1',7,'RGS_CARD',1034,"
           "'Създаване на картон с регистрационен номер 1034','05.03.2014 10:22:41',current_timestamp)";
    // A client time of exactly 00:00:00 is written as the date alone, '05.03.2014'; every run of
    // blanks shrinks to one, the trailing run included.
    QTest::newRow("midnight drops the time, blanks collapse")
        << "clerk1" << "Промяна  на   състояние  Включен в списъка     " << QDateTime(QDate(2014, 3, 5), QTime(0, 0))
        << "insert into inf_log(U_NAME,USER_ID,TYPE_T,T_ID,T_TEXT,C_DATE,S_DATE)values('clerk1',7,'RGS_CARD',1034,"
           "'Промяна на състояние Включен в списъка ','05.03.2014',current_timestamp)";
    // One second past midnight already keeps the time part, so the date-only form is used for
    // exactly 00:00:00 and nothing else.
    QTest::newRow("one second after midnight keeps it")
        << "clerk1" << "x" << QDateTime(QDate(2014, 3, 5), QTime(0, 0, 1))
        << "insert into inf_log(U_NAME,USER_ID,TYPE_T,T_ID,T_TEXT,C_DATE,S_DATE)values('clerk1',7,'RGS_CARD',1034,"
           "'x','05.03.2014 00:00:01',current_timestamp)";
    // Each apostrophe in the user and the action is doubled because both are placed inside quoted
    // SQL literals in the statement text.
    QTest::newRow("apostrophes doubled")
        << "o'neil" << "Име Д'Арк" << QDateTime(QDate(2014, 3, 5), QTime(9, 5, 0))
        << "insert into inf_log(U_NAME,USER_ID,TYPE_T,T_ID,T_TEXT,C_DATE,S_DATE)values('o''neil',7,'RGS_CARD',1034,"
           "'Име Д''Арк','05.03.2014 09:05:00',current_timestamp)";
  }
  void composesTheRecordStatement() {
    QFETCH(QString, user);
    QFETCH(QString, action);
    QFETCH(QDateTime, now);
    QFETCH(QString, expected);
    // The last argument becomes C_DATE; S_DATE is always left to the server's current_timestamp.
    QCOMPARE(ComposeLogActionSql(user, 7, QStringLiteral("RGS_CARD"), 1034, action, now), expected);
  }

  void storesRecordsThatLastUntilTheConnectionCloses() {
    TempRegister reg;
    {
      TDataModule1 data;
      data.Connect(reg.Params());
      // No current user is set yet, so the write must throw DbError; the row check at the end
      // shows it left no record.
      QVERIFY_THROWS_EXCEPTION(DbError, WriteHistoryLine(data, {1, QStringLiteral("SYSTEM"), QStringLiteral("преди вход"),
                                                                Clock::Now()}));
      data.SetCurrentUser(QStringLiteral("д'Артанян"), 3);
      {
        // The midnight clock covers only the next write; the second record is written under the
        // 14:30:05 clock.
        Clock::FixedNow midnight(QDateTime(QDate(2026, 12, 10), QTime(0, 0)));
        WriteHistoryLine(data, {3, QStringLiteral("SYSTEM"), QStringLiteral("Влизане на потребител с име  д'Артанян"),
                                Clock::Now()});
      }
      Clock::FixedNow later(QDateTime(QDate(2026, 12, 10), QTime(14, 30, 5)));
      WriteHistoryLine(data, {1034, QStringLiteral("RGS_CARD"), QStringLiteral("Промяна на група"), Clock::Now()});
      data.Disconnect();  // no explicit commit: closing the connection commits
    }
    // A separate connection sees only committed rows, so finding both records here shows the
    // disconnect committed them.
    TDataModule1 reader;
    reader.Connect(reg.Params());
    Statement rows(reader.Db(), QStringLiteral("select LOG_ID, U_NAME, USER_ID, TYPE_T, T_ID, T_TEXT, C_DATE, S_DATE "
                                               "from INF_LOG order by LOG_ID"));
    rows.Open();
    QVERIFY(rows.Next());
    // LOG_ID values are not fixed, only rising, so the first id is kept to compare with the
    // second.
    const int firstId = rows.Value(0).toInt();
    QCOMPARE(rows.Value(1).toString(), QStringLiteral("д'Артанян"));
    QCOMPARE(rows.Value(2).toInt(), 3);
    QCOMPARE(rows.Value(3).toString(), QStringLiteral("SYSTEM"));
    QCOMPARE(rows.Value(4).toInt(), 3);
    // The double blank in the written text comes back as one.
    QCOMPARE(rows.Value(5).toString(), QStringLiteral("Влизане на потребител с име д'Артанян"));
    QCOMPARE(rows.Value(6).toDateTime(), QDateTime(QDate(2026, 12, 10), QTime(0, 0)));
    QVERIFY(!rows.IsNull(7));  // the server's time
    QVERIFY(rows.Next());
    QVERIFY(rows.Value(0).toInt() > firstId);
    QCOMPARE(rows.Value(4).toInt(), 1034);
    QCOMPARE(rows.Value(6).toDateTime(), QDateTime(QDate(2026, 12, 10), QTime(14, 30, 5)));
    // Exactly two rows: the refused write before login added nothing.
    QVERIFY(!rows.Next());
  }

  void rollbackLosesUncommittedRecords() {
    TempRegister reg;
    TDataModule1& data = reg.Data();
    data.SetCurrentUser(QStringLiteral("clerk"), 1);
    WriteHistoryLine(data, {1, QStringLiteral("SYSTEM"), QStringLiteral("изгубен"), Clock::Now()});
    // The record was never committed, so rolling back the module's transaction must leave INF_LOG
    // empty.
    data.Tr().Rollback();
    Statement count(data.Db(), QStringLiteral("select count(*) from INF_LOG"));
    QCOMPARE(count.ScalarValue().toInt(), 0);
  }
};

QTEST_GUILESS_MAIN(TestActionLog)
#include "test_action_log.moc"

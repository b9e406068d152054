// The connection wrapper against a real embedded register: every column kind round trip,
// bound parameters, blobs, INSERT ... RETURNING, errors with the server's text, code-page
// refusal and the transaction's closing of data sets.
#include <QtTest>

#include "data/firebird/cp1251.h"
#include "data/firebird/database.h"
#include "data/firebird/statement.h"
#include "data/schema/register_setup.h"
#include "temp_register.h"

namespace {
// Fifteen placeholders for fifteen columns; "returning CARD_ID" makes Execute leave the generated
// key as value 0 of the statement.
const QString kInsertCard = QStringLiteral(
    "insert into RGS_CARD (REG_NUM, REGDATE, ADRESS, GROUP1, GRUPA, GROUP2, STATUS, ADD_USER, INCOME, NOTES, "
    "SYS_NOTES, CLASSINFO, CHECK_DATE, KIDS, NAST_ZAP_HISTORY) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) "
    "returning CARD_ID");

// Inserts a card with a fixed date, the given address and the last seven columns NULL, and returns
// its generated CARD_ID. Any DbError from binding or executing reaches the caller, and the tests
// below rely on that for refused text, overlong text and duplicate numbers.
int InsertCard(Database& db, int regNum, const QString& address = QStringLiteral("ул. Витоша 1")) {
  Statement insert(db, kInsertCard);
  // Values go in the column order of kInsertCard, so REG_NUM, REGDATE, ADRESS and then GROUP1,
  // GRUPA, GROUP2. Each empty QVariant is stored as NULL, as the CHECK_DATE checks in
  // everyColumnKindRoundTrips show.
  insert.BindAll({regNum, QDateTime(QDate(2020, 5, 17), QTime(0, 0)), address, 1, 0, 0, 1, QStringLiteral("Default"),
                  QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
  insert.Execute();
  // After Execute, the RETURNING column is read like a result row.
  return insert.Value(0).toInt();
}
}  // namespace

class TestFirebirdWrapper : public QObject {
  Q_OBJECT
 private slots:
  void everyColumnKindRoundTrips() {
    TempRegister reg;
    Database db;
    db.Attach(reg.Params());
    const QDateTime withTime(QDate(2014, 3, 5), QTime(10, 22, 41));
    // The apostrophe and CRLF must come back unchanged because the text is bound, not spliced into
    // the SQL. The 70000-character tail makes the blob longer than one segment.
    const QString notes = QStringLiteral("Бележка с 'апостроф'\r\nвтори ред ") + QString(70000, u'Ж');
    const QString history = QStringLiteral("Заповед 1\r\nЗаповед 2");
    Statement insert(db, kInsertCard);
    // CHECK_DATE, the thirteenth value, is bound empty and must read back as NULL at index 7.
    insert.BindAll({1034, withTime, QStringLiteral("гр. София, ж.к. Люлин"), 2, 1, 0, 1, QStringLiteral("Default"),
                    1234.5, notes, QStringLiteral("системно"), QStringLiteral("място 3"), QVariant(), 2, history});
    insert.Execute();
    const int cardId = insert.Value(0).toInt();
    QVERIFY(cardId > 0);

    // DOC_IDTXT is not in the insert, so it stays NULL.
    Statement select(db, QStringLiteral("select REG_NUM, REGDATE, ADRESS, INCOME, NOTES, SYS_NOTES, CLASSINFO, "
                                        "CHECK_DATE, KIDS, NAST_ZAP_HISTORY, DOC_IDTXT from RGS_CARD where CARD_ID = ?"));
    select.Bind(0, cardId);
    select.Open();
    QVERIFY(select.Next());
    QCOMPARE(select.Value(0).toInt(), 1034);
    QCOMPARE(select.Value(1).toDateTime(), withTime);  // dialect-1 DATE keeps the time of day
    const QString address = select.Value(2).toString();
    // The stored text is shorter than 100 characters, yet the CHAR cell comes back at its full
    // width of 100.
    QCOMPARE(address.size(), 100);  // CHAR comes back blank-padded
    QCOMPARE(address.trimmed(), QStringLiteral("гр. София, ж.к. Люлин"));
    QCOMPARE(select.Value(3).toDouble(), 1234.5);
    QCOMPARE(select.Value(4).toString(), notes);  // sub-type 0 blob holding text, longer than one segment
    QCOMPARE(select.Value(5).toString(), QStringLiteral("системно"));
    QCOMPARE(select.Value(6).toString(), QStringLiteral("място 3"));
    // IsNull and an invalid Value must agree for the same NULL cell.
    QVERIFY(select.IsNull(7));
    QVERIFY(select.Value(7).isNull());
    QCOMPARE(select.Value(8).toInt(), 2);
    QCOMPARE(select.Value(9).toString(), history);
    QVERIFY(select.Value(10).isNull());  // never written
    QVERIFY(!select.Next());
  }

  // Neither insert writes FAMILY_MEMBER_COUNT; the register keeps it itself. Two persons give 2,
  // deleting one gives 1, and the first card, which has no persons, reads 0.
  void personRowAndGeneratedKeysIncrease() {
    TempRegister reg;
    Database db;
    db.Attach(reg.Params());
    const int first = InsertCard(db, 1);
    const int second = InsertCard(db, 2);
    QVERIFY(second > first);
    Statement person(db, QStringLiteral("insert into RGS_PERSON (CARD_ID, NAME, EGN, PERSON_TYPE, INV_PROC, INV_DATE) "
                                        "values (?,?,?,?,?,?) returning PERSON_ID"));
    person.BindAll({second, QStringLiteral("Иван Петров"), QStringLiteral("7501010004"), 0, 80, QStringLiteral("01.01.2030")});
    person.Execute();
    const int p1 = person.Value(0).toInt();
    // The prepared statement is bound again and run again; each Execute yields a fresh PERSON_ID.
    person.BindAll({second, QStringLiteral("Мария Петрова"), QStringLiteral("7601010008"), 2, QVariant(), QVariant()});
    person.Execute();
    QVERIFY(person.Value(0).toInt() > p1);

    Statement count(db, QStringLiteral("select FAMILY_MEMBER_COUNT from RGS_CARD where CARD_ID = ?"));
    count.Bind(0, second);
    // ScalarValue runs the query again on each call with the current binding. That is why it sees
    // the delete made through ExecuteImmediate.
    QCOMPARE(count.ScalarValue().toInt(), 2);
    db.ExecuteImmediate(QStringLiteral("delete from RGS_PERSON where PERSON_ID = %1").arg(p1));
    QCOMPARE(count.ScalarValue().toInt(), 1);
    // Rebinding parameter 0 redirects the next ScalarValue to the other card.
    count.Bind(0, first);
    QCOMPARE(count.ScalarValue().toInt(), 0);
  }

  void textThatDoesNotFitIsRefusedClearly() {
    TempRegister reg;
    Database db;
    db.Attach(reg.Params());
    // Outside windows-1251: refused before anything is sent, naming the character.
    try {
      InsertCard(db, 1, QStringLiteral("ул. Ω 5"));
      QFAIL("a Greek letter was accepted");
    } catch (const DbError& error) {
      QVERIFY2(error.Message().contains(QStringLiteral("Ω")), qPrintable(error.Message()));
    }
    // EncodeCp1251 throws for a character outside the code page, while FitsCp1251 only reports;
    // the euro sign, numero sign, Bulgarian quotes and Ё all fit.
    QVERIFY_THROWS_EXCEPTION(DbError, EncodeCp1251(QStringLiteral("emoji 😀")));
    QVERIFY(!FitsCp1251(QStringLiteral("€ and 😀")));
    QVERIFY(FitsCp1251(QStringLiteral("€ № „“ Ёё")));

    // Longer than its column: the server's own message, and nothing stored.
    try {
      // 101 characters is one more than the 100-character ADRESS column, so the server refuses the
      // row.
      InsertCard(db, 2, QString(101, u'А'));
      QFAIL("a 101-character address was accepted");
    } catch (const DbError& error) {
      QVERIFY2(error.Message().contains(QStringLiteral("truncation")), qPrintable(error.Message()));
    }
    Statement count(db, QStringLiteral("select count(*) from RGS_CARD"));
    // Zero rows: neither the Greek-letter insert nor the overlong one left anything stored.
    QCOMPARE(count.ScalarValue().toInt(), 0);

    // An apostrophe in a bound text is stored as it is.
    const int cardId = InsertCard(db, 3, QStringLiteral("ул. \"Св. Д'Арк\" 7"));
    Statement address(db, QStringLiteral("select ADRESS from RGS_CARD where CARD_ID = ?"));
    address.Bind(0, cardId);
    QCOMPARE(address.ScalarValue().toString().trimmed(), QStringLiteral("ул. \"Св. Д'Арк\" 7"));
  }

  void serverErrorsCarryTheServersText() {
    TempRegister reg;
    Database db;
    db.Attach(reg.Params());
    InsertCard(db, 7);
    try {
      InsertCard(db, 7);
      QFAIL("a duplicate registration number was accepted");
    } catch (const DbError& error) {
      // REG_NUM 7 twice breaks the unique index RGS_CARD_IDX1, and the server's message names it.
      QVERIFY2(error.Message().contains(QStringLiteral("RGS_CARD_IDX1")), qPrintable(error.Message()));
      QVERIFY(error.GdsCode() != 0);
    }
    // The whole construct-and-open expression sits inside the macro, so the error may come from
    // either step.
    QVERIFY_THROWS_EXCEPTION(DbError, Statement(db, QStringLiteral("select nothing from nowhere")).Open());

    Database missing;
    // Only the path is set; everything else keeps its default.
    ConnectionParams params;
    params.path = QStringLiteral("/nonexistent/folder/register.fdb");
    try {
      missing.Attach(params);
      QFAIL("a missing database opened");
    } catch (const DbError& error) {
      QVERIFY2(error.Message().contains(QStringLiteral("/nonexistent/folder/register.fdb")), qPrintable(error.Message()));
    }
    // A failed Attach leaves the object disconnected.
    QVERIFY(!missing.IsConnected());
  }

  void fullCommitClosesCursorsCommitRetainingKeepsThem() {
    TempRegister reg;
    Database db;
    db.Attach(reg.Params());
    for (int i = 1; i <= 3; ++i) InsertCard(db, i);
    Transaction& tr = db.DefaultTransaction();
    // A full commit ends the default transaction; the Open below starts it again without being
    // asked.
    tr.Commit();
    QVERIFY(!tr.IsActive());

    Statement cursor(db, QStringLiteral("select REG_NUM from RGS_CARD order by REG_NUM"));
    cursor.Open();  // starts the transaction by itself
    QVERIFY(tr.IsActive());
    QVERIFY(cursor.Next());
    QCOMPARE(cursor.Value(0).toInt(), 1);
    // CommitRetaining commits but keeps the transaction context, so the open cursor and its
    // position stay.
    tr.CommitRetaining();
    QVERIFY(cursor.IsOpen());
    QVERIFY(cursor.Next());
    QCOMPARE(cursor.Value(0).toInt(), 2);  // the position survives
    tr.Commit();
    // The full Commit closes every data set of the transaction, so a later Next throws.
    QVERIFY(!cursor.IsOpen());
    QVERIFY_THROWS_EXCEPTION(DbError, cursor.Next());

    // Rolled-back work is gone; committed work stays.
    InsertCard(db, 10);
    // Card 10 was inserted in the transaction restarted after the Commit above, so the rollback
    // removes only it and cards 1 to 3 remain.
    tr.Rollback();
    Statement count(db, QStringLiteral("select count(*) from RGS_CARD"));
    QCOMPARE(count.ScalarValue().toInt(), 3);
  }

  void aFailedCreationLeavesNoHalfMadeRegister() {
    QTemporaryDir dir;
    // The location names a file that is not yet created.
    const TestRegisterLocation where = TestRegisterIn(dir.path(), QStringLiteral("register.fdb"));
    const ConnectionParams& params = where.params;
    Database db;
    // The municipality fits no NOM cell: the schema is made, then filling the code lists fails.
    QVERIFY_THROWS_EXCEPTION(DbError, CreateRegister(db, params, QString(60, u'О')));
    QVERIFY(!db.IsConnected());
    QVERIFY(!QFile::exists(where.file));
    // With the half-made file gone, the same parameters create the register.
    CreateRegister(db, params, QStringLiteral("Община"));  // the next attempt is not blocked
    QVERIFY(db.IsConnected());
  }

  // A register that is not there is named in the clerk's words before the engine's.
  void aMissingRegisterFileIsSaidSo() {
    QTemporaryDir dir;
    const TestRegisterLocation where = TestRegisterIn(dir.path(), QStringLiteral("missing.fdb"));
    Database db;
    try {
      db.Attach(where.params);
      QFAIL("a register that is not there was opened");
    } catch (const DbError& error) {
      // The clerk's text comes first, then a newline, then the engine's message.
      QVERIFY2(error.Message().startsWith(QString::fromUtf8(kRegisterFileNotOpenedText) + u'\n'),
               qPrintable(error.Message()));
    }
    QVERIFY(!db.IsConnected());
  }

  // An opening begun ahead is taken by the Attach with the same parameters; an Attach with other
  // parameters closes it and opens its own; a failed opening's error comes at the Attach; an
  // opening nobody takes is closed with the object. Attachments are counted by the engine.
  void openingBegunAheadIsTakenOrClosed() {
    TempRegister reg;
    Database watcher;
    watcher.Attach(reg.Params());
    // Only user attachments are counted, because MON$SYSTEM_FLAG = 0 leaves out the engine's own.
    Statement attachments(watcher, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0"));
    const auto openNow = [&] {
      watcher.DefaultTransaction().Commit();  // a new snapshot of the monitoring tables
      return attachments.ScalarValue().toInt();
    };
    // The baseline already includes the watcher's own attachment.
    const int before = openNow();

    Database db;
    db.BeginAttach(reg.Params());
    QVERIFY(!db.IsConnected());
    // The same parameters take over the begun opening, so the count rises by one, not two.
    db.Attach(reg.Params());
    QVERIFY(db.IsConnected());
    Statement count(db, QStringLiteral("select count(*) from RGS_CARD"));
    QCOMPARE(count.ScalarValue().toInt(), 0);
    QCOMPARE(openNow(), before + 1);

    ConnectionParams otherRole = reg.Params();
    otherRole.role = QStringLiteral("USER2");
    Database other;
    // The role differs from the Attach parameters, so the begun opening is closed and a new one is
    // made; the net gain is one.
    other.BeginAttach(otherRole);
    other.Attach(reg.Params());
    QVERIFY(other.IsConnected());
    QCOMPARE(openNow(), before + 2);

    {
      Database untaken;
      untaken.BeginAttach(reg.Params());
    }
    // The unclaimed opening closed with its object, so the count is unchanged.
    QCOMPARE(openNow(), before + 2);

    QTemporaryDir dir;
    const TestRegisterLocation missing = TestRegisterIn(dir.path(), QStringLiteral("missing.fdb"));
    Database failing;
    // The missing file's error is held until Attach and raised there.
    failing.BeginAttach(missing.params);
    try {
      failing.Attach(missing.params);
      QFAIL("a register that is not there was opened");
    } catch (const DbError& error) {
      QVERIFY2(error.Message().startsWith(QString::fromUtf8(kRegisterFileNotOpenedText)), qPrintable(error.Message()));
    }
    QVERIFY(!failing.IsConnected());
  }

  void statementsSurviveReconnect() {
    TempRegister reg;
    Database db;
    db.Attach(reg.Params());
    Statement count(db, QStringLiteral("select count(*) from RGS_CARD"));
    QCOMPARE(count.ScalarValue().toInt(), 0);
    InsertCard(db, 1);
    // Detach commits, so the card inserted before it is counted after the re-Attach by the same
    // Statement object.
    db.Detach();  // commits
    db.Attach(reg.Params());
    QCOMPARE(count.ScalarValue().toInt(), 1);
  }
};

// Gives the test a main function without a GUI application.
QTEST_GUILESS_MAIN(TestFirebirdWrapper)
#include "test_firebird_wrapper.moc"

// Opening and ending the work: the users lookup, the sign-in and sign-out history records, the
// refusal of a user the register does not know or of a rights group the program does not know,
// and the settings file written on the way.
#include <QtTest>

#include "core/clock.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "recording_messages.h"
#include "session/login_record.h"
#include "session/work_session.h"
#include "temp_register.h"

namespace {
int AddUser(Database& db, const QString& name) {
  // The name is bound as a parameter, and the returning clause gives back the new USER_ID.
  Statement insert(db, QStringLiteral("insert into USERS (NAME) values (?) returning USER_ID"));
  insert.Bind(0, name);
  insert.Execute();
  const int id = insert.Value(0).toInt();
  // The commit lets the separate connections of SignIn and SystemRows see the user.
  db.DefaultTransaction().Commit();
  return id;
}

struct LogRow {
  int userId;
  QString kind;
  int objectKey;
  QString userName;
  QString text;
};

// Reads every INF_LOG row of any kind, in LOG_ID order, so rows[1] is the later of two.
QList<LogRow> SystemRows(const ConnectionParams& params) {
  Database db;
  db.Attach(params);
  Statement query(db, QStringLiteral("select USER_ID, TYPE_T, T_ID, U_NAME, T_TEXT from INF_LOG order by LOG_ID"));
  query.Open();
  QList<LogRow> rows;
  while (query.Next())
    rows << LogRow{query.Value(0).toInt(), query.Value(1).toString(), query.Value(2).toInt(), query.Value(3).toString(),
                   query.Value(4).toString()};
  return rows;
}

TLogInfoRec RecordFor(const ConnectionParams& params, const QString& name) {
  TLogInfoRec record;
  record.SetDatabasePath(params.path);
  record.SetDatabaseUser(params.user);
  record.SetDatabasePassword(params.password);
  record.SetUserName(name);
  // The login is the name plus "-login", so the settings file can show whether it got the login or
  // the name.
  record.SetUserLogin(name + QStringLiteral("-login"));
  // USER2 is a known group, so sign-ins with this record are not refused for their rights.
  record.SetRightsGroup(QStringLiteral("USER2"));
  return record;
}
}  // namespace

class TestLoginSession : public QObject {
  Q_OBJECT

  QTemporaryDir profile_;

 private slots:
  // USERPROFILE points into the temporary profile, so the tesaro.ini that SignIn writes can be
  // read back from there.
  void initTestCase() { qputenv("USERPROFILE", profile_.path().toLocal8Bit()); }

  void connectionComesFromTheRecord() {
    TLogInfoRec record;
    // A server prefix, Cyrillic in the path and an apostrophe in the password must all reach the
    // connection unchanged.
    record.SetDatabasePath(QStringLiteral("srv:/data/регистър.fdb"));
    record.SetDatabaseUser(QStringLiteral("CLERK"));
    record.SetDatabasePassword(QStringLiteral("pa'ss"));
    const ConnectionParams params = ConnectionFromRecord(record);
    QCOMPARE(params.path, QStringLiteral("srv:/data/регистър.fdb"));
    QCOMPARE(params.user, QStringLiteral("CLERK"));
    QCOMPARE(params.password, QStringLiteral("pa'ss"));
  }

  void signInRecordsEachSignIn_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("иван");
    QTest::newRow("apostrophe") << QStringLiteral("O'Нийл");
  }
  void signInRecordsEachSignIn() {
    QFETCH(QString, name);
    TempRegister reg;
    Database setup;
    setup.Attach(reg.Params());
    // A second user is added first, so the lookup has to pick the signed-in user by name rather
    // than take the first row.
    AddUser(setup, QStringLiteral("друг"));
    const int id = AddUser(setup, name);
    // The setup connection is closed before the sign-ins open their own.
    setup.Detach();

    const TLogInfoRec record = RecordFor(reg.Params(), name);
    // The clock is pinned so both sign-ins fall on the same day.
    const Clock::FixedNow now(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    RecordingMessages messages;
    // Signing in twice on the same day gives two history rows, not one merged row.
    for (int i = 0; i < 2; ++i) {  // twice on one day: two records
      TDataModule1 data;
      data.Connect(ConnectionFromRecord(record));
      QVERIFY(SignIn(data, record, nullptr));
      QCOMPARE(data.CurrentUserName(), name);
      QCOMPARE(data.CurrentUserId(), id);
    }
    QVERIFY(messages.shown.empty());

    const QList<LogRow> rows = SystemRows(reg.Params());
    QCOMPARE(rows.size(), 2);
    for (const LogRow& row : rows) {
      QCOMPARE(row.kind, QStringLiteral("SYSTEM"));
      QCOMPARE(row.objectKey, id);
      QCOMPARE(row.userId, id);
      QCOMPARE(row.userName, name);
      // With the apostrophe row, the name must appear whole in both U_NAME and the text.
      QCOMPARE(row.text, QStringLiteral("Влизане на потребител с име ") + name);
    }
    // The login, not the name, goes into the settings file.
    const QSettings settings(profile_.filePath(QStringLiteral("tesaro.ini")), QSettings::IniFormat);
    // The last user stored is the login, for example "иван-login", and not the name.
    QCOMPARE(settings.value(QStringLiteral("User/lastuser")).toString(), name + QStringLiteral("-login"));
  }

  void unknownUserIsRefusedWithoutRecord() {
    TempRegister reg;
    Database setup;
    setup.Attach(reg.Params());
    AddUser(setup, QStringLiteral("иван"));
    setup.Detach();

    // A name that would match everything were it pasted into the statement.
    const TLogInfoRec record = RecordFor(reg.Params(), QStringLiteral("x' or '1'='1"));
    RecordingMessages messages;
    {
      TDataModule1 data;
      data.Connect(ConnectionFromRecord(record));
      // The crafted name matches no user, so the sign-in is refused and no current user is set.
      QVERIFY(!SignIn(data, record, nullptr));
      QVERIFY(!data.HasCurrentUser());
    }
    QCOMPARE(messages.Texts(),
             QStringList{QStringLiteral(
                 "На потребителя не са предоставени коректни права! Моля предупредете администратора!")});
    // The refusal is shown once, with an Ok button only.
    QCOMPARE(messages.shown[0].buttons, MessageButtons::Ok);
    // A refused sign-in writes no history row.
    QVERIFY(SystemRows(reg.Params()).isEmpty());
  }

  // Whatever library signed the user in, a group that gives no level is refused before anything
  // is written, naming the group: it would otherwise pass every rights test but the settings'.
  void anUnknownRightsGroupIsRefusedWithoutRecord() {
    TempRegister reg;
    Database setup;
    setup.Attach(reg.Params());
    AddUser(setup, QStringLiteral("иван"));
    setup.Detach();

    // Wrong case, a trailing or leading blank, an unknown group and an empty one are each refused,
    // and each message names the group as given.
    for (const QString& group : {QStringLiteral("USER5"), QStringLiteral("user6"), QStringLiteral("USER6 "),
                                 QStringLiteral(" USER1"), QString()}) {
      TLogInfoRec record = RecordFor(reg.Params(), QStringLiteral("иван"));
      record.SetRightsGroup(group);
      RecordingMessages messages;
      TDataModule1 data;
      data.Connect(ConnectionFromRecord(record));
      QVERIFY(!SignIn(data, record, nullptr));
      QVERIFY(!data.HasCurrentUser());
      QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Непозната група права „%1“; групите са USER1, USER2, USER3, "
                                                            "USER4 и USER6. Моля предупредете администратора!")
                                                 .arg(group)});
    }
    // None of the refusals wrote a history row.
    QVERIFY(SystemRows(reg.Params()).isEmpty());
  }

  void signOutIsStoredByTheDisconnect() {
    TempRegister reg;
    Database setup;
    setup.Attach(reg.Params());
    const int id = AddUser(setup, QStringLiteral("мария"));
    setup.Detach();

    const TLogInfoRec record = RecordFor(reg.Params(), QStringLiteral("мария"));
    TDataModule1 data;
    data.Connect(ConnectionFromRecord(record));
    QVERIFY(SignIn(data, record, nullptr));
    // SignOut writes the sign-out row and then disconnects, so the connection is already closed
    // when the history is read.
    SignOut(data);
    QVERIFY(!data.IsConnected());

    const QList<LogRow> rows = SystemRows(reg.Params());
    // One row for the sign-in and one for the sign-out, in that order.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1].text, QStringLiteral("Излизане на потребител с име мария"));
    // The sign-out row carries the user's id as its object key, just like the sign-in row.
    QCOMPARE(rows[1].objectKey, id);
    QCOMPARE(rows[1].kind, QStringLiteral("SYSTEM"));
  }
};

QTEST_MAIN(TestLoginSession)
#include "test_login_session.moc"

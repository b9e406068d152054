// The reference login library: its configuration file, the first start that makes the register
// and the first administrator, signing in through the loaded library (password checked against
// the argon2id hash), the dialogs' rules and the password change.
#include <sys/stat.h>

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

#include "change_password_dialog.h"
#include "core/clock.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "login_accounts.h"
#include "login_dialog.h"
#include "password_hash.h"
#include "recording_messages.h"
#include "session/library_login.h"
#include "session/login_record.h"
#include "session/settings_file.h"
#include "session/work_session.h"

namespace {
// Stored as UTF-8 in this process's environment, so Cyrillic values survive, and each later
// library call in this process sees the value.
void SetEnv(const char* name, const QString& value) { qputenv(name, value.toUtf8()); }

QVariant Scalar(const QString& path, const QString& sql) {
  // A fresh connection on each call, separate from the code under test, so the query reads what
  // that code has written.
  Database db;
  ConnectionParams params;
  params.path = path;
  db.Attach(params);
  return Statement(db, sql).ScalarValue();
}

// The file's permission bits, as the system keeps them.
int FileMode(const QString& path) {
  struct stat info {};
  // Returns -1 when stat fails, so a missing file fails a 0600 comparison instead of reading
  // garbage.
  if (stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
  // The mask keeps the permission bits and drops the file-type bits, so the result compares
  // directly with 0600.
  return int(info.st_mode & 07777);
}

bool SignInThroughLibrary(TLogInfoRec& record) {
  // Signs in the way the program does, with the database key ZIRE that the configuration's
  // databases are looked up by.
  return LibraryLogin(QStringLiteral("Tesaro"), QStringLiteral("ZIRE"), 1, 1, record, 0);
}
}  // namespace

// QtTest runs the slots in the order they are declared, and these cases share one directory,
// configuration and register. The refusal with no user has to run before the first start, every
// later sign-in uses the administrator that the first start creates, and the password change comes
// last because it replaces that password.
class TestLoginReference : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // The configuration the library is pointed at; it does not exist until the first start writes
  // it.
  QString config_;
  // The register the first start creates; firstStartCreatesRegisterUserAndPrivateConfig checks
  // that it is missing beforehand.
  QString register_;
  // Made once by the first start; the later cases sign in against it.
  const QString adminPassword_ = QStringLiteral("първа-парола1");

 private slots:
  void initTestCase() {
    config_ = dir_.filePath(QStringLiteral("config/login.ini"));
    register_ = dir_.filePath(QStringLiteral("data/Tesaro/register.fdb"));
    SetEnv("TESARO_LOGIN_CONFIG", config_);
    SetEnv("TESARO_LOGIN_LIBRARY", QStringLiteral(VLM_LOGIN_LIBRARY));
    // USERPROFILE points into the temporary directory, so the settings file holding the last user
    // is written there and not into the real profile.
    SetEnv("USERPROFILE", dir_.path());
  }

  void configurationRoundTrip() {
    const QString path = dir_.filePath(QStringLiteral("roundtrip.ini"));
    LoginConfig config;
    // Semicolons, commas, equals signs, quotes and Cyrillic in the path and password test that the
    // writer quotes or escapes them well enough for the reader to get them back unchanged.
    config.databases.insert(QStringLiteral("ZIRE"), {QStringLiteral("/d/рег; a=b, \"c\".fdb"),
                                                     QStringLiteral("CLERK"), QStringLiteral("p=w;d,\"")});
    // The full name has quotes and a comma; the second user has an "@" login and an empty full
    // name.
    config.users << LoginUser{QStringLiteral("иван"), QStringLiteral("Иван \"Ванката\" Петров, мл."),
                              QStringLiteral("USER2"), QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$a$b")}
                 << LoginUser{QStringLiteral("@ana"), QString(), QStringLiteral("USER6"), QStringLiteral("h")};
    WriteLoginConfig(path, config);
    const LoginConfig read = ReadLoginConfig(path);
    QCOMPARE(read.databases.size(), 1);
    const LoginDatabase db = read.databases.value(QStringLiteral("ZIRE"));
    QCOMPARE(db.path, config.databases.first().path);
    QCOMPARE(db.user, QStringLiteral("CLERK"));
    QCOMPARE(db.password, config.databases.first().password);
    QCOMPARE(read.users.size(), 2);
    for (int i = 0; i < 2; ++i) {
      QCOMPARE(read.users[i].login, config.users[i].login);
      QCOMPARE(read.users[i].fullName, config.users[i].fullName);
      QCOMPARE(read.users[i].rights, config.users[i].rights);
      QCOMPARE(read.users[i].passwordHash, config.users[i].passwordHash);
    }
    // The written file is readable and writable by its owner only.
    QCOMPARE(FileMode(path), 0600);
    // A missing file is an empty configuration with the default register.
    LoginDatabase fallback;
    // With no file, the ZIRE database is still found, with the default register path.
    QVERIFY(ReadLoginConfig(dir_.filePath(QStringLiteral("none.ini"))).FindDatabase(QStringLiteral("ZIRE"), &fallback));
    QVERIFY(fallback.path.endsWith(QStringLiteral("/Tesaro/register.fdb")));
    // Only ZIRE has a default; any other key is not found.
    QVERIFY(!ReadLoginConfig(path).FindDatabase(QStringLiteral("OTHER"), &fallback));
  }

  void noUserYetRefusesScriptedSignIn() {
    SetEnv("TESARO_LOGIN_USER", QStringLiteral("admin"));
    SetEnv("TESARO_LOGIN_PASSWORD", adminPassword_);
    TLogInfoRec record;
    // Before the first start there is no user at all, so the scripted sign-in must fail.
    QVERIFY(!SignInThroughLibrary(record));
    // A refused sign-in leaves the record's user count at -1.
    QCOMPARE(record.UsersCount(), -1);
  }

  // A hand-edited count of users far beyond any office is refused at once, not read for minutes.
  void anImpossibleUserCountIsRefused() {
    const QString path = dir_.filePath(QStringLiteral("huge.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file declares a count of one hundred million users but holds a single login line.
    file.write("[Users]\nsize=100000000\n1\\login=admin\n");
    file.close();
    // The file is given the same owner-only mode the writer uses, so the count is the one odd
    // thing about it.
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    try {
      ReadLoginConfig(path);
      // Reaching this line means the read returned instead of throwing.
      QFAIL("the configuration was read");
    } catch (const LoginError& error) {
      // The message must name the count it refused.
      QVERIFY2(error.Message().contains(QStringLiteral("100000000")), qPrintable(error.Message()));
    }
  }

  void firstStartCreatesRegisterUserAndPrivateConfig() {
    QVERIFY(!QFile::exists(register_));
    const FirstAdministrator admin{QStringLiteral("Община Тетевен"), QStringLiteral("admin"),
                                   QStringLiteral("Анна Петрова"), adminPassword_};
    // Writes both the register and the configuration, and returns the configuration it wrote.
    const LoginConfig config = CreateFirstAdministrator(config_, admin, register_);

    QVERIFY(QFile::exists(register_));
    QCOMPARE(FileMode(register_), 0600);  // the personal data it holds are the owner's only
    // The name given for the office is stored in NOM under N = 0.
    QCOMPARE(Scalar(register_, QStringLiteral("select S_INFO from NOM where N = 0")).toString(),
             QStringLiteral("Община Тетевен"));
    QCOMPARE(Scalar(register_, QStringLiteral("select FULL_NAME from USERS where NAME = 'admin'")).toString(),
             QStringLiteral("Анна Петрова"));

    QCOMPARE(config.users.size(), 1);
    // The first administrator gets the USER1 group.
    QCOMPARE(config.users[0].rights, QStringLiteral("USER1"));
    QCOMPARE(FileMode(config_), 0600);
    QFile file(config_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The configuration must hold only the argon2id hash of the password, never the password
    // itself.
    QVERIFY(!text.contains(adminPassword_.toUtf8()));
    QVERIFY(text.contains("$argon2id$"));
    // The ZIRE entry points at the register this call created, not at the default path.
    QCOMPARE(ReadLoginConfig(config_).databases.value(QStringLiteral("ZIRE")).path, register_);

    // Once there is a user, the first start does not come again.
    QVERIFY_THROWS_EXCEPTION(LoginError, CreateFirstAdministrator(config_, admin, register_));
  }

  // The program signed in from a script: a wrong password ends it with a failure and the reason.
  void refusedScriptedSignInEndsTheProgramWithAFailure() {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESARO_LOGIN_USER"), QStringLiteral("admin"));
    environment.insert(QStringLiteral("TESARO_LOGIN_PASSWORD"), QStringLiteral("грешна-парола"));
    // The offscreen platform lets the real program start with no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TESARO_PROGRAM_BINARY), {});
    // The program gets up to 60 seconds to refuse and exit.
    QVERIFY(program.waitForFinished(60000));
    const QString err = QString::fromUtf8(program.readAllStandardError());
    // The exit code 1 and both messages on standard error are what a script can rely on to see the
    // refusal.
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(err.contains(QStringLiteral("грешно потребителско име или парола")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("Входът не е приет")), qPrintable(err));
  }

  void signsInThroughTheLoadedLibrary() {
    SetEnv("TESARO_LOGIN_USER", QStringLiteral("admin"));
    SetEnv("TESARO_LOGIN_PASSWORD", adminPassword_);
    TLogInfoRec record;
    QVERIFY(SignInThroughLibrary(record));
    QCOMPARE(record.DatabasePath(), register_);
    // Text251 carries the configuration path the library used.
    QCOMPARE(record.Text251(), config_);
    QCOMPARE(record.DatabaseUser(), QStringLiteral("SYSDBA"));
    QCOMPARE(record.UserName(), QStringLiteral("admin"));
    QCOMPARE(record.UserLogin(), QStringLiteral("admin"));
    QCOMPARE(record.RightsGroup(), QStringLiteral("USER1"));
    QCOMPARE(record.UsersCount(), 1);
    QCOMPARE(record.RightsCount(), 1);
    // One user entry is three fixed-size fields back to back: the login at offset 0 with size 51,
    // the full name at 51 with size 51, and the rights group at 102 with size 6, since 0 + 51 = 51
    // and 51 + 51 = 102.
    const QByteArray user = record.UsersElement(0);
    QCOMPARE(ReadShortString(reinterpret_cast<const unsigned char*>(user.constData()), 51), QStringLiteral("admin"));
    QCOMPARE(ReadShortString(reinterpret_cast<const unsigned char*>(user.constData()) + 51, 51),
             QStringLiteral("Анна Петрова"));
    QCOMPARE(ReadShortString(reinterpret_cast<const unsigned char*>(user.constData()) + 102, 6),
             QStringLiteral("USER1"));
    // A rights entry is a single field of size 255 holding the group.
    QCOMPARE(ReadShortString(reinterpret_cast<const unsigned char*>(record.RightsElement(0).constData()), 255),
             QStringLiteral("USER1"));

    // The program then finds the user in the register it was pointed at.
    RecordingMessages messages;
    TDataModule1 data;
    data.Connect(ConnectionFromRecord(record));
    // SignIn must find the user in the register named by the record, and must do so without
    // showing any message.
    QVERIFY(SignIn(data, record, nullptr));
    QVERIFY(messages.shown.empty());
    data.Disconnect();
    // That sign-in wrote exactly one SYSTEM row to the history.
    QCOMPARE(Scalar(register_, QStringLiteral("select count(*) from INF_LOG where TYPE_T = 'SYSTEM'")).toInt(), 1);
  }

  // A scripted sign-in waits like a typed one: while the wait lasts even the right password is
  // refused, and the message says how long.
  void scriptedSignInWaitsAfterWrongPasswords() {
    // The failure count is kept in a file next to the configuration, so it survives from one
    // SignInDelays object to the next.
    const QString delays = SignInDelays::FileBeside(config_);
    // A new SignInDelays object is built for each failure, so the eight failures add up only
    // through the file.
    for (int i = 0; i < 8; ++i) SignInDelays(delays).RecordFailure(QStringLiteral("admin"));
    SetEnv("TESARO_LOGIN_USER", QStringLiteral("admin"));
    SetEnv("TESARO_LOGIN_PASSWORD", adminPassword_);
    QStringList warnings;
    {
      // The handler has to be a lambda with no captures so it converts to QtMessageHandler; a
      // static pointer is how it reaches the local list.
      static QStringList* sink = nullptr;
      sink = &warnings;
      const QtMessageHandler previous =
          qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { *sink << text; });
      TLogInfoRec record;
      const bool signedIn = SignInThroughLibrary(record);
      // The old handler goes back before any check, because a failed QVERIFY returns at once and
      // would leave this handler installed.
      qInstallMessageHandler(previous);
      QVERIFY(!signedIn);
      QCOMPARE(record.UserName(), QString());
    }
    // Eight wrong passwords in a row: about half a minute, whatever second the clock turned.
    QVERIFY2(warnings.join(u'\n').contains(QStringLiteral("Твърде много неуспешни опита. Опитайте отново след 3")),
             qPrintable(warnings.join(u'\n')));

    // Once the wait is over the right password signs in and clears the count.
    QVERIFY(QFile::remove(delays));
    {
      // With the clock set an hour back for this block only, the eight failures are recorded as
      // old, so their wait has already run out by the sign-in below.
      Clock::FixedNow anHourAgo(QDateTime::currentDateTime().addSecs(-3600));
      for (int i = 0; i < 8; ++i) SignInDelays(delays).RecordFailure(QStringLiteral("admin"));
    }
    TLogInfoRec record;
    QVERIFY(SignInThroughLibrary(record));
    QFile file(delays);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A successful sign-in empties the failure file.
    QCOMPARE(file.readAll(), QByteArray());
  }

  void wrongCredentialsAreRefused_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "admin"
                                    << "първа-парола2";
    QTest::newRow("unknown user") << "никой"
                                  << "първа-парола1";
    // Logins are compared case by case, so "Admin" does not match "admin".
    QTest::newRow("login differs in case") << "Admin"
                                           << "първа-парола1";
  }
  void wrongCredentialsAreRefused() {
    QFETCH(QString, login);
    QFETCH(QString, password);
    SetEnv("TESARO_LOGIN_USER", login);
    SetEnv("TESARO_LOGIN_PASSWORD", password);
    TLogInfoRec record;
    QVERIFY(!SignInThroughLibrary(record));
    QCOMPARE(record.UserName(), QString());
    // Every refusal leaves the user count at -1, just as when there is no user at all.
    QCOMPARE(record.UsersCount(), -1);
  }

  // A group the program does not know would pass nearly every rights test: with the right
  // password the sign-in is refused, naming the group found and the groups there are; with a
  // wrong one the group is not told.
  void anUnknownRightsGroupIsRefused_data() {
    QTest::addColumn<QString>("group");
    // Each row is a group that differs from a known one only in case or a trailing blank, is
    // absent from the known groups, or is empty.
    QTest::newRow("small letters") << "user6";
    QTest::newRow("trailing blank") << "USER6 ";
    QTest::newRow("no such group") << "USER5";
    QTest::newRow("empty") << "";
  }
  void anUnknownRightsGroupIsRefused() {
    QFETCH(QString, group);
    // Each row writes its own configuration under a folder named by its data tag, so rows never
    // share a file.
    const QString path = dir_.filePath(QStringLiteral("%1/login.ini").arg(QString::fromUtf8(QTest::currentDataTag())));
    LoginConfig config = ReadLoginConfig(config_);
    // The password hash matches the administrator password, so only the group can cause the
    // refusal with the right password.
    config.users = {LoginUser{QStringLiteral("petar"), QString(), group, HashPassword(adminPassword_)}};
    WriteLoginConfig(path, config);
    // The group is stored exactly as given, blanks and case included, so the refusal comes from
    // the sign-in and not from the file.
    QCOMPARE(ReadLoginConfig(path).users.first().rights, group);

    QStringList warnings;
    // A static pointer again, because the handler lambda can capture nothing.
    static QStringList* sink = nullptr;
    sink = &warnings;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { *sink << text; });
    SetEnv("TESARO_LOGIN_CONFIG", path);
    SetEnv("TESARO_LOGIN_USER", QStringLiteral("petar"));
    TLogInfoRec record;
    // The wrong password is tried first, and its messages are kept apart to check that they do not
    // give the group away.
    SetEnv("TESARO_LOGIN_PASSWORD", adminPassword_ + u'x');
    const bool wrongPassword = SignInThroughLibrary(record);
    const QString wrongPasswordSaid = warnings.join(u'\n');
    warnings.clear();
    SetEnv("TESARO_LOGIN_PASSWORD", adminPassword_);
    const bool rightPassword = SignInThroughLibrary(record);
    // The shared configuration is restored before the checks, so the cases after this one sign in
    // against it even when a check here fails.
    SetEnv("TESARO_LOGIN_CONFIG", config_);
    qInstallMessageHandler(previous);

    QVERIFY(!wrongPassword);
    QVERIFY2(!wrongPasswordSaid.contains(QStringLiteral("група")), qPrintable(wrongPasswordSaid));
    QVERIFY(!rightPassword);
    // A refused sign-in leaves no rights group in the record.
    QCOMPARE(record.RightsGroup(), QString());
    // The message names the group as found and lists the known groups; USER5 is not one of them.
    QVERIFY2(warnings.join(u'\n').contains(QStringLiteral("Непозната група права „%1“; допустими са USER1, USER2, "
                                                          "USER3, USER4 и USER6.").arg(group)),
             qPrintable(warnings.join(u'\n')));
  }

  void signInDialogAllowsThreeTries() {
    const LoginConfig config = ReadLoginConfig(config_);
    // Stores the last user, which the dialog then shows in the login field.
    QVERIFY(WriteLastUser(QStringLiteral("admin"), nullptr));
    LoginDialog dialog(config, SignInDelays::FileBeside(config_), QStringLiteral("Tesaro"));
    QCOMPARE(dialog.LoginEdit()->text(), QStringLiteral("admin"));  // the last user, from tesaro.ini
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The login is already filled in, so focus starts on the password.
    QCOMPARE(QApplication::focusWidget(), dialog.PasswordEdit());
    const int fieldHeight = dialog.LoginEdit()->height();
    dialog.PasswordEdit()->setText(QStringLiteral("грешна"));
    dialog.TrySignIn();
    // One failure out of three leaves 2 tries.
    QCOMPARE(dialog.ErrorText(), QStringLiteral("Грешно потребителско име или парола. Остават още 2 опита."));
    // The message takes room of its own: the fields keep their height and do not overlap it.
    QTRY_COMPARE(dialog.LoginEdit()->height(), fieldHeight);
    QCOMPARE(dialog.PasswordEdit()->height(), fieldHeight);
    const QLabel* message = dialog.findChild<QLabel*>(QStringLiteral("SignInError"));
    QVERIFY(message);
    // The message sits below the password field rather than on top of it.
    QVERIFY(message->geometry().top() >= dialog.PasswordEdit()->geometry().bottom());
    // The label is at least as tall as its wrapped text needs, so no line is cut off.
    QVERIFY(message->height() >= message->heightForWidth(message->width()));
    // A failure keeps the dialog open.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The password field is emptied after a failure.
    QVERIFY(dialog.PasswordEdit()->text().isEmpty());
    dialog.PasswordEdit()->setText(adminPassword_);
    dialog.TrySignIn();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.AcceptedUser()->login, QStringLiteral("admin"));

    // Uses its own failure file, so these refusals do not slow down the administrator's later
    // sign-ins against the shared file.
    SignInAttempts attempts(config, dir_.filePath(QStringLiteral("three-tries.txt")));
    QCOMPARE(attempts.Try(QStringLiteral("никой"), QString()), SignInAttempts::Outcome::Refused);
    QCOMPARE(attempts.Try(QStringLiteral("никой"), QString()), SignInAttempts::Outcome::Refused);
    // The third refusal uses up the tries.
    QCOMPARE(attempts.Try(QStringLiteral("никой"), QString()), SignInAttempts::Outcome::Exhausted);
    // Once the tries are used up, even the right password is refused.
    QCOMPARE(attempts.Try(QStringLiteral("admin"), adminPassword_), SignInAttempts::Outcome::Exhausted);
    QVERIFY(!attempts.AcceptedUser());
  }

  void passwordChange() {
    const QString newPassword = QStringLiteral("нова-парола-2");
    QCOMPARE(ChangeLoginPassword(config_, QStringLiteral("admin"), QStringLiteral("грешна-стара"), newPassword),
             PasswordChange::WrongPassword);
    QCOMPARE(ChangeLoginPassword(config_, QStringLiteral("никой"), adminPassword_, newPassword),
             PasswordChange::UnknownUser);
    // A new password that is too short throws LoginError rather than returning a result.
    QVERIFY_THROWS_EXCEPTION(
        LoginError, ChangeLoginPassword(config_, QStringLiteral("admin"), adminPassword_, QStringLiteral("къса")));
    QCOMPARE(ChangeLoginPassword(config_, QStringLiteral("admin"), adminPassword_, newPassword),
             PasswordChange::Changed);
    const QString hash = ReadLoginConfig(config_).FindUser(QStringLiteral("admin"))->passwordHash;
    // The stored hash now matches the new password and no longer matches the old one.
    QVERIFY(VerifyPassword(hash, newPassword));
    QVERIFY(!VerifyPassword(hash, adminPassword_));

    // The dialog refuses differing new passwords before anything is checked.
    int calls = 0;
    // The callback counts its calls, so the case can show that the check runs before anything is
    // passed on.
    ChangePasswordDialog dialog(QStringLiteral("Velmora Tesaro"), QStringLiteral("admin"),
                                [&](const QString&, const QString&) {
                                  ++calls;
                                  return QString();
                                });
    dialog.Field(0)->setText(newPassword);
    dialog.Field(1)->setText(QStringLiteral("едно-нещо-1"));
    // The two new-password fields differ.
    dialog.Field(2)->setText(QStringLiteral("друго-нещо-1"));
    dialog.TryChange();
    QCOMPARE(dialog.ErrorText(), QStringLiteral("Новите пароли не съвпадат."));
    // Differing new passwords stop the change before the callback is reached.
    QCOMPARE(calls, 0);
    // The title is the first argument the dialog was given.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora Tesaro"));
  }
};

QTEST_MAIN(TestLoginReference)
#include "test_login_reference.moc"

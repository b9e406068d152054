// tesaro-admin's user commands on a register on the loopback server, through the built binary:
// the clerk's account and group made, changed, listed and removed through the server with the
// administrator's credentials from the environment, and an older register's login file brought
// over to accounts and roles.
#include <QtTest>

#include "admin_process.h"
#include "data/schema/register_roles.h"
#include "login_config.h"
#include "password_hash.h"
#include "register_users.h"
#include "server_test_accounts.h"
#include "temp_register.h"

namespace {
QString RightsOf(const QString& path, const QString& login, const QString& password) {
  QString rights;
  return CheckServerCredentials(path, login, password, &rights) == ServerSignIn::Accepted ? rights
                                                                                           : QStringLiteral("refused");
}
}  // namespace

class TestServerUsers : public QObject {
  Q_OBJECT

  std::optional<TestServerLogin> server_;
  std::unique_ptr<TempRegister> register_;
  QTemporaryDir dir_;
  QString config_;
  QStringList made_;  // every account a case may have made, dropped at the end
  Database admin_;

  QString Path() const { return register_->Params().path; }
  AdminRun User(const QStringList& args, const QByteArray& input = QByteArray()) {
    return RunAdmin(QStringList{QStringLiteral("user")} + args +
                        QStringList{QStringLiteral("--config"), config_, QStringLiteral("--register"), Path()},
                    input);
  }

 private slots:
  void initTestCase() {
    server_ = LoopbackServer();
    if (!server_) QSKIP(qPrintable(LoopbackServerMissingReason()));
    register_ = std::make_unique<TempRegister>(QStringLiteral("Община Тестова"), server_);
    admin_.Attach(register_->Params());
    config_ = dir_.filePath(QStringLiteral("login.ini"));
    qputenv("ISC_USER", server_->user.toUtf8());
    qputenv("ISC_PASSWORD", server_->password.toUtf8());
  }
  void cleanupTestCase() { DropTestAccounts(admin_, made_); }

  void addChangeListRemove() {
    const QString login = UniqueServerLogin(QStringLiteral("add"));
    made_ << login;
    AdminRun run = User({QStringLiteral("add"), login, QStringLiteral("--rights"), QStringLiteral("USER6"),
                         QStringLiteral("--name"), QStringLiteral("Мария Иванова"), QStringLiteral("--password-stdin")},
                        "Parola-edno-1\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(RightsOf(Path(), login, QStringLiteral("Parola-edno-1")), QStringLiteral("USER6"));
    // The login file names the register and keeps no password.
    const LoginDatabase entry = ReadLoginConfig(config_).databases.value(QStringLiteral("ZIRE"));
    QCOMPARE(entry.path, Path());
    QFile file(config_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains(server_->password.toUtf8()));

    run = User({QStringLiteral("add"), login, QStringLiteral("--rights"), QStringLiteral("USER1"),
                QStringLiteral("--password-stdin")},
               "Parola-dve-22\n");
    QCOMPARE(run.exitCode, 1);  // the account is there already; nothing changes
    QCOMPARE(RightsOf(Path(), login, QStringLiteral("Parola-edno-1")), QStringLiteral("USER6"));

    run = User({QStringLiteral("list")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains(QRegularExpression(login + QStringLiteral("\\s+USER6\\s+Мария Иванова"))),
             qPrintable(run.out));

    run = User({QStringLiteral("passwd"), login, QStringLiteral("--password-stdin")}, "Parola-tri-333\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(RightsOf(Path(), login, QStringLiteral("Parola-edno-1")), QStringLiteral("refused"));
    QCOMPARE(RightsOf(Path(), login, QStringLiteral("Parola-tri-333")), QStringLiteral("USER6"));

    run = User({QStringLiteral("remove"), login});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(!ServerAccountExists(admin_, login));
  }

  // What the server cannot keep is refused before anything is made.
  void refusals_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("Cyrillic name") << QStringLiteral("иванова") << QByteArray("Parola-edno-1\n");
    QTest::newRow("name with a quote") << QStringLiteral("a\"b") << QByteArray("Parola-edno-1\n");
    QTest::newRow("Cyrillic password") << UniqueServerLogin(QStringLiteral("cyr")) << QByteArray("Парола-едно-1\n");
    QTest::newRow("short password") << UniqueServerLogin(QStringLiteral("short")) << QByteArray("Ab-1\n");
  }
  void refusals() {
    QFETCH(QString, login);
    QFETCH(QByteArray, password);
    made_ << login;
    const AdminRun run = User({QStringLiteral("add"), login, QStringLiteral("--rights"), QStringLiteral("USER2"),
                               QStringLiteral("--password-stdin")},
                              password);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!run.err.trimmed().isEmpty());
    if (ServerLoginProblem(login).isEmpty()) QVERIFY(!ServerAccountExists(admin_, login));
  }

  void administratorPasswordIsNeeded() {
    qunsetenv("ISC_PASSWORD");
    const AdminRun run = User({QStringLiteral("list")});
    qputenv("ISC_PASSWORD", server_->password.toUtf8());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("ISC_PASSWORD")), qPrintable(run.err));
  }

  // A clerk's own account in ISC_USER / ISC_PASSWORD instead of the administrator's: the commands
  // work under the role the account holds (the most capable of several), a statement its group
  // may not run is refused in the clerk's words, and the server's accounts stay the
  // administrator's to manage.
  void aClerksOwnAccount() {
    const QString clerk = UniqueServerLogin(QStringLiteral("own"));
    const QString password = QStringLiteral("Klerk-parola-1");
    made_ << clerk;
    CreateServerAccount(admin_, clerk, password, QStringLiteral("USER6"));
    EnsureRegisterUser(register_->Params(), clerk, QStringLiteral("Петя Колева"));
    qputenv("ISC_USER", clerk.toUtf8());
    qputenv("ISC_PASSWORD", password.toUtf8());
    const auto asAdministrator = qScopeGuard([this] {
      qputenv("ISC_USER", server_->user.toUtf8());
      qputenv("ISC_PASSWORD", server_->password.toUtf8());
    });
    const QString list = dir_.filePath(QStringLiteral("own.txt"));
    const QStringList exportList{QStringLiteral("export"), Path(), QStringLiteral("--format"), QStringLiteral("txt"),
                                 QStringLiteral("--out"), list};
    const QStringList seedOne{QStringLiteral("seed"), Path(), QStringLiteral("--cards"), QStringLiteral("1")};

    AdminRun run = RunAdmin(exportList);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(QFileInfo::exists(list));
    // A view-only group adds no card: the server refuses, and the clerk reads why first.
    run = RunAdmin(seedOne);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("Нямате права за това действие.\n")), qPrintable(run.err));
    QVERIFY2(!run.err.contains(QStringLiteral("Добавени")), qPrintable(run.err));

    // Given a second group's role by hand, the account works under the more capable one.
    admin_.ExecuteImmediate(QStringLiteral("GRANT %1 TO %2").arg(RegisterRoleOf(QStringLiteral("USER1")), clerk));
    admin_.DefaultTransaction().Commit();
    run = RunAdmin(seedOne);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    // Another account's password is the administrator's to change, and the clerk is told so, not
    // that the account does not exist; their own they may change.
    const QString other = UniqueServerLogin(QStringLiteral("other"));
    made_ << other;
    CreateServerAccount(admin_, other, QStringLiteral("Druga-parola-1"), QStringLiteral("USER2"));
    run = User({QStringLiteral("passwd"), other, QStringLiteral("--password-stdin")}, "Nova-parola-22\n");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("не е администратор на сървъра")), qPrintable(run.err));
    QVERIFY2(!run.err.contains(QStringLiteral("Няма потребител")), qPrintable(run.err));
    QCOMPARE(RightsOf(Path(), other, QStringLiteral("Druga-parola-1")), QStringLiteral("USER2"));
    run = User({QStringLiteral("remove"), other});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("не е администратор на сървъра")), qPrintable(run.err));
    QVERIFY(ServerAccountExists(admin_, other));
    run = User({QStringLiteral("list")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains(QRegularExpression(clerk + QStringLiteral("\\s+USER1\\s+Петя Колева"))), qPrintable(run.out));
    run = User({QStringLiteral("passwd"), clerk, QStringLiteral("--password-stdin")}, "Nova-parola-22\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(RightsOf(Path(), clerk, QStringLiteral("Nova-parola-22")), QStringLiteral("USER1"));
  }

  // A password on the command line is seen by every user in the process list: warned about.
  void aPasswordOnTheCommandLineIsWarnedAbout() {
    const QString list = dir_.filePath(QStringLiteral("warned.txt"));
    const QStringList exportList{QStringLiteral("export"), Path(), QStringLiteral("--format"), QStringLiteral("txt"),
                                 QStringLiteral("--out"), list};
    AdminRun run = RunAdmin(exportList + QStringList{QStringLiteral("--password"), server_->password});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("--password се вижда от всеки потребител")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("ISC_PASSWORD")), qPrintable(run.err));
    run = RunAdmin(exportList);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(!run.err.contains(QStringLiteral("--password")), qPrintable(run.err));
  }

  // A register made before the roles, with its clerks in the login file (and the server's
  // administrator password beside its path): the roles are made, each clerk gets an account
  // holding their group, and the file keeps the path only.
  void migrateRoles() {
    for (const QString& role : RegisterRoles()) admin_.ExecuteImmediate(QStringLiteral("DROP ROLE ") + role);
    admin_.DefaultTransaction().Commit();
    const QString login = UniqueServerLogin(QStringLiteral("mig"));
    made_ << login;
    // The login file as an older set-up wrote it, so written by hand here.
    QFile file(config_);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("[Databases]\nZIRE\\path=%1\nZIRE\\user=%2\nZIRE\\password=%3\n"
                              "[Users]\n1\\login=%4\n1\\rights=USER2\n1\\password_hash=%5\nsize=1\n")
                   .arg(Path(), server_->user, server_->password, login, HashPassword(QStringLiteral("stara-1234")))
                   .toUtf8());
    file.close();

    const AdminRun run = RunAdmin({QStringLiteral("user"), QStringLiteral("migrate-roles"), QStringLiteral("--config"),
                                   config_, QStringLiteral("--password-stdin")},
                                  "Parola-nova-12\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    QCOMPARE(RightsOf(Path(), login, QStringLiteral("Parola-nova-12")), QStringLiteral("USER2"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(written.contains(Path().toUtf8()));
    QVERIFY(!written.contains(server_->password.toUtf8()));
    QVERIFY(!written.contains("password_hash"));
  }
};

QTEST_GUILESS_MAIN(TestServerUsers)
#include "test_server_users.moc"

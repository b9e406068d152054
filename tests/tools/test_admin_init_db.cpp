// Creating a register with tesaro-admin init-db: the database it makes, the refusals that
// leave nothing behind, the interactive questions and where the credentials come from.
#include <QtTest>
#include <csignal>

#include "admin_args.h"
#include "admin_connection.h"
#include "admin_exit.h"
#include "admin_process.h"
#include "data/firebird/database.h"
#include "data/firebird/server_needed.h"
#include "data/firebird/statement.h"
#include "init_db.h"

namespace {
// Returns the first column of the query's first row, for the one-value checks below.
QVariant Scalar(Database& db, const QString& sql) { return Statement(db, sql).ScalarValue(); }

// Gives only a path, with no host, user or password, so the attach below goes through the embedded
// engine.
ConnectionParams Local(const QString& path) {
  ConnectionParams params;
  params.path = path;
  return params;
}
}  // namespace

// Runs the built tesaro-admin binary to check what it creates and what it refuses. The interactive
// questions, the default path and the choice of credentials are checked in-process instead.
class TestAdminInitDb : public QObject {
  Q_OBJECT
 private slots:
  // The path has a space and Cyrillic letters, and the office name has quotes, so both must pass
  // through the command line unchanged.
  void createsDialectOneWin1251RegisterWithCodeLists() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("нов регистър.fdb"));
    const AdminRun run = RunAdmin({QStringLiteral("init-db"), path, QStringLiteral("--municipality"),
                                   QStringLiteral("Община Тетевен"), QStringLiteral("--office"),
                                   QStringLiteral("Отдел \"Жилищна политика\"")});
    // The run is made before the skip, so that a system without the engine still checks the
    // refusal.
    if (const char* reason = WithoutEmbeddedEngine()) {
      // Refused in words that say what to write instead, and nothing made.
      QCOMPARE(run.exitCode, kExitFailure);
      // The message is compared with the library's own wording, so a change to that text does not
      // break the test.
      QVERIFY2(run.err.contains(ServerNeededProblem(path)), qPrintable(run.err));
      QVERIFY(!QFileInfo::exists(path));
      QSKIP(reason);
    }
    QVERIFY2(run.exitCode == kExitOk, qPrintable(run.err));
    QVERIFY2(run.out.contains(path), qPrintable(run.out));

    Database db;
    db.Attach(Local(path));
    QCOMPARE(Scalar(db, QStringLiteral("select MON$SQL_DIALECT from MON$DATABASE")).toInt(), 1);
    // The name is trimmed because it comes back padded to its column's fixed width.
    QCOMPARE(Scalar(db, QStringLiteral("select RDB$CHARACTER_SET_NAME from RDB$DATABASE")).toString().trimmed(),
             QStringLiteral("WIN1251"));
    QCOMPARE(Scalar(db, QStringLiteral("select S_INFO from NOM where N = 0")).toString(),
             QStringLiteral("Община Тетевен"));
    QCOMPARE(Scalar(db, QStringLiteral("select S_INFO from NOM where N = 1")).toString(),
             QStringLiteral("Отдел \"Жилищна политика\""));
    QVERIFY(Scalar(db, QStringLiteral("select S_INFO from NOM where N = 2")).isNull());  // paper: A4
    QCOMPARE(Scalar(db, QStringLiteral("select COUNTER from NOM where N = 3")).toInt(), 5);
    // Exactly ten rows numbered 0 to 9, so no row in that range is missing or repeated.
    QCOMPARE(Scalar(db, QStringLiteral("select count(*) from NOM where N between 0 and 9")).toInt(), 10);
    QCOMPARE(Scalar(db, QStringLiteral("select count(*) from RGS_CARD")).toInt(), 0);
  }

  // An empty mustNotExist means nothing to check: in the "existing file" and "a folder" rows, the
  // target exists before the run.
  void refusesAndLeavesNothingBehind_data() {
    QTest::addColumn<QString>("target");  // relative to a temporary folder
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("mustNotExist");
    QTest::newRow("existing file") << "old.fdb" << QStringList() << kExitFailure << "вече съществува"
                                   << "";
    QTest::newRow("missing folder") << "няма/r.fdb" << QStringList() << kExitFailure << "не съществува"
                                    << "няма/r.fdb";
    QTest::newRow("a folder") << "." << QStringList() << kExitFailure << "е папка"
                              << "";
    // "Община " is 7 characters, and 7 + 44 = 51, one more than the 50 the message names. The
    // office row below has the same count.
    QTest::newRow("municipality too long") << "long.fdb" << QStringList{"--municipality", "Община " + QString(44, u'Я')}
                                           << kExitFailure << "по-дълго от 50"
                                           << "long.fdb";
    // A character outside the code page is rejected as a usage error (kExitUsage), unlike a name
    // that is too long, which gives kExitFailure.
    QTest::newRow("municipality outside the code page")
        << "cjk.fdb" << QStringList{"--municipality", QStringLiteral("Община 東京")} << kExitUsage
        << "Параметърът „--municipality“ приема текст без управляващи знаци, който регистърът може да съхрани"
        << "cjk.fdb";
    QTest::newRow("office too long") << "office.fdb" << QStringList{"--office", "Служба " + QString(44, u'Я')}
                                     << kExitFailure << "Името на службата е по-дълго от 50 знака" << "office.fdb";
    QTest::newRow("office outside the code page")
        << "office2.fdb" << QStringList{"--office", QStringLiteral("Служба 東京")} << kExitUsage
        << "Параметърът „--office“ приема текст без управляващи знаци, който регистърът може да съхрани"
        << "office2.fdb";
    QTest::newRow("unknown option") << "u.fdb" << QStringList{"--town", "X"} << kExitUsage << "--town"
                                    << "u.fdb";
    QTest::newRow("option without value")
        << "v.fdb" << QStringList{"--municipality"} << kExitUsage << "изисква стойност"
        << "v.fdb";
  }
  // Each row writes old.fdb first and checks afterwards that it is unchanged. The "existing file"
  // row targets that very file.
  void refusesAndLeavesNothingBehind() {
    QFETCH(QString, target);
    QFETCH(QStringList, extra);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QString, mustNotExist);
    QTemporaryDir dir;
    QFile old(dir.filePath(QStringLiteral("old.fdb")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("not a database, and must stay so");
    old.close();

    // The extra options follow the path.
    const AdminRun run = RunAdmin(QStringList{QStringLiteral("init-db"), dir.filePath(target)} + extra);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    if (!mustNotExist.isEmpty()) QVERIFY(!QFileInfo::exists(dir.filePath(mustNotExist)));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("not a database, and must stay so"));
  }

  // A disk that fills up part-way through the creation (a file size limit stands in for it)
  // fails with the reason and leaves no file that a second run would refuse; with room, a
  // second run creates the register.
  void aFullDiskLeavesNoHalfMadeFile() {
#ifndef Q_OS_UNIX
    QSKIP("a file size limit stands in for a full disk on POSIX systems only");
#else
    if (QStandardPaths::findExecutable(QStringLiteral("prlimit")).isEmpty()) QSKIP("prlimit is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.fdb"));
    // Both limits must make the creation fail. Reusing one path means each run also shows that the
    // one before left no file that would be refused as existing.
    for (const char* limit : {"1100000", "1500000"}) {
      QProcess process;
      // The limit makes a write fail instead of stopping the process, as a full disk would.
      process.setChildProcessModifier([] { signal(SIGXFSZ, SIG_IGN); });
      process.start(QStringLiteral("prlimit"), {QStringLiteral("--fsize=") + QLatin1String(limit),
                                                QStringLiteral(TESARO_ADMIN_BINARY), QStringLiteral("init-db"), path});
      QVERIFY(process.waitForFinished(120000));
      QCOMPARE(process.exitCode(), kExitFailure);
      QVERIFY2(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("Регистърът не е създаден")),
               limit);
      // The limit is the message, so a failure names which run left a file.
      QVERIFY2(!QFileInfo::exists(path), limit);
    }
    // Without a limit, the same path now succeeds.
    QCOMPARE(RunAdmin({QStringLiteral("init-db"), path}).exitCode, kExitOk);
#endif
  }

  // RunAdmin closes stdin, so the answers piped in are never asked for. With no path given, the
  // result is a usage error, not a prompt.
  void withoutPathAndWithoutTerminalIsAUsageError() {
    const AdminRun run = RunAdmin({QStringLiteral("init-db")}, "/tmp/x.fdb\nОбщина Х\n");
    QCOMPARE(run.exitCode, kExitUsage);
    QVERIFY2(run.err.contains(QStringLiteral("Липсва път")), qPrintable(run.err));
  }

  // Tracing the input: the first empty line accepts the default path. The municipality is then
  // asked three times, for the empty line, the blank "   " and "Община Русе", which gives the
  // count of 3 checked below. The default folder data/Tesaro does not exist beforehand.
  void interactiveCreatesDefaultFolderAndAsksAgainForAnEmptyMunicipality() {
    if (const char* reason = WithoutEmbeddedEngine()) QSKIP(reason);
    QTemporaryDir dir;
    const QString defaultPath = dir.filePath(QStringLiteral("data/Tesaro/register.fdb"));
    QString input = QStringLiteral("\n\n   \nОбщина Русе\n");
    QTextStream in(&input);
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    QCOMPARE(RunInteractiveInit(in, out, err, defaultPath), kExitOk);
    // Asking again is not an error, so nothing goes to err.
    QVERIFY2(errText.isEmpty(), qPrintable(errText));
    QCOMPARE(outText.count(QStringLiteral("Община (")), 3);  // asked until a name came
    QVERIFY(outText.contains(defaultPath));

    Database db;
    db.Attach(Local(defaultPath));
    QCOMPARE(Scalar(db, QStringLiteral("select S_INFO from NOM where N = 0")).toString(),
             QStringLiteral("Община Русе"));
  }

  void interactiveTypedPathAndEndOfInput_data() {
    QTest::addColumn<QString>("answers");  // %1 stands for the typed path
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("created");
    QTest::newRow("typed path") << "%1\nОбщина Габрово\n" << kExitOk << true;
    QTest::newRow("input ends before the municipality") << "%1\n" << kExitFailure << false;
    QTest::newRow("input ends at once") << "" << kExitFailure << false;
  }
  void interactiveTypedPathAndEndOfInput() {
    if (const char* reason = WithoutEmbeddedEngine()) QSKIP(reason);
    QFETCH(QString, answers);
    QFETCH(int, exitCode);
    QFETCH(bool, created);
    QTemporaryDir dir;
    const QString typed = dir.filePath(QStringLiteral("typed.fdb"));
    // The row whose input ends at once has no placeholder. It is left as it is rather than passed
    // to arg().
    QString input = answers.contains(QStringLiteral("%1")) ? answers.arg(typed) : answers;
    QTextStream in(&input);
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    // The default path sits in its own subfolder, so the check below can show that the default
    // folder is made only when the default path is chosen.
    QCOMPARE(RunInteractiveInit(in, out, err, dir.filePath(QStringLiteral("default/register.fdb"))), exitCode);
    QCOMPARE(QFileInfo::exists(typed), created);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("default"))));
    // Ending the input early reports "Прекъснато" and creates nothing.
    if (!created) QVERIFY(errText.contains(QStringLiteral("Прекъснато")));
  }

  void defaultPathIsInTheUsersDataFolder() {
    const QString expected =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tesaro/register.fdb");
    QCOMPARE(DefaultRegisterPath(), expected);
  }

  // With nothing given, the user is SYSDBA with an empty password. The environment replaces that,
  // and options win over the environment.
  void credentialsComeFromOptionsThenEnvironmentThenSysdba_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("envUser");
    QTest::addColumn<QByteArray>("envPassword");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("nothing given") << QStringList() << QByteArray() << QByteArray() << "SYSDBA"
                                   << "";
    QTest::newRow("environment") << QStringList() << QByteArray("clerk") << QByteArray("s3cret") << "clerk"
                                 << "s3cret";
    QTest::newRow("options win") << QStringList{"--user", "admin", "--password", "pw"} << QByteArray("clerk")
                                 << QByteArray("s3cret") << "admin"
                                 << "pw";
  }
  void credentialsComeFromOptionsThenEnvironmentThenSysdba() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, envUser);
    QFETCH(QByteArray, envPassword);
    QFETCH(QString, user);
    QFETCH(QString, password);
    // The "nothing given" row sets both variables to empty, so an empty value must count as not
    // set.
    qputenv("ISC_USER", envUser);
    qputenv("ISC_PASSWORD", envPassword);
    const ParsedArgs parsed = ParseArgs(args, CredentialRules());
    const ConnectionParams server = AdminConnection(QStringLiteral("localhost:/srv/r.fdb"), parsed);
    // The variables are removed before the comparisons, since a failing QCOMPARE returns from the
    // slot and would leave them set for later cases.
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    // A path with a host prefix is passed on unchanged.
    QCOMPARE(server.path, QStringLiteral("localhost:/srv/r.fdb"));
    QCOMPARE(server.user, user);
    QCOMPARE(server.password, password);
  }

  // With no host prefix, the path is made absolute against the current folder. The empty
  // ParsedArgs gives no credentials.
  void relativePathBecomesAbsolute() {
    const ConnectionParams params = AdminConnection(QStringLiteral("sub/r.fdb"), ParsedArgs{});
    QCOMPARE(params.path, QDir::current().absoluteFilePath(QStringLiteral("sub/r.fdb")));
  }
};

// A QCoreApplication is enough, since nothing here needs a window.
QTEST_GUILESS_MAIN(TestAdminInitDb)
#include "test_admin_init_db.moc"

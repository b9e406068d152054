// Which register paths need a Firebird server where the client has no embedded engine (the
// Windows build), and what the clerk is told.
#include <QtTest>

#include "data/firebird/database.h"
#include "data/firebird/server_needed.h"

class TestServerNeeded : public QObject {
  Q_OBJECT
 private slots:
  void PathsByWhetherTheyNameAServer_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("onServer");
    QTest::newRow("host and Linux path") << "server:/var/lib/firebird/register.fdb" << true;
    QTest::newRow("loopback address") << "127.0.0.1:/srv/register.fdb" << true;
    QTest::newRow("host and Windows path") << "server:C:\\data\\register.fdb" << true;
    QTest::newRow("address with port") << "inet://127.0.0.1:3050//srv/register.fdb" << true;
    QTest::newRow("Linux file") << "/srv/register.fdb" << false;
    QTest::newRow("Windows file") << "C:\\data\\register.fdb" << false;
    QTest::newRow("Windows file, forward slashes") << "C:/data/register.fdb" << false;
    QTest::newRow("bare file name") << "register.fdb" << false;
  }
  void PathsByWhetherTheyNameAServer() {
    QFETCH(QString, path);
    QFETCH(bool, onServer);
    // With an embedded engine every register opens.
    QCOMPARE(ServerNeededProblem(path, true), QString());
    const QString problem = ServerNeededProblem(path, false);
    // The problem text is empty exactly for server paths; otherwise it names the path and asks for
    // a Firebird server.
    QCOMPARE(problem.isEmpty(), onServer);
    if (!onServer) {
      QVERIFY2(problem.contains(path), qPrintable(problem));
      QVERIFY2(problem.contains(QStringLiteral("сървър на Firebird")), qPrintable(problem));
    }
  }

  void AttachingALocalFileWithoutAnEngineFailsBeforeTheClientIsAsked() {
    if (kEmbeddedEngineAvailable) QSKIP("this build has the embedded engine");
    Database database;
    ConnectionParams params;
    params.path = QStringLiteral("C:\\data\\register.fdb");
    try {
      database.Attach(params);
      QFAIL("a local register was opened without an engine");
    } catch (const DbError& error) {
      // The Attach error equals this path's message exactly, so the path check refuses before the
      // client library is asked.
      QCOMPARE(error.Message(), ServerNeededProblem(params.path));
    }
  }
};

QTEST_GUILESS_MAIN(TestServerNeeded)
#include "test_server_needed.moc"

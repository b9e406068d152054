// A tesaro-admin command killed outright (SIGKILL) while gbak works for it: gbak ends with it,
// no register is left at the path an adoption or a restore was to make, and the next command
// removes what the killed one left in its temporary folders and goes through. gbak is stood in
// for by a script that runs the real one and then, on the run the case names, waits to be
// killed, so that the command is always killed while its gbak runs.
#include <signal.h>
#include <sys/time.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <cerrno>

#include "admin_exit.h"
#include "admin_process.h"
#include "admin_temporaries.h"
#include "core/run_mark.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "temp_register.h"

namespace {
// Generous bounds that only keep a broken case from hanging the suite; nothing waits on them
// when the code works.
constexpr int kCommandBoundMs = 300000;
constexpr int kChildEndBoundMs = 60000;

// Whether the process `id` has ended: gone, or a zombie nobody has reaped yet.
bool Ended(pid_t id) {
  if (kill(id, 0) != 0) return errno == ESRCH;
  QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.readAll();
  const int state = line.lastIndexOf(')') + 2;
  return state > 1 && state < line.size() && line.at(state) == 'Z';
}

bool EndsWithin(pid_t id, int boundMs) {
  QDeadlineTimer bound(boundMs);
  while (!Ended(id)) {
    if (bound.hasExpired()) return false;
    QThread::msleep(50);
  }
  return true;
}

// The entries a command of tesaro-admin left in `folder` (".tesaro-admin-…").
QStringList AdminTemporariesIn(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral(".tesaro-admin-*")},
                                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

int CardsIn(const QString& path) {
  TDataModule1 data;
  data.Connect({path, QStringLiteral("SYSDBA"), {}});
  Statement count(data.Db(), QStringLiteral("select count(*) from RGS_CARD"));
  const int cards = count.ScalarValue().toInt();
  data.Disconnect();
  return cards;
}
}  // namespace

class TestAdminKilled : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString bin_;      // holds the stand-in gbak
  QString tmp_;      // the commands' temporary folder (TMPDIR)
  QString marker_;   // where the stand-in writes its process id once it waits
  pid_t strayGbak_ = 0;

  QProcessEnvironment Environment(const QString& hangOn) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin_ + u':' + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("TMPDIR"), tmp_);
    env.insert(QStringLiteral("HANG_ON"), hangOn);
    env.insert(QStringLiteral("MARKER"), marker_);
    return env;
  }

  // Runs tesaro-admin with `args` until its gbak run `hangOn` (-b or -c) has done its work and
  // waits, then kills the command with SIGKILL. Gives the command's process id and sets
  // strayGbak_ to the id of the gbak it started.
  pid_t RunAndKill(const QStringList& args, const QString& hangOn) {
    QFile::remove(marker_);
    QProcess admin;
    admin.setProcessEnvironment(Environment(hangOn));
    admin.start(QStringLiteral(TESARO_ADMIN_BINARY), args);
    if (!admin.waitForStarted(30000)) return 0;
    QDeadlineTimer bound(kCommandBoundMs);
    while (!QFile::exists(marker_) && admin.state() == QProcess::Running && !bound.hasExpired())
      admin.waitForFinished(100);
    if (!QFile::exists(marker_)) {
      qWarning("The command ended before its gbak waited: %s", admin.readAllStandardError().constData());
      admin.kill();
      admin.waitForFinished();
      return 0;
    }
    QFile marker(marker_);
    if (marker.open(QIODevice::ReadOnly)) strayGbak_ = static_cast<pid_t>(marker.readAll().trimmed().toInt());
    const pid_t command = static_cast<pid_t>(admin.processId());
    kill(command, SIGKILL);
    admin.waitForFinished(kCommandBoundMs);
    return command;
  }

  AdminRun RunToTheEnd(const QStringList& args) {
    QProcess admin;
    admin.setProcessEnvironment(Environment(QString()));
    admin.start(QStringLiteral(TESARO_ADMIN_BINARY), args);
    admin.waitForFinished(kCommandBoundMs);
    AdminRun run;
    run.exitCode = admin.exitStatus() == QProcess::NormalExit ? admin.exitCode() : -1;
    run.out = QString::fromUtf8(admin.readAllStandardOutput());
    run.err = QString::fromUtf8(admin.readAllStandardError());
    return run;
  }

  // Whether the gbak of the killed command ended with it.
  bool GbakEndedWithTheCommand() {
    if (strayGbak_ <= 0) return false;
    const bool ended = EndsWithin(strayGbak_, kChildEndBoundMs);
    if (!ended) kill(strayGbak_, SIGKILL);  // left running: ends here, not with the suite
    strayGbak_ = 0;
    return ended;
  }

 private slots:
  void initTestCase() {
    if (const char* reason = WithoutEmbeddedEngine()) QSKIP(reason);
    const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    QVERIFY2(!gbak.isEmpty(), "gbak is needed");
    bin_ = dir_.filePath(QStringLiteral("bin"));
    tmp_ = dir_.filePath(QStringLiteral("tmp"));
    marker_ = dir_.filePath(QStringLiteral("gbak.pid"));
    QVERIFY(QDir().mkpath(bin_) && QDir().mkpath(tmp_));
    QFile script(bin_ + QStringLiteral("/gbak"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral(
                     "#!/bin/sh\n"
                     "# gbak as it is, except for the run HANG_ON names: that one does its work, writes its\n"
                     "# process id and waits to be killed.\n"
                     "if [ -n \"$HANG_ON\" ] && [ \"$1\" = \"$HANG_ON\" ]; then\n"
                     "  '%1' \"$@\" || exit $?\n"
                     "  echo $$ > \"$MARKER.part\" && mv \"$MARKER.part\" \"$MARKER\"\n"
                     "  exec sleep 600\n"
                     "fi\n"
                     "exec '%1' \"$@\"\n")
                     .arg(gbak)
                     .toUtf8());
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }

  void cleanup() {
    if (strayGbak_ > 0) kill(strayGbak_, SIGKILL);
    strayGbak_ = 0;
  }

  void backupKilledTakesItsGbakWithIt() {
    TempRegister reg;
    const pid_t command =
        RunAndKill({QStringLiteral("backup"), reg.Params().path, dir_.filePath(QStringLiteral("r.fbk"))},
                   QStringLiteral("-b"));
    QVERIFY(command > 0);
    QVERIFY2(GbakEndedWithTheCommand(), "gbak runs on after its command was killed");
  }

  // Killed after its restore made the new register, before the schema was brought up: the
  // half-made register is not at the target, so the next adoption onto it goes through, and the
  // copy of the source in the temporary folder and the half-made register go with that run.
  void adoptionKilledLeavesNoRegisterAndTheNextRunCleansUp() {
    TempRegister source(QStringLiteral("Община Смолян"));
    const AdminRun seed = RunAdmin({QStringLiteral("seed"), source.Params().path, QStringLiteral("--cards"), QStringLiteral("20")});
    QVERIFY2(seed.exitCode == kExitOk, qPrintable(seed.err));
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("adopted.fdb"));

    const pid_t command = RunAndKill({QStringLiteral("adopt"), source.Params().path, target}, QStringLiteral("-c"));
    QVERIFY(command > 0);
    QVERIFY2(GbakEndedWithTheCommand(), "gbak runs on after its command was killed");
    QVERIFY2(!QFileInfo::exists(target), "a half-made register is at the target");
    // What the killed run left: the source's copy and backup, and the register it was building.
    QCOMPARE(AdminTemporariesIn(tmp_).size(), 1);
    QCOMPARE(AdminTemporariesIn(folder.path()).size(), 1);
    QVERIFY(AdminTemporariesIn(folder.path()).first().startsWith(QStringLiteral(".tesaro-admin-%1-").arg(RunMark(command))));

    const AdminRun again = RunToTheEnd({QStringLiteral("adopt"), source.Params().path, target});
    QVERIFY2(again.exitCode == kExitOk, qPrintable(again.err + again.out));
    QCOMPARE(CardsIn(target), 20);
    QCOMPARE(AdminTemporariesIn(tmp_), QStringList());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("adopted.fdb")});
    QCOMPARE(QFile::permissions(target) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup), QFile::Permissions());
  }

  void restoreKilledLeavesNoRegister() {
    TempRegister reg;
    const AdminRun seed = RunAdmin({QStringLiteral("seed"), reg.Params().path, QStringLiteral("--cards"), QStringLiteral("15")});
    QVERIFY2(seed.exitCode == kExitOk, qPrintable(seed.err));
    QTemporaryDir folder;
    const QString backup = folder.filePath(QStringLiteral("r.fbk"));
    const QString target = folder.filePath(QStringLiteral("restored.fdb"));
    const AdminRun backedUp = RunToTheEnd({QStringLiteral("backup"), reg.Params().path, backup});
    QVERIFY2(backedUp.exitCode == kExitOk, qPrintable(backedUp.err));

    QVERIFY(RunAndKill({QStringLiteral("restore"), backup, target}, QStringLiteral("-c")) > 0);
    QVERIFY2(GbakEndedWithTheCommand(), "gbak runs on after its command was killed");
    QVERIFY2(!QFileInfo::exists(target), "a restored register that was never opened is at the target");

    const AdminRun again = RunToTheEnd({QStringLiteral("restore"), backup, target});
    QVERIFY2(again.exitCode == kExitOk, qPrintable(again.err + again.out));
    QVERIFY2(again.out.contains(QStringLiteral("15 картона")), qPrintable(again.out));
    QCOMPARE(AdminTemporariesIn(folder.path()), QStringList());
  }

  // Only this user's temporaries whose command no longer runs are removed: one of a running
  // command (the process 1 always runs) stays, as do another computer's and a name that is not
  // a command's, and a link goes as itself, never what it points at.
  void removesOnlyTheTemporariesOfEndedCommands() {
    QTemporaryDir folder;
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    QVERIFY(ended.waitForStarted());
    const qint64 gone = ended.processId();
    QVERIFY(ended.waitForFinished());
    QVERIFY(Ended(static_cast<pid_t>(gone)));
    const QString stale = folder.filePath(QStringLiteral(".tesaro-admin-%1-AbC123").arg(RunMark(gone)));
    const QString running = folder.filePath(QStringLiteral(".tesaro-admin-%1-AbC123").arg(RunMark(1)));
    const QString link = folder.filePath(QStringLiteral(".tesaro-admin-%1-link00").arg(RunMark(gone)));
    const QString kept = folder.filePath(QStringLiteral("keep"));
    QVERIFY(QDir().mkpath(stale + QStringLiteral("/inner")) && QDir().mkpath(running) && QDir().mkpath(kept));
    QFile inside(kept + QStringLiteral("/data"));
    QVERIFY(inside.open(QIODevice::WriteOnly));
    inside.close();
    QVERIFY(QFile::link(kept, link));
    const QString notACommands = folder.filePath(QStringLiteral(".tesaro-admin-%1-short").arg(RunMark(gone)));
    QVERIFY(QDir().mkpath(notACommands));
    // A folder several workstations share: another computer's process id says nothing here.
    const QString otherComputers = folder.filePath(QStringLiteral(".tesaro-admin-%1@other-host-AbC123").arg(gone));
    QVERIFY(QDir().mkpath(otherComputers));
    // Earlier versions' working folders carry no process id: one left for a day goes, a fresh
    // one may belong to a command that runs and stays.
    const QString earlierLeft = folder.filePath(QStringLiteral("tesaro-admin-Xy12Zq"));
    const QString earlierFresh = folder.filePath(QStringLiteral("tesaro-admin-Fresh1"));
    QVERIFY(QDir().mkpath(earlierLeft + QStringLiteral("/inner")) && QDir().mkpath(earlierFresh));
    const struct timeval twoDaysAgo[2] = {{time(nullptr) - 2 * 24 * 3600, 0}, {time(nullptr) - 2 * 24 * 3600, 0}};
    QCOMPARE(utimes(QFile::encodeName(earlierLeft).constData(), twoDaysAgo), 0);

    QCOMPARE(RemoveStaleAdminTemporaries(folder.path()), 3);
    QVERIFY(!QFileInfo::exists(earlierLeft));
    QVERIFY(QFileInfo::exists(earlierFresh));
    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(!QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo::exists(kept + QStringLiteral("/data")));
    QVERIFY(QFileInfo::exists(running));
    QVERIFY(QFileInfo::exists(notACommands));
    QVERIFY(QFileInfo::exists(otherComputers));
  }
};

QTEST_GUILESS_MAIN(TestAdminKilled)
#include "test_admin_killed.moc"

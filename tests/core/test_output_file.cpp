// Writing an output file whole or not at all: the temporary file beside the target, the old
// file kept when a write fails, targets that are not regular files refused (a symbolic link
// among them), the reasons in Bulgarian, the permissions of new and replaced files, several
// files replaced together or not at all, and the leftovers of killed runs removed.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "core/output_file.h"
#include "core/output_file_group.h"
#include "core/output_temporary_name.h"
#include "core/settings_output.h"
#include "file_size_limit.h"

namespace {
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

mode_t Mode(const QString& path) {
  struct stat status {};
  ::stat(QFile::encodeName(path).constData(), &status);
  return status.st_mode & 07777;
}

// Everything in the folder: a temporary file left behind would show here.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString Failure(const std::function<void()>& write) {
  try {
    write();
  } catch (const FileWriteError& error) {
    return error.Message();
  }
  return {};
}
}  // namespace

class TestOutputFile : public QObject {
  Q_OBJECT

 private slots:
  // Personal data is the owner's only after every write, whatever the replaced file allowed;
  // a published document is readable by all.
  void permissionsAfterEveryWrite() {
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("нов.txt"));
    WriteWholeFile(fresh, "първи");
    QCOMPARE(Contents(fresh), QByteArray("първи"));
    QCOMPARE(Mode(fresh), mode_t(0600));

    for (const mode_t before : {mode_t(0644), mode_t(0640), mode_t(0666)}) {
      const QString shared = dir.filePath(QStringLiteral("общ.pdf"));
      Put(shared, "стар");
      QVERIFY(::chmod(QFile::encodeName(shared).constData(), before) == 0);
      WriteWholeFile(shared, "нов");
      QCOMPARE(Contents(shared), QByteArray("нов"));
      QCOMPARE(Mode(shared), mode_t(0600));
    }
    const QString ini = dir.filePath(QStringLiteral("tesaro.ini"));
    Put(ini, "[User]\nlastuser=иван\n");
    QVERIFY(::chmod(QFile::encodeName(ini).constData(), 0644) == 0);
    ChangeIniSettings(ini, [](QSettings& settings) { settings.setValue(QStringLiteral("User/lastuser"), "мария"); });
    QCOMPARE(Mode(ini), mode_t(0600));

    const QString published = dir.filePath(QStringLiteral("публичен.html"));
    Put(published, "стар");
    QVERIFY(::chmod(QFile::encodeName(published).constData(), 0600) == 0);
    WriteWholeFile(published, "<p>списък</p>", OutputPermissions::ReadableByAll);
    QCOMPARE(Mode(published), mode_t(0644));
    QCOMPARE(Entries(dir.path()).size(), 4);
  }

  // A link at the target is refused, naming the path, whatever it points at (a file of the
  // user's own, another user's file, a name not made yet): nothing is written through it.
  void linksAreNeverWrittenThrough_data() {
    QTest::addColumn<bool>("dangling");
    QTest::newRow("to an existing file") << false;
    QTest::newRow("to a file not made yet") << true;
  }
  void linksAreNeverWrittenThrough() {
    QFETCH(bool, dangling);
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral(".bashrc"));
    if (!dangling) {
      Put(victim, "export PATH");
      QVERIFY(::chmod(QFile::encodeName(victim).constData(), 0666) == 0);
    }
    const QString link = dir.filePath(QStringLiteral("износ.txt"));
    QVERIFY(QFile::link(victim, link));
    const QString message = Failure([&] { WriteWholeFile(link, "имена и ЕГН"); });
    QCOMPARE(message, QStringLiteral("Файлът „%1“ не може да бъде записан: това е символна връзка към „%2“, а през "
                                     "връзка не се записва; изберете друго име или премахнете връзката.")
                          .arg(link, victim));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(victim).exists(), !dangling);
    if (!dangling) {
      QCOMPARE(Contents(victim), QByteArray("export PATH"));
      QCOMPARE(Mode(victim), mode_t(0666));
    }
    QCOMPARE(Entries(dir.path()).size(), dangling ? 1 : 2);

    // A link planted after the check is replaced as a name at the commit, never followed.
    const QString target = dir.filePath(QStringLiteral("списък.txt"));
    {
      OutputFile file(target);
      file.Write("данни");
      QVERIFY(QFile::link(victim, target));
      file.Commit();
    }
    QVERIFY(!QFileInfo(target).isSymLink());
    QCOMPARE(Contents(target), QByteArray("данни"));
    QCOMPARE(QFileInfo(victim).exists(), !dangling);
    if (!dangling) QCOMPARE(Contents(victim), QByteArray("export PATH"));
  }

  // Several files are all written before any replaces its older file: one that fails leaves
  // every older file as it was, names itself, and leaves no temporary file.
  void aGroupIsReplacedWholeOrNotAtAll() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf")), txt = dir.filePath(QStringLiteral("a.txt"));
    Put(pdf, "стар pdf");
    Put(txt, "стар txt");
    QString message;
    {
      FileSizeLimit limit(4096);
      message = Failure([&] {
        OutputFileGroup group;
        group.Add(pdf).Write(QByteArray(1024, 'p'));
        group.Add(txt).Write(QByteArray(8192, 't'));  // past the room left on the disk
        group.Commit();
      });
    }
    QVERIFY2(message.startsWith(QStringLiteral("Файлът „%1“ не може да бъде записан: ").arg(txt)), qPrintable(message));
    QCOMPARE(Contents(pdf), QByteArray("стар pdf"));
    QCOMPARE(Contents(txt), QByteArray("стар txt"));
    QCOMPARE(Entries(dir.path()).size(), 2);

    // A failure found only when the files are sealed (a writer that wrote by name past the
    // room) replaces none either.
    SetDiskRoomHook([&](const QString& target) { return target == txt ? 10 : -1; });
    message = Failure([&] {
      OutputFileGroup group;
      group.Add(pdf).Write("нов pdf");
      QFile named(group.Add(txt).HandToNamedWriter());
      QVERIFY(named.open(QIODevice::WriteOnly));
      named.write(QByteArray(64, 't'));
      named.close();
      group.Commit();
    });
    SetDiskRoomHook({});
    QVERIFY2(message.startsWith(QStringLiteral("Файлът „%1“ не може да бъде записан: ").arg(txt)), qPrintable(message));
    QCOMPARE(Contents(pdf), QByteArray("стар pdf"));
    QCOMPARE(Entries(dir.path()).size(), 2);

    {
      OutputFileGroup group;
      group.Add(pdf).Write("нов pdf");
      group.Add(txt, OutputPermissions::ReadableByAll).Write("нов txt");
      group.Commit();
    }
    QCOMPARE(Contents(pdf), QByteArray("нов pdf"));
    QCOMPARE(Contents(txt), QByteArray("нов txt"));
    QCOMPARE(Mode(pdf), mode_t(0600));
    QCOMPARE(Mode(txt), mode_t(0644));
    QCOMPARE(Entries(dir.path()).size(), 2);
  }

  // The temporary file names this run, so that a later run can tell a leftover of a run that
  // is over from the file of one that still writes. Only the former is removed, and only when
  // it is a regular file of the current user made on this computer.
  void leftoversOfEndedRunsAreRemoved() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("архив.fbk"));
    QString own;
    {
      OutputFile file(target);
      own = QFileInfo(file.TemporaryPath()).fileName();
    }
    const QString prefix = QFileInfo(OutputTemporaryPrefix(target)).fileName();
    QVERIFY2(own.startsWith(prefix), qPrintable(own));
    QVERIFY2(prefix.startsWith(QStringLiteral(".архив.fbk.tesaro-%1@").arg(::getpid())), qPrintable(prefix));

    // A process that has ended: its id runs no more.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    QVERIFY(ended.waitForStarted());
    const qint64 gone = ended.processId();
    QVERIFY(ended.waitForFinished());
    QString endedPrefix = prefix;
    endedPrefix.replace(QStringLiteral("-%1@").arg(::getpid()), QStringLiteral("-%1@").arg(gone));
    const QString leftover = endedPrefix + QStringLiteral("Ab12Cd");
    const QString live = prefix + QStringLiteral("Ef34Gh");  // this process: a live run
    QString otherComputer = endedPrefix;
    otherComputer.replace(QRegularExpression(QStringLiteral("@[^.]*\\.$")), QStringLiteral("@other-host-x."));
    const QString elsewhere = otherComputer + QStringLiteral("Ij56Kl");
    const QString alike = QStringLiteral(".архив.fbk.Mn78Op");  // not this program's name
    for (const QString& name : {leftover, live, elsewhere, alike}) Put(dir.filePath(name), "половин");
    const QString linked = endedPrefix + QStringLiteral("Qr90St");
    QVERIFY(QFile::link(dir.filePath(alike), dir.filePath(linked)));

    QCOMPARE(RemoveStaleOutputTemporaries(dir.path()), 1);
    QStringList expected{live, elsewhere, alike, linked};
    expected.sort();
    QStringList found = Entries(dir.path());
    found.sort();
    QCOMPARE(found, expected);

    // The next output file in that folder does the same.
    Put(dir.filePath(leftover), "половин");
    WriteWholeFile(target, "архив");
    QVERIFY(!QFileInfo::exists(dir.filePath(leftover)));
    QVERIFY(QFileInfo::exists(dir.filePath(live)));
  }

  void aFailedWriteKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("бележка.pdf"));
    Put(path, "предишната бележка");
    QString message;
    {
      FileSizeLimit limit(4096);  // the disk fills up after 4 KB
      message = Failure([&] {
        OutputFile file(path);
        for (int i = 0; i < 64; ++i) file.Device().write(QByteArray(1024, 'x'));
        file.Commit();
      });
    }
    QCOMPARE(message, QStringLiteral("Файлът „%1“ не може да бъде записан: файлът надхвърля най-големия размер, "
                                     "който системата позволява.")
                          .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(Contents(path), QByteArray("предишната бележка"));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("бележка.pdf")});
  }

  void anUncommittedFileLeavesNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("списък.txt"));
    Put(path, "стар");
    {
      OutputFile file(path);
      file.Write("половин");
      QVERIFY(QFileInfo::exists(file.TemporaryPath()));
      QCOMPARE(QFileInfo(file.TemporaryPath()).absolutePath(), dir.path());
    }  // a writer that threw before Commit
    QCOMPARE(Contents(path), QByteArray("стар"));
    QCOMPARE(Entries(dir.path()).size(), 1);
  }

  void refusedTargets_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "FOLDER" << "това е папка, а не файл";
    QTest::newRow("device") << "/dev/null" << "това е устройство, а не обикновен файл";
    QTest::newRow("FIFO") << "FIFO" << "това е именуван канал (FIFO), а не обикновен файл";
    QTest::newRow("link to a device") << "LINK"
                                      << "това е символна връзка към „/dev/null“, а през връзка не се записва; "
                                         "изберете друго име или премахнете връзката";
    QTest::newRow("missing folder") << "FOLDER/няма/файл.txt" << "папката „FOLDER/няма“ не съществува";
    QTest::newRow("file as folder") << "FOLDER/файл/друг.txt" << "„FOLDER/файл“ не е папка";
    QTest::newRow("no name") << "FOLDER/" << "не е посочено име на файл";
  }
  void refusedTargets() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("папка"));
    QVERIFY(QDir().mkpath(folder));
    Put(folder + QStringLiteral("/файл"), "данни");
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("канал"))).constData(), 0600) == 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("връзка"))));
    target.replace(QLatin1String("FOLDER"), folder)
        .replace(QLatin1String("FIFO"), dir.filePath(QStringLiteral("канал")))
        .replace(QLatin1String("LINK"), dir.filePath(QStringLiteral("връзка")));
    reason.replace(QLatin1String("FOLDER"), folder);

    QCOMPARE(OutputTargetProblem(target), reason);
    const QString message = Failure([&] { WriteWholeFile(target, "x"); });
    QVERIFY2(message.endsWith(QStringLiteral(": %1.").arg(reason)), qPrintable(message));
    // Nothing was made or replaced.
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(Entries(folder), QStringList{QStringLiteral("файл")});
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("връзка"))).isSymLink());
    QCOMPARE(Entries(dir.path()).size(), 3);
    struct stat status {};
    QVERIFY(::stat(QFile::encodeName(dir.filePath(QStringLiteral("канал"))).constData(), &status) == 0);
    QVERIFY(S_ISFIFO(status.st_mode));
  }

  // A settings file keeps the keys it had; one that cannot be written stays as it was.
  void settingsAreChangedWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tesaro.ini"));
    Put(path, "[Other]\nkey=kept\n");
    ChangeIniSettings(path, [](QSettings& settings) { settings.setValue(QStringLiteral("User/lastuser"), "иван"); });
    {
      QSettings settings(path, QSettings::IniFormat);
      QCOMPARE(settings.value(QStringLiteral("Other/key")).toString(), QStringLiteral("kept"));
      QCOMPARE(settings.value(QStringLiteral("User/lastuser")).toString(), QStringLiteral("иван"));
    }
    const QByteArray before = Contents(path);
    QString message;
    {
      FileSizeLimit limit(before.size() + 16);
      message = Failure([&] {
        ChangeIniSettings(path, [](QSettings& settings) {
          settings.setValue(QStringLiteral("User/lastuser"), QString(4096, u'я'));
        });
      });
    }
    QVERIFY2(message.startsWith(QStringLiteral("Файлът „%1“ не може да бъде записан: ").arg(path)), qPrintable(message));
    QCOMPARE(Contents(path), before);
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("tesaro.ini")});
    QCOMPARE(Failure([&] { ChangeIniSettings(dir.path(), [](QSettings&) {}); }),
             QStringLiteral("Файлът „%1“ не може да бъде записан: това е папка, а не файл.").arg(dir.path()));
  }
};

QTEST_GUILESS_MAIN(TestOutputFile)
#include "test_output_file.moc"

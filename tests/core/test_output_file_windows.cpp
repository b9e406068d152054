// Writing an output file whole on Windows: a new file's access list lets in its owner alone, a
// replaced file keeps its contents' place and loses nothing on refusal, devices and folders
// are refused with the Bulgarian reasons, and no temporary file is left behind.
#include <windows.h>
// After windows.h, which they need:
#include <aclapi.h>
#include <sddl.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/output_file.h"
#include "core/settings_output.h"

namespace {
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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

struct LocalFreer {
  void operator()(void* memory) const { LocalFree(memory); }
};

// The security identifiers the file's access list lets in; empty when it cannot be read.
QStringList AllowedSids(const QString& path) {
  PACL acl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(QDir::toNativeSeparators(path).toStdWString().c_str(), SE_FILE_OBJECT,
                            DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl, nullptr, &descriptor) != ERROR_SUCCESS)
    return {};
  const std::unique_ptr<void, LocalFreer> kept(descriptor);
  QStringList sids;
  for (DWORD i = 0; acl && i < acl->AceCount; ++i) {
    void* entry = nullptr;
    if (!GetAce(acl, i, &entry) || static_cast<ACE_HEADER*>(entry)->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    wchar_t* text = nullptr;
    if (ConvertSidToStringSidW(&static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart, &text)) {
      sids << QString::fromWCharArray(text);
      LocalFree(text);
    }
  }
  return sids;
}

// Wine lets the system account (S-1-5-18) into every file it describes; the system itself is
// not another user.
QStringList OtherThanTheSystem(QStringList sids) {
  sids.removeAll(QStringLiteral("S-1-5-18"));
  return sids;
}

bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

QString CurrentUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::unique_ptr<char[]> buffer(new char[size]);
  QString sid;
  wchar_t* text = nullptr;
  if (GetTokenInformation(token, TokenUser, buffer.get(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid, &text)) {
    sid = QString::fromWCharArray(text);
    LocalFree(text);
  }
  CloseHandle(token);
  return sid;
}
}  // namespace

class TestOutputFileWindows : public QObject {
  Q_OBJECT

 private slots:
  void newFilesAreTheOwnersAlone() {
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("нов.txt"));
    WriteWholeFile(fresh, "първи");
    QCOMPARE(Contents(fresh), QByteArray("първи"));
    QCOMPARE(OtherThanTheSystem(AllowedSids(fresh)), QStringList{CurrentUserSid()});
    WriteWholeFile(fresh, "втори", OutputPermissions::OwnerOnly);
    QCOMPARE(Contents(fresh), QByteArray("втори"));
    QCOMPARE(OtherThanTheSystem(AllowedSids(fresh)), QStringList{CurrentUserSid()});
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("нов.txt")});
  }

  void anUncommittedFileLeavesTheOldOne() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("стар.txt"));
    WriteWholeFile(path, "старо");
    {
      OutputFile file(path);
      file.Write("ново, недописано");
      QVERIFY(QFileInfo::exists(file.TemporaryPath()));
    }
    QCOMPARE(Contents(path), QByteArray("старо"));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("стар.txt")});
  }

  // Settings and archive writers read what was written so far, then rename their own file over
  // the temporary one: Windows refuses that while the temporary file is still held open.
  void aWriterByNameReplacesTheTemporaryFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("таблица.xlsx"));
    OutputFile file(path);
    file.Write("начало; ");
    const QString named = file.HandToNamedWriter();
    QCOMPARE(Contents(named), QByteArray("начало; "));
    QSaveFile replacement(named);
    QVERIFY(replacement.open(QIODevice::WriteOnly));
    replacement.write(Contents(named) + "написано по име");
    QVERIFY2(replacement.commit(), qPrintable(replacement.errorString()));
    file.Commit();
    QCOMPARE(Contents(path), QByteArray("начало; написано по име"));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("таблица.xlsx")});
  }

  // A settings file written again: the old one is replaced, its other settings kept.
  void settingsAreChangedAgain() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tesaro.ini"));
    auto set = [&](const QString& key, const QString& value) {
      const QString failure = Failure([&] {
        ChangeIniSettings(path, [&](QSettings& settings) { settings.setValue(key, value); });
      });
      QVERIFY2(failure.isEmpty(), qPrintable(failure));
    };
    set(QStringLiteral("User/lastuser"), QStringLiteral("първи"));
    set(QStringLiteral("Windows/state"), QStringLiteral("2"));
    set(QStringLiteral("User/lastuser"), QStringLiteral("втори"));
    QSettings read(path, QSettings::IniFormat);
    QCOMPARE(read.value(QStringLiteral("User/lastuser")).toString(), QStringLiteral("втори"));
    QCOMPARE(read.value(QStringLiteral("Windows/state")).toString(), QStringLiteral("2"));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("tesaro.ini")});
  }

  void refusedTargets_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "FOLDER" << "това е папка, а не файл";
    QTest::newRow("device") << "NUL" << "това е устройство, а не обикновен файл";
    QTest::newRow("missing folder") << "FOLDER/няма/файл.txt" << "папката „FOLDER\\няма“ не съществува";
    QTest::newRow("no name") << "FOLDER/" << "не е посочено име на файл";
  }
  void refusedTargets() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("папка"));
    QVERIFY(QDir().mkpath(folder));
    if (target != QLatin1String("NUL")) target.replace(QLatin1String("FOLDER"), folder);
    reason.replace(QLatin1String("FOLDER"), QDir::toNativeSeparators(folder));
    const QString message = Failure([&] { WriteWholeFile(target, "нещо"); });
    // Wine's C library does not see NUL as a device: the write is refused all the same, with
    // the system's reason for the failed write.
    if (target == QLatin1String("NUL") && UnderWine()) QVERIFY(!message.isEmpty());
    else QVERIFY2(message.endsWith(reason + u'.'), qPrintable(message));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("папка")});
  }
};

QTEST_GUILESS_MAIN(TestOutputFileWindows)
#include "test_output_file_windows.moc"

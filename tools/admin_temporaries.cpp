#include "admin_temporaries.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/file_calls.h"
#include "core/run_mark.h"

namespace {
const char* const kPrefix = ".tesaro-admin-";

// Removes a temporary as itself: a folder with what it holds, a link or a file by its name.
bool RemoveEntry(const QString& path) {
  const QFileInfo info(path);
  return info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
}

// Earlier versions named their working folder "tesaro-admin-XXXXXX" without the maker's process
// id, so whether its command still runs cannot be asked. No command works for a day, and its
// folder changes whenever a file is made in it: one this user's and untouched for a day is a
// killed command's.
bool IsStaleEarlierFolder(const QString& entry, const QString& path) {
  static const QRegularExpression name(QStringLiteral(R"(^tesaro-admin-[A-Za-z0-9]{6}$)"));
  const QFileInfo info(path);
  return name.match(entry).hasMatch() && info.isDir() && !info.isSymLink() && file_calls::IsOwnedByThisUser(path) &&
         info.lastModified().secsTo(QDateTime::currentDateTime()) > 24 * 60 * 60;
}
}  // namespace

QString AdminTemporaryPattern(const QString& folder) {
  return QDir(folder).filePath(QString::fromLatin1(kPrefix) + ThisRunMark() + QStringLiteral("-XXXXXX"));
}

int RemoveStaleAdminTemporaries(const QString& folder) {
  // QTemporaryDir and QTemporaryFile put six letters or digits in place of the Xs.
  static const QRegularExpression name(QStringLiteral(R"(^\.tesaro-admin-%1-[A-Za-z0-9]{6}$)").arg(RunMarkExpression()));
  const QDir dir(folder);
  int removed = 0;
  const QStringList entries =
      dir.entryList({QString::fromLatin1(kPrefix) + u'*', QStringLiteral("tesaro-admin-*")},
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    const QString path = dir.filePath(entry);
    const QRegularExpressionMatch match = name.match(entry);
    if (!match.hasMatch()) {
      if (IsStaleEarlierFolder(entry, path) && RemoveEntry(path)) ++removed;
      continue;
    }
    if (!MarkedRunIsOver(match.captured(1), match.captured(2)) || !file_calls::IsOwnedByThisUser(path)) continue;
    if (RemoveEntry(path)) ++removed;
  }
  return removed;
}

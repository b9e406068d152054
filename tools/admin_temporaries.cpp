#include "admin_temporaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "admin_system_calls.h"
#include "core/file_calls.h"

namespace {
const char* const kPrefix = ".tesaro-admin-";
}  // namespace

QString AdminTemporaryPattern(const QString& folder) {
  return QDir(folder).filePath(QString::fromLatin1(kPrefix) + QString::number(QCoreApplication::applicationPid()) +
                               QStringLiteral("-XXXXXX"));
}

int RemoveStaleAdminTemporaries(const QString& folder) {
  // QTemporaryDir and QTemporaryFile put six letters or digits in place of the Xs.
  static const QRegularExpression name(QStringLiteral(R"(^\.tesaro-admin-(\d{1,10})-[A-Za-z0-9]{6}$)"));
  const QDir dir(folder);
  int removed = 0;
  const QStringList entries = dir.entryList({QString::fromLatin1(kPrefix) + u'*'},
                                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    const QRegularExpressionMatch match = name.match(entry);
    if (!match.hasMatch()) continue;
    const qint64 maker = match.captured(1).toLongLong();
    const QString path = dir.filePath(entry);
    if (maker == QCoreApplication::applicationPid() || file_calls::ProcessIsRunning(maker) || !OwnedByThisUser(path)) continue;
    const QFileInfo info(path);
    const bool gone = info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
    if (gone) ++removed;
  }
  return removed;
}

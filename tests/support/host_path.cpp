/*
 * Gives a file's path as Wine's host sees it: on Windows, a path under the Z: drive loses that
 * drive; elsewhere, the path is returned unchanged.
 */
#include "host_path.h"

#include <QDir>
#include <QFileInfo>

QString HostPath(const QString& path) {
#ifdef Q_OS_WIN
  const QString absolute = QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath());
  if (absolute.startsWith(QLatin1String("Z:/"), Qt::CaseInsensitive)) return absolute.mid(2);
#endif
  return path;
}

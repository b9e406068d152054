// Owners and rights of the lock folder on Linux and other POSIX systems.
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "data/firebird/lock_folder.h"

bool IsPrivateFolder(const QString& folder) {
  struct stat status {};
  if (::lstat(QFile::encodeName(folder).constData(), &status) != 0) return false;
  return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void MakeFolderPrivate(const QString& folder) { ::chmod(QFile::encodeName(folder).constData(), S_IRWXU); }

bool RunsAsSuperuser() { return ::geteuid() == 0; }

QString UserTag() { return QString::number(::geteuid()); }

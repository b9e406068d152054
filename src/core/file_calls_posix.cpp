// The output file's system calls on Linux and other POSIX systems.
#include "core/file_calls.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace file_calls {
namespace {
constexpr mode_t kOwnerOnlyMode = S_IRUSR | S_IWUSR;
constexpr mode_t kReadableByAllMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISFIFO(mode)) return FileKind::Fifo;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  if (S_ISLNK(mode)) return FileKind::Link;
  return FileKind::Other;
}

void SyncFolder(const QString& folder) {
  // Makes the rename itself durable; a file system that cannot do it has nothing to lose here.
  const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}
}  // namespace

PathStatus StatusOf(const QString& path, bool followLinks) {
  struct stat status {};
  const QByteArray name = QFile::encodeName(path);
  if ((followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0)
    return {errno, FileKind::Other};
  return {0, KindOf(status.st_mode)};
}

int CreatePrivateFile(const QString& prefix, QString* name, int* error) {
  QByteArray pattern = QFile::encodeName(prefix) + "XXXXXX";
  const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);  // made with mode 0600
  if (descriptor < 0) {
    *error = errno;
    return -1;
  }
  *name = QFile::decodeName(pattern);
  return descriptor;
}

int WriteAll(int descriptor, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t written = ::write(descriptor, data, static_cast<size_t>(size));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;
    data += written;
    size -= written;
  }
  return 0;
}

int CloseFile(int descriptor) { return ::close(descriptor) != 0 && errno != EINTR ? errno : 0; }

int SealFile(const QString& temporary, qint64 room, Rights rights, bool mustSetRights) {
  // Opened again by name: a writer that works by name may have put a new file there.
  const int descriptor = ::open(QFile::encodeName(temporary).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return errno;
  struct stat status {};
  int error = 0;
  if (::fstat(descriptor, &status) != 0) error = errno;
  else if (!S_ISREG(status.st_mode)) error = EINVAL;
  else if (room >= 0 && status.st_size > room) error = ENOSPC;
  else if (::fsync(descriptor) != 0) error = errno;
  if (error == 0) {
    // Set on the temporary file itself, never taken from the file it replaces: a replaced
    // file that others could read must not hand that on to personal data. A file system
    // without permissions keeps what it can, unless the rights are a must.
    const mode_t mode = rights == Rights::ReadableByAll ? kReadableByAllMode : kOwnerOnlyMode;
    if (::fchmod(descriptor, mode) != 0 && mustSetRights) error = errno;
  }
  ::close(descriptor);
  return error;
}

int RenameOver(const QString& from, const QString& to) {
  if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) return errno;
  SyncFolder(QFileInfo(to).absolutePath());
  return 0;
}

void RemoveFile(const QString& path) { ::unlink(QFile::encodeName(path).constData()); }

bool IsOwnedByThisUser(const QString& path) {
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && status.st_uid == ::geteuid();
}

bool IsOwnRegularFile(const QString& path) {
  struct stat status {};
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return false;
  return S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

qint64 CurrentProcessId() { return ::getpid(); }

bool ProcessIsRunning(qint64 processId) {
  if (processId <= 0) return false;
  // EPERM: it runs under another user's name; only ESRCH says that no such process runs.
  return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno != ESRCH;
}

}  // namespace file_calls

// Tying gbak to tesaro-admin and moving a finished register, on Linux and other POSIX systems.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>

#include "admin_system_calls.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif

bool StartTiedToThisProcess(QProcess& process, const QString& program, const QStringList& args) {
#ifdef __linux__
  const pid_t parent = getpid();
  // Runs in the child before the program: the child gets SIGKILL when its parent ends. Had the
  // parent ended before the call took effect, the child was already handed to another parent
  // and ends at once instead of running unwatched.
  process.setChildProcessModifier([parent] {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
  });
#endif
  process.start(program, args);
  return process.waitForStarted(30000);
}

int MoveWithoutReplacing(const QString& from, const QString& to) {
  const QByteArray source = QFile::encodeName(from);
  const QByteArray target = QFile::encodeName(to);
  int error = 0;
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0) error = errno;
  const bool tryLink = error == EINVAL || error == ENOSYS;  // a file system or kernel without the flag
#else
  const bool tryLink = true;
#endif
  if (tryLink) {
    // A hard link is never made over an existing name; the old name goes once the new one is there.
    error = link(source.constData(), target.constData()) == 0 ? 0 : errno;
    if (error == 0) unlink(source.constData());
  }
  if (error != 0) return error;
  const int folder = open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return 0;
}

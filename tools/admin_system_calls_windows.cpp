// Tying gbak to tesaro-admin and moving a finished register, on Windows: a child is put in a job
// object that ends its processes when the last handle to it closes, which the system does when
// this process ends.
#include <windows.h>

#include <QDir>
#include <QProcess>
#include <cerrno>

#include "admin_system_calls.h"

namespace {
// The job that holds every child of this process; its handle is never closed, so it closes
// with the process, and the system ends the children then.
HANDLE ChildrenJob() {
  static const HANDLE job = [] {
    HANDLE made = CreateJobObjectW(nullptr, nullptr);
    if (!made) return made;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return made;
  }();
  return job;
}
}  // namespace

bool StartTiedToThisProcess(QProcess& process, const QString& program, const QStringList& args) {
  process.start(program, args);
  if (!process.waitForStarted(30000)) return false;
  const HANDLE job = ChildrenJob();
  const HANDLE child = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(process.processId()));
  if (job && child) AssignProcessToJobObject(job, child);
  if (child) CloseHandle(child);
  return true;
}

int MoveWithoutReplacing(const QString& from, const QString& to) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails when `to` exists.
  if (MoveFileExW(QDir::toNativeSeparators(from).toStdWString().c_str(), QDir::toNativeSeparators(to).toStdWString().c_str(),
                  MOVEFILE_WRITE_THROUGH))
    return 0;
  switch (GetLastError()) {
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return EEXIST;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

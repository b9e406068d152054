// The processes and owners of tesaro-admin's temporaries on Windows: a child is put in a job
// object that ends its processes when the last handle to it closes, which the system does when
// this process ends.
#include <windows.h>
// After windows.h, which they need:
#include <aclapi.h>

#include <QDir>
#include <QProcess>
#include <cerrno>
#include <memory>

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

struct LocalFreer {
  void operator()(void* memory) const { LocalFree(memory); }
};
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

bool OwnedByThisUser(const QString& path) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::unique_ptr<char[]> buffer(new char[size ? size : 1]);
  const bool known = GetTokenInformation(token, TokenUser, buffer.get(), size, &size);
  CloseHandle(token);
  if (!known) return false;
  const PSID user = reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid;
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
  if (GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                            nullptr, &descriptor) != ERROR_SUCCESS)
    return false;
  const std::unique_ptr<void, LocalFreer> kept(descriptor);
  return owner && EqualSid(owner, user);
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

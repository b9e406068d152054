// The output file's system calls on Windows: files are opened by their wide names, a new file
// is born with an access list that lets in its owner alone, and the finished file replaces the
// target with one MoveFileEx that is written through to the disk.
#include "core/file_calls.h"

#include <windows.h>
// After windows.h, which they need:
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <sddl.h>
#include <sys/stat.h>

#include <QRandomGenerator>
#include <cerrno>
#include <memory>

namespace file_calls {
namespace {
constexpr int kCreateAttempts = 100;

std::wstring Wide(const QString& path) { return QString(path).replace(u'/', u'\\').toStdWString(); }

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
      return EINVAL;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    default:
      return EIO;
  }
}

struct LocalFreer {
  void operator()(void* memory) const { LocalFree(memory); }
};
using LocalMemory = std::unique_ptr<void, LocalFreer>;

// The process's user as a security identifier in text ("S-1-5-21-…"); empty when unknown.
std::wstring CurrentUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::unique_ptr<char[]> buffer(new char[size ? size : 1]);
  const bool known = GetTokenInformation(token, TokenUser, buffer.get(), size, &size);
  CloseHandle(token);
  if (!known) return {};
  wchar_t* sid = nullptr;
  if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid, &sid)) return {};
  const std::wstring text(sid);
  LocalFree(sid);
  return text;
}

// A security descriptor that lets in the process's user alone (a protected access list), or
// lets everyone read besides (unprotected: the folder's inherited entries are added).
LocalMemory RightsDescriptor(Rights rights) {
  const std::wstring sid = CurrentUserSid();
  if (sid.empty()) return {};
  const std::wstring text = rights == Rights::ReadableByAll ? L"D:(A;;FA;;;" + sid + L")(A;;FR;;;WD)"
                                                            : L"D:P(A;;FA;;;" + sid + L")";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
    return {};
  return LocalMemory(descriptor);
}

// Gives an open file the access list of `rights`; 0 or errno.
int SetRights(HANDLE file, Rights rights) {
  PACL acl = nullptr;
  BOOL present = FALSE, defaulted = FALSE;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  const LocalMemory descriptor = RightsDescriptor(rights);
  if (!descriptor || !GetSecurityDescriptorDacl(descriptor.get(), &present, &acl, &defaulted)) return EACCES;
  GetSecurityDescriptorControl(descriptor.get(), &control, &revision);
  const SECURITY_INFORMATION what = DACL_SECURITY_INFORMATION | ((control & SE_DACL_PROTECTED)
                                                                     ? PROTECTED_DACL_SECURITY_INFORMATION
                                                                     : UNPROTECTED_DACL_SECURITY_INFORMATION);
  const DWORD result = SetSecurityInfo(file, SE_FILE_OBJECT, what, nullptr, nullptr, acl, nullptr);
  return result == ERROR_SUCCESS ? 0 : ErrnoOf(result);
}
}  // namespace

PathStatus StatusOf(const QString& path, bool followLinks) {
  // A symbolic link or junction is named as itself; _wstat64 would follow it.
  const DWORD attributes = followLinks ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Wide(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return {0, FileKind::Link};
  struct _stat64 status {};
  if (_wstat64(Wide(path).c_str(), &status) != 0) return {errno, FileKind::Other};
  const auto type = status.st_mode & _S_IFMT;
  if (type == _S_IFREG) return {0, FileKind::Regular};
  if (type == _S_IFDIR) return {0, FileKind::Folder};
  if (type == _S_IFCHR) return {0, FileKind::Device};
  if (type == _S_IFIFO) return {0, FileKind::Fifo};
  return {0, FileKind::Other};
}

int CreatePrivateFile(const QString& prefix, QString* name, int* error) {
  LocalMemory descriptor = RightsDescriptor(Rights::OwnerOnly);
  SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor.get(), FALSE};
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    QString candidate = prefix;
    for (int i = 0; i < 6; ++i) candidate += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    // Others may open it while it is written (a writer that works by name replaces it).
    const HANDLE file = CreateFileW(Wide(candidate).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    descriptor ? &attributes : nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD failure = GetLastError();
      if (failure == ERROR_FILE_EXISTS || failure == ERROR_ALREADY_EXISTS) continue;
      *error = ErrnoOf(failure);
      return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY | _O_WRONLY);
    if (fd < 0) {
      CloseHandle(file);
      DeleteFileW(Wide(candidate).c_str());
      *error = EMFILE;
      return -1;
    }
    *name = candidate;
    return fd;
  }
  *error = EEXIST;
  return -1;
}

int WriteAll(int descriptor, const char* data, qint64 size) {
  constexpr qint64 kMostAtOnce = 1 << 30;
  while (size > 0) {
    const int written = _write(descriptor, data, static_cast<unsigned>(qMin(size, kMostAtOnce)));
    if (written < 0) return errno;
    if (written == 0) return EIO;
    data += written;
    size -= written;
  }
  return 0;
}

int CloseFile(int descriptor) { return _close(descriptor) != 0 ? errno : 0; }

int SealFile(const QString& temporary, qint64 room, Rights rights, bool mustSetRights) {
  // Opened again by name: a writer that works by name may have put a new file there. A link
  // is opened as itself, not followed.
  const HANDLE file = CreateFileW(Wide(temporary).c_str(), GENERIC_READ | GENERIC_WRITE | READ_CONTROL | WRITE_DAC,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ErrnoOf(GetLastError());
  int error = 0;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) error = ErrnoOf(GetLastError());
  else if (GetFileType(file) != FILE_TYPE_DISK ||
           (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
    error = EINVAL;
  else if (room >= 0 && ((qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow) > room) error = ENOSPC;
  else if (!FlushFileBuffers(file)) error = ErrnoOf(GetLastError());
  if (error == 0) {
    const int rightsError = SetRights(file, rights);
    if (rightsError != 0 && mustSetRights) error = rightsError;
  }
  CloseHandle(file);
  return error;
}

int RenameOver(const QString& from, const QString& to) {
  if (!MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return ErrnoOf(GetLastError());
  return 0;
}

void RemoveFile(const QString& path) { DeleteFileW(Wide(path).c_str()); }

bool IsOwnedByThisUser(const QString& path) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR kept = nullptr;
  if (GetNamedSecurityInfoW(Wide(path).c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                            nullptr, &kept) != ERROR_SUCCESS)
    return false;
  const LocalMemory descriptor(kept);
  wchar_t* text = nullptr;
  if (!owner || !ConvertSidToStringSidW(owner, &text)) return false;
  const bool own = CurrentUserSid() == std::wstring(text);
  LocalFree(text);
  return own;
}

bool IsOwnRegularFile(const QString& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)))
    return false;
  return IsOwnedByThisUser(path);
}

qint64 CurrentProcessId() { return GetCurrentProcessId(); }

bool ProcessIsRunning(qint64 processId) {
  if (processId <= 0) return false;
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId));
  // Access denied: it runs under another user's name; only a process that is gone is not found.
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;  // unknown: kept
  CloseHandle(process);
  return running;
}

}  // namespace file_calls

// Owners and rights of the lock folder on Windows: the folder's owner must be this user, and
// no entry of its access list may let anyone else but the system and the administrators write.
#include <windows.h>
// After windows.h, which they need:
#include <aclapi.h>
#include <sddl.h>

#include <QDir>
#include <memory>

#include "data/firebird/lock_folder.h"

namespace {
// Windows calls take the path with backslashes, as a wide string.
std::wstring Wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// Deleter for the memory the security calls hand back, which is released with LocalFree.
struct LocalFreer {
  void operator()(void* memory) const { LocalFree(memory); }
};

// The process user's security identifier, kept in `buffer`.
PSID CurrentUser(std::unique_ptr<char[]>& buffer) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  // At least one byte is allocated even when the size query failed; the second query then fails
  // too and null is returned.
  buffer.reset(new char[size ? size : 1]);
  const bool known = GetTokenInformation(token, TokenUser, buffer.get(), size, &size);
  CloseHandle(token);
  return known ? reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid : nullptr;
}

// Entries for these may write without making the folder shared: this user, the local system, the
// administrators and the creator-owner placeholder.
bool IsTrusted(PSID sid, PSID user) {
  return EqualSid(sid, user) || IsWellKnownSid(sid, WinLocalSystemSid) ||
         IsWellKnownSid(sid, WinBuiltinAdministratorsSid) || IsWellKnownSid(sid, WinCreatorOwnerSid);
}

// Rights that let an entry add or change the folder's contents or rewrite its rights or owner;
// generic rights are included because an entry may carry them unmapped.
constexpr ACCESS_MASK kWriting = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_WRITE_DATA | FILE_APPEND_DATA |
                                 FILE_DELETE_CHILD | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
}  // namespace

bool IsPrivateFolder(const QString& folder) {
  const DWORD attributes = GetFileAttributesW(Wide(folder).c_str());
  // A reparse point (a link or junction) is refused, like a symbolic link on POSIX.
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return false;
  std::unique_ptr<char[]> userBuffer;
  const PSID user = CurrentUser(userBuffer);
  PSID owner = nullptr;
  PACL acl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!user || GetNamedSecurityInfoW(Wide(folder).c_str(), SE_FILE_OBJECT,
                                     OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr, &acl,
                                     nullptr, &descriptor) != ERROR_SUCCESS)
    return false;
  // `owner` and `acl` point into the descriptor, so they are read only while `kept` holds it.
  const std::unique_ptr<void, LocalFreer> kept(descriptor);
  if (!owner || !EqualSid(owner, user)) return false;
  if (!acl) return false;  // no access list at all lets everyone in
  for (DWORD i = 0; i < acl->AceCount; ++i) {
    void* entry = nullptr;
    if (!GetAce(acl, i, &entry)) return false;
    const auto* header = static_cast<ACE_HEADER*>(entry);
    // Only entries that grant access are weighed; other entry types are passed over.
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
    // The entry's identifier starts at SidStart, inside the entry itself.
    if ((allowed->Mask & kWriting) && !IsTrusted(const_cast<DWORD*>(&allowed->SidStart), user)) return false;
  }
  return true;
}

void MakeFolderPrivate(const QString& folder) {
  std::unique_ptr<char[]> userBuffer;
  const PSID user = CurrentUser(userBuffer);
  wchar_t* sid = nullptr;
  if (!user || !ConvertSidToStringSidW(user, &sid)) return;
  // In the security descriptor language: a protected access list whose one entry gives this user
  // full access, inherited by files and subfolders.
  const std::wstring text = L"D:P(A;OICI;FA;;;" + std::wstring(sid) + L")";
  LocalFree(sid);
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
    return;
  const std::unique_ptr<void, LocalFreer> kept(descriptor);
  BOOL present = FALSE, defaulted = FALSE;
  PACL acl = nullptr;
  // The access list is taken out of the parsed descriptor. The protected flag stops entries
  // inherited from the parent folder from being added back.
  if (GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted))
    SetNamedSecurityInfoW(const_cast<wchar_t*>(Wide(folder).c_str()), SE_FILE_OBJECT,
                          DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr, acl,
                          nullptr);
}

bool RunsAsSuperuser() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  const bool known = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
  CloseHandle(token);
  // False when the token cannot be read; an administrator who is not elevated counts as no
  // superuser.
  return known && elevation.TokenIsElevated;
}

// Falls back to "user" when the variable is unset.
QString UserTag() { return qEnvironmentVariable("USERNAME", QStringLiteral("user")); }

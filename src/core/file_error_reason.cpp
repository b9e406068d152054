/*
 * Turns an errno number into a short Bulgarian reason, which the output-file code puts after the
 * file's name in its messages. The Windows calls map their own error codes to errno numbers first,
 * so both systems give the same words.
 */
#include "core/file_error_reason.h"

#include <cerrno>

QString FileErrorReason(int errorNumber) {
  switch (errorNumber) {
    // 0 means no failure number was kept, so no cause can be named.
    case 0:
      return QStringLiteral("причината не е известна");
    case ENOSPC:
      return QStringLiteral("няма свободно място на диска");
#ifdef EDQUOT  // Windows reports a full quota as a full disk
    case EDQUOT:
      return QStringLiteral("дисковата квота на потребителя е изчерпана");
#endif
    case EFBIG:
      return QStringLiteral("файлът надхвърля най-големия размер, който системата позволява");
    case EACCES:
    case EPERM:
      return QStringLiteral("няма права за запис в тази папка или в този файл");
    case EROFS:
      return QStringLiteral("файловата система е само за четене");
    case ENOENT:
      return QStringLiteral("папката не съществува");
    case ENOTDIR:
      return QStringLiteral("част от пътя не е папка");
    case EISDIR:
      return QStringLiteral("това е папка, а не файл");
    case ENAMETOOLONG:
      return QStringLiteral("името на файла е твърде дълго");
#ifdef ELOOP
    case ELOOP:
      return QStringLiteral("пътят съдържа твърде много символни връзки");
#endif
    case EIO:
      return QStringLiteral("входно-изходна грешка на диска");
    // The Windows calls report sharing and lock violations as EBUSY, so these share the POSIX busy
    // wording.
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
      return QStringLiteral("файлът се използва от друга програма");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("отворени са твърде много файлове");
    case EXDEV:
      return QStringLiteral("временният файл и целта са на различни дискове");
    case EINVAL:
      return QStringLiteral("името на файла не е допустимо");
    case ENOMEM:
      return QStringLiteral("няма достатъчно памет");
    case EINTR:
      return QStringLiteral("записът беше прекъснат");
    // Any number not listed here is shown as it stands, so no failure is left without a reason.
    default:
      return QStringLiteral("системна грешка № %1").arg(errorNumber);
  }
}

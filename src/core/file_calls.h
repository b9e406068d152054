// The few file-system calls that writing an output file whole needs (output_file.cpp), one
// implementation per system: file_calls_posix.cpp and file_calls_windows.cpp. Failures are
// errno numbers, so that FileErrorReason words them the same on both.
#pragma once

#include <QString>
#include <QtGlobal>

namespace file_calls {

enum class FileKind { Regular, Folder, Device, Fifo, Socket, Other };

// What a path names; `error` is 0 when it exists, ENOENT or ENOTDIR when it does not.
struct PathStatus {
  int error = 0;
  FileKind kind = FileKind::Other;
};
PathStatus StatusOf(const QString& path);

// A new, empty file named `prefix` plus a unique ending, readable and writable by its owner
// alone; its descriptor, or -1 with *error set.
int CreatePrivateFile(const QString& prefix, QString* name, int* error);
// Writes all of `data`; 0 or the errno of the failure.
int WriteAll(int descriptor, const char* data, qint64 size);
int CloseFile(int descriptor);  // 0 or errno

// How a finished temporary file gets its permissions: the owner's only, or those of the file it
// replaces (the owner's only when there is none).
enum class Rights { OwnerOnly, LikeTarget };
// Checks that `temporary` is still a regular file within `room` bytes (-1: no limit), puts its
// data on the disk and gives it its rights. When `mustBePrivate`, rights that cannot be set
// fail it. 0 or errno.
int SealFile(const QString& temporary, const QString& target, qint64 room, Rights rights, bool mustBePrivate);
// Renames `from` over `to` so that the new name survives a power cut. 0 or errno.
int RenameOver(const QString& from, const QString& to);
void RemoveFile(const QString& path);

}  // namespace file_calls

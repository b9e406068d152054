// The few file-system calls that writing an output file whole needs (output_file.cpp), one
// implementation per system: file_calls_posix.cpp and file_calls_windows.cpp. Failures are
// errno numbers, so that FileErrorReason words them the same on both.
#pragma once

#include <QString>
#include <QtGlobal>

namespace file_calls {

enum class FileKind { Regular, Folder, Device, Fifo, Socket, Link, Other };

// What a path names; `error` is 0 when it exists, ENOENT or ENOTDIR when it does not. A
// symbolic link (on Windows any reparse point) is named as itself unless `followLinks`.
struct PathStatus {
  int error = 0;
  FileKind kind = FileKind::Other;
};
PathStatus StatusOf(const QString& path, bool followLinks = false);

// A new, empty file named `prefix` plus a unique ending, readable and writable by its owner
// alone; its descriptor, or -1 with *error set.
int CreatePrivateFile(const QString& prefix, QString* name, int* error);
// Writes all of `data`; 0 or the errno of the failure.
int WriteAll(int descriptor, const char* data, qint64 size);
int CloseFile(int descriptor);  // 0 or errno

// The rights a finished temporary file gets, whatever a file it replaces allowed: its owner's
// only, or its owner's to change and everyone's to read.
enum class Rights { OwnerOnly, ReadableByAll };
// Checks that `temporary` is still a regular file within `room` bytes (-1: no limit), puts its
// data on the disk and gives it its rights. When `mustSetRights`, rights that cannot be set
// fail it; otherwise a file system that keeps no rights (a FAT memory stick) keeps what it
// can. 0 or errno.
int SealFile(const QString& temporary, qint64 room, Rights rights, bool mustSetRights);
// Renames `from` over `to` so that the new name survives a power cut. 0 or errno.
int RenameOver(const QString& from, const QString& to);
void RemoveFile(const QString& path);

// Whether the entry at `path` (a link as itself, never what it names) belongs to the user this
// process runs as.
bool IsOwnedByThisUser(const QString& path);
// Whether `path` is a regular file (not a link) that the current user owns: the only kind of
// file the clean-up of stale temporary files may remove.
bool IsOwnRegularFile(const QString& path);
// This process's id, and whether a process of that id runs on this computer now.
qint64 CurrentProcessId();
bool ProcessIsRunning(qint64 processId);

}  // namespace file_calls

// Writing an output file whole or not at all. Every document, export, backup and settings file
// the program writes goes first to a temporary file beside its target (in the same folder, so
// the final rename never crosses disks) and replaces the target only when every write
// succeeded and the data reached the disk. On any failure the temporary file is removed and an
// older file of that name stays as it was. A target that is a folder, a device, a FIFO or a
// socket is refused: it is never replaced by a regular file. So is a symbolic link: the program
// never writes through one, since a link planted in a shared folder would send personal data
// into a file of the planter's choosing.
//
// What the program writes holds personal data: the result is readable and writable by its owner
// only after every write, whatever a file it replaces allowed. Only a published document (the
// public annual list) is written readable by all.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "core/app_error.h"

class QIODevice;

// An output file that could not be written: "Файлът „…“ не може да бъде записан: <причина>."
class FileWriteError : public AppError {
 public:
  FileWriteError(const QString& path, const QString& reason);
  const QString& Path() const { return path_; }
  const QString& Reason() const { return reason_; }

 private:
  QString path_;
  QString reason_;
};

// Why `target` cannot be written as a regular file (it is a folder, a device, a FIFO, a socket
// or a symbolic link; its folder is missing or is not a folder); empty when it can.
QString OutputTargetProblem(const QString& target);

enum class OutputPermissions {
  // Personal data: the owner's only. A file system that keeps no permissions (a FAT memory
  // stick) is written as it allows.
  PersonalData,
  // The owner's only, and refused where that cannot be made: the login file and its like.
  OwnerOnly,
  // A published document without personal data (the public annual list): everyone may read
  // it, so that a web server can publish it.
  ReadableByAll,
};

class OutputFile {
 public:
  // Checks the target, removes the temporary files that killed runs left in its folder
  // (core/output_temporary_name.h) and creates the temporary file, empty. FileWriteError when
  // the target is refused or the temporary file cannot be made.
  explicit OutputFile(const QString& target, OutputPermissions permissions = OutputPermissions::PersonalData);
  ~OutputFile();  // removes the temporary file unless it was committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The file as the caller named it, for messages.
  const QString& Path() const { return requested_; }
  // The file to be replaced, as an absolute path.
  const QString& Target() const { return target_; }
  // The temporary file's name.
  const QString& TemporaryPath() const { return temporary_; }
  // Hands the temporary file to a writer that opens it by its name and may replace it (a
  // settings writer, an archive writer, gbak): what Device() holds is written out and the file
  // closed first, since Windows refuses to replace a file that is held open. Device() is not
  // used after. FileWriteError when a write failed.
  const QString& HandToNamedWriter();
  // A device open for writing into the temporary file. A failed write is remembered; further
  // writes fail at once and Commit reports the system's reason.
  QIODevice& Device();
  // Writes through Device(); FileWriteError when the write failed.
  void Write(const QByteArray& bytes);
  // Hands what Device() holds to the file, for a writer that reads the temporary file by its
  // name afterwards. FileWriteError when the write failed.
  void Flush();

  // Checks that every write through Device() succeeded, flushes the temporary file to the disk,
  // gives it its permissions and renames it over the target. FileWriteError on failure; the
  // target is then as it was.
  void Commit();
  // Commit in its two steps, for several files that replace their targets together
  // (core/output_file_group.h): Seal does all but the rename, Replace renames.
  void Seal();
  void Replace();

 private:
  [[noreturn]] void Fail(int errorNumber) const;

  class Sink;
  QString requested_;  // as the caller named it, for messages
  QString target_;
  QString temporary_;
  OutputPermissions permissions_;
  int descriptor_ = -1;
  std::unique_ptr<Sink> sink_;
  bool sealed_ = false;
  bool committed_ = false;
};

// A test hook in the seams' style: the room left on the disk for an output file, in bytes. A
// write through Device() past it fails, and Commit refuses a file that a writer wrote by name
// past it, both as on a full disk (ENOSPC); for the tests that cannot limit a file's size any
// other way (the embedded database does not run under a file-size limit). An empty function,
// the default and all there is outside tests, leaves the disk's own room.
using DiskRoomHook = std::function<qint64(const QString& target)>;
void SetDiskRoomHook(DiskRoomHook hook);

// Writes `bytes` as the whole of `target`. FileWriteError on failure.
void WriteWholeFile(const QString& target, const QByteArray& bytes,
                    OutputPermissions permissions = OutputPermissions::PersonalData);

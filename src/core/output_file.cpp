// The temporary file beside the target, written through a file descriptor so that the
// system's reason for a failed write is known, and renamed over the target when complete.
// The system calls themselves are in file_calls_posix.cpp and file_calls_windows.cpp.
#include "core/output_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <cerrno>
#include <cstdlib>

#include "core/file_calls.h"
#include "core/file_error_reason.h"
#include "core/output_temporary_name.h"

namespace {
using file_calls::FileKind;

QString NotARegularFile(FileKind kind, const QString& path) {
  switch (kind) {
    case FileKind::Regular:
      return {};
    case FileKind::Folder:
      return QStringLiteral("това е папка, а не файл");
    case FileKind::Device:
      return QStringLiteral("това е устройство, а не обикновен файл");
    case FileKind::Fifo:
      return QStringLiteral("това е именуван канал (FIFO), а не обикновен файл");
    case FileKind::Socket:
      return QStringLiteral("това е сокет, а не обикновен файл");
    case FileKind::Link:
      return QStringLiteral("това е символна връзка към „%1“, а през връзка не се записва; изберете друго име "
                            "или премахнете връзката")
          .arg(QDir::toNativeSeparators(QFileInfo(path).symLinkTarget()));
    case FileKind::Other:
      break;
  }
  return QStringLiteral("това не е обикновен файл");
}

DiskRoomHook& InstalledDiskRoom() {
  static DiskRoomHook hook;
  return hook;
}

// The room the test hook leaves for `target`, or -1 for the disk's own.
qint64 DiskRoom(const QString& target) { return InstalledDiskRoom() ? InstalledDiskRoom()(target) : -1; }

}  // namespace

FileWriteError::FileWriteError(const QString& path, const QString& reason)
    : AppError(QStringLiteral("Файлът „%1“ не може да бъде записан: %2.").arg(QDir::toNativeSeparators(path), reason)),
      path_(path),
      reason_(reason) {}

QString OutputTargetProblem(const QString& target) {
  if (target.isEmpty() || QFileInfo(target).fileName().isEmpty()) return QStringLiteral("не е посочено име на файл");
  // The target itself is never followed when it is a link; the folders above it may be links.
  const QString absolute = QFileInfo(target).absoluteFilePath();
  const file_calls::PathStatus status = file_calls::StatusOf(absolute);
  if (status.error == 0) return NotARegularFile(status.kind, absolute);
  if (status.error != ENOENT && status.error != ENOTDIR) return FileErrorReason(status.error);
  const QString folder = QFileInfo(absolute).absolutePath();
  const file_calls::PathStatus folderStatus = file_calls::StatusOf(folder, true);
  if (folderStatus.error != 0) {
    if (folderStatus.error == ENOENT)
      return QStringLiteral("папката „%1“ не съществува").arg(QDir::toNativeSeparators(folder));
    return FileErrorReason(folderStatus.error);
  }
  if (folderStatus.kind != FileKind::Folder)
    return QStringLiteral("„%1“ не е папка").arg(QDir::toNativeSeparators(folder));
  return {};
}

void SetDiskRoomHook(DiskRoomHook hook) { InstalledDiskRoom() = std::move(hook); }

// Writes into the temporary file's descriptor through a buffer of its own; the first failure
// is kept, and every write after it fails.
class OutputFile::Sink : public QIODevice {
 public:
  Sink(int descriptor, qint64 room) : descriptor_(descriptor), room_(room) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }
  bool isSequential() const override { return true; }
  int Error() const { return error_; }

  bool Flush() {
    if (error_ == 0 && !buffer_.isEmpty()) {
      qint64 size = buffer_.size();
      if (room_ >= 0 && written_ + size > room_) size = room_ - written_;  // the test hook's full disk
      error_ = file_calls::WriteAll(descriptor_, buffer_.constData(), size);
      if (error_ == 0 && size < buffer_.size()) error_ = ENOSPC;
      written_ += size;
      buffer_.resize(0);  // keeps its room: a freed chunk is unmapped and mapped again
      if (error_ != 0) setErrorString(FileErrorReason(error_));
    }
    return error_ == 0;
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (error_ != 0) return -1;
    buffer_.append(data, size);
    if (buffer_.size() >= kChunk && !Flush()) return -1;
    return size;
  }

 private:
  static constexpr qsizetype kChunk = 1 << 18;
  int descriptor_;
  qint64 room_;
  qint64 written_ = 0;
  int error_ = 0;
  QByteArray buffer_;
};

OutputFile::OutputFile(const QString& target, OutputPermissions permissions)
    : requested_(target), target_(QFileInfo(target).absoluteFilePath()), permissions_(permissions) {
  if (const QString problem = OutputTargetProblem(target); !problem.isEmpty()) throw FileWriteError(requested_, problem);
  RemoveStaleOutputTemporaries(QFileInfo(target_).absolutePath());
  int error = 0;
  // Made new, and the owner's only, whatever is at the target: a link at the target is never
  // opened, and the rename at the end replaces the name itself, never a file a link names.
  descriptor_ = file_calls::CreatePrivateFile(OutputTemporaryPrefix(target_), &temporary_, &error);
  if (descriptor_ < 0) Fail(error);
}

OutputFile::~OutputFile() {
  sink_.reset();
  if (descriptor_ >= 0) file_calls::CloseFile(descriptor_);
  if (!committed_ && !temporary_.isEmpty()) file_calls::RemoveFile(temporary_);
}

QIODevice& OutputFile::Device() {
  if (!sink_) sink_ = std::make_unique<Sink>(descriptor_, DiskRoom(target_));
  return *sink_;
}

void OutputFile::Write(const QByteArray& bytes) {
  if (Device().write(bytes) != bytes.size()) Fail(sink_->Error());
}

void OutputFile::Flush() {
  if (sink_ && !sink_->Flush()) Fail(sink_->Error());
}

const QString& OutputFile::HandToNamedWriter() {
  if (sink_) {
    if (!sink_->Flush()) Fail(sink_->Error());
    sink_->close();
  }
  if (descriptor_ >= 0) {
    const int closed = file_calls::CloseFile(descriptor_);
    descriptor_ = -1;
    if (closed != 0) Fail(closed);
  }
  return temporary_;
}

void OutputFile::Fail(int errorNumber) const { throw FileWriteError(requested_, FileErrorReason(errorNumber)); }

void OutputFile::Commit() {
  Seal();
  Replace();
}

void OutputFile::Seal() {
  if (sealed_) return;
  HandToNamedWriter();  // written out and closed: sealed and renamed by name
  const auto rights = permissions_ == OutputPermissions::ReadableByAll ? file_calls::Rights::ReadableByAll
                                                                        : file_calls::Rights::OwnerOnly;
  if (const int error = file_calls::SealFile(temporary_, DiskRoom(target_), rights,
                                             permissions_ == OutputPermissions::OwnerOnly))
    Fail(error);
  sealed_ = true;
}

void OutputFile::Replace() {
  Seal();
  // A link planted at the target since the check is replaced as a name, never followed.
  if (const int error = file_calls::RenameOver(temporary_, target_)) Fail(error);
  committed_ = true;
}

void WriteWholeFile(const QString& target, const QByteArray& bytes, OutputPermissions permissions) {
  OutputFile file(target, permissions);
  file.Write(bytes);
  file.Commit();
}

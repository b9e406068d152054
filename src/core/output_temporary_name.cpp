// A temporary file is named ".<target's name>.tesaro-<process id>@<computer>.<6 letters>".
//
// Why this rule is sound for removing leftovers: a run that is alive still has its process, so
// a file whose process id runs now is never removed, whatever it is (another run, or an
// unrelated process that happens to have that id: then the leftover waits for a later run).
// The computer's name keeps a folder shared by several workstations safe: a process id means
// nothing on another computer, so only this computer's leftovers are judged. Only regular files
// of the current user are removed, never a link, a folder or another user's file, and only
// names of exactly this shape. No age rule is needed, and none could tell a backup that has
// written for an hour from one that was killed an hour ago.
#include "core/output_temporary_name.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/file_calls.h"
#include "core/run_mark.h"

namespace {
constexpr int kTargetNameChars = 64;  // of the target's name, so the temporary name stays short

const QRegularExpression& TemporaryName() {
  static const QRegularExpression pattern(QStringLiteral(R"(^\..+\.tesaro-%1\.[A-Za-z0-9]{6}$)").arg(RunMarkExpression()));
  return pattern;
}
}  // namespace

QString OutputTemporaryPrefix(const QString& target) {
  const QFileInfo info(target);
  return info.absolutePath() + QStringLiteral("/.") + info.fileName().left(kTargetNameChars) +
         QStringLiteral(".tesaro-%1.").arg(ThisRunMark());
}

int RemoveStaleOutputTemporaries(const QString& folder) {
  const QDir dir(folder);
  const QStringList candidates = dir.entryList({QStringLiteral(".*.tesaro-*")}, QDir::Files | QDir::Hidden | QDir::System);
  int removed = 0;
  for (const QString& name : candidates) {
    const QRegularExpressionMatch match = TemporaryName().match(name);
    if (!match.hasMatch() || !MarkedRunIsOver(match.captured(1), match.captured(2))) continue;
    const QString path = dir.filePath(name);
    if (!file_calls::IsOwnRegularFile(path)) continue;
    file_calls::RemoveFile(path);
    ++removed;
  }
  return removed;
}

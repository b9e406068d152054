#include "core/run_mark.h"

#include <QSysInfo>

#include "core/file_calls.h"

namespace {
constexpr int kComputerNameChars = 32;

// The computer's name in letters, digits and "-" only, so that it cannot end a name early.
QString ComputerTag() {
  QString name = QSysInfo::machineHostName().left(kComputerNameChars);
  for (QChar& c : name)
    if (!(c.isLetterOrNumber() && c.unicode() < 128)) c = u'-';
  return name;
}
}  // namespace

QString RunMark(qint64 processId) { return QStringLiteral("%1@%2").arg(processId).arg(ComputerTag()); }

QString ThisRunMark() { return RunMark(file_calls::CurrentProcessId()); }

QString RunMarkExpression() { return QStringLiteral("([0-9]{1,10})@([A-Za-z0-9-]*)"); }

bool MarkedRunIsOver(const QString& processId, const QString& computer) {
  if (computer != ComputerTag()) return false;
  const qint64 id = processId.toLongLong();
  return id != file_calls::CurrentProcessId() && !file_calls::ProcessIsRunning(id);
}

// Running the built tesaro-admin binary from a test and collecting what it printed.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include "data/firebird/server_needed.h"

struct AdminRun {
  int exitCode = -1;
  QString out;
  QString err;
};

inline AdminRun RunAdmin(const QStringList& args, const QByteArray& input = QByteArray()) {
  QProcess process;
  process.start(QStringLiteral(TESARO_ADMIN_BINARY), args);
  AdminRun run;
  if (!process.waitForStarted(30000)) {
    run.err = QStringLiteral("tesaro-admin did not start: ") + process.errorString();
    return run;
  }
  if (!input.isEmpty()) process.write(input);
  process.closeWriteChannel();  // stdin is a pipe, never a terminal
  process.waitForFinished(300000);
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// Why a case cannot run on this system, for QSKIP; empty when it can. The Windows package has
// neither the embedded engine (a register on the computer itself) nor gbak.
inline const char* WithoutEmbeddedEngine() {
  return kEmbeddedEngineAvailable ? nullptr
                                  : "a register on this computer needs the embedded engine, which the Windows "
                                    "package leaves out";
}
inline const char* WithoutGbak() {
#ifdef Q_OS_WIN
  return "gbak is not part of the Windows package";
#else
  return nullptr;
#endif
}

#include "pdf_text.h"

#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#endif

#include "host_path.h"

namespace {
constexpr int kWaitMs = 60000;

#ifdef Q_OS_WIN
// Wine's drive Z: is the host's root, and Wine starts a host program given its path.
const QString kHostPdfToText = QStringLiteral("/usr/bin/pdftotext");

bool UnderWineWithHostPdfToText() { return QFileInfo::exists(QStringLiteral("Z:") + kHostPdfToText); }

QString ShellQuoted(const QString& text) {
  return u'\'' + QString(text).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// The host's pdftotext run from under Wine. Wine gives a host program neither a process handle
// to wait on nor the pipes of its standard output, so a host shell writes the text to a file
// and renames it when pdftotext has finished (or leaves a mark that it failed).
QString HostPdfToText(const QStringList& arguments) {
  QTemporaryDir folder;
  if (!folder.isValid()) return {};
  const QString part = HostPath(folder.filePath(QStringLiteral("text.part")));
  const QString done = folder.filePath(QStringLiteral("text.txt"));
  const QString failed = folder.filePath(QStringLiteral("failed"));
  QString script = ShellQuoted(kHostPdfToText);
  for (const QString& argument : arguments) script += u' ' + ShellQuoted(argument);
  script += u' ' + ShellQuoted(part) + QStringLiteral(" && mv ") + ShellQuoted(part) + u' ' + ShellQuoted(HostPath(done)) +
            QStringLiteral(" || touch ") + ShellQuoted(HostPath(failed));
  std::wstring commandLine = (QStringLiteral("Z:\\bin\\sh -c \"") + script + u'"').toStdWString();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return {};
  if (process.hProcess) CloseHandle(process.hProcess);
  if (process.hThread) CloseHandle(process.hThread);
  QElapsedTimer waited;
  waited.start();
  while (!QFileInfo::exists(done) && !QFileInfo::exists(failed) && waited.elapsed() < kWaitMs) QThread::msleep(20);
  QFile text(done);
  if (!text.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(text.readAll());
}
#endif
}  // namespace

QString PdfToText(const QString& pdf, const QStringList& options) {
#ifdef Q_OS_WIN
  if (UnderWineWithHostPdfToText()) return HostPdfToText(QStringList(options) << HostPath(pdf));
#endif
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), QStringList(options) << pdf << QStringLiteral("-"));
  if (!pdftotext.waitForFinished(kWaitMs)) return {};
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

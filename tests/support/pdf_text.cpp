#include "pdf_text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
constexpr int kWaitMs = 60000;

QString PdfToTextProgram() {
#ifdef Q_OS_WIN
  // Wine's drive Z: is the host's root, and Wine starts a host program given its path.
  static const QString host = QStringLiteral("Z:/usr/bin/pdftotext");
  if (QFileInfo::exists(host)) return host;
#endif
  return QStringLiteral("pdftotext");
}

QString PathForPdfToText(const QString& path) {
#ifdef Q_OS_WIN
  const QString absolute = QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath());
  if (PdfToTextProgram().startsWith(QLatin1String("Z:")) && absolute.startsWith(QLatin1String("Z:/"), Qt::CaseInsensitive))
    return absolute.mid(2);
#endif
  return path;
}
}  // namespace

QString PdfToText(const QString& pdf, const QStringList& options) {
  QProcess pdftotext;
  pdftotext.start(PdfToTextProgram(), QStringList(options) << PathForPdfToText(pdf) << QStringLiteral("-"));
  if (!pdftotext.waitForFinished(kWaitMs)) return {};
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

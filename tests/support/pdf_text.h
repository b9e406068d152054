// The text of a PDF as pdftotext reads it, for tests that check what a written document says.
#pragma once

#include <QString>
#include <QStringList>

// pdftotext's output (UTF-8) for the file with the options before it; empty when pdftotext
// cannot be run or cannot read the file. The Windows tests run under Wine on the host, whose
// pdftotext they start by its host path and hand the file's host path.
QString PdfToText(const QString& pdf, const QStringList& options = {});

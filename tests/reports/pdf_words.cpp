/*
 * Runs PdfToText with -bbox on a PDF and parses the resulting XML into pages, each with its size
 * and its words with their bounding boxes. Two checks work on one parsed page: its words joined
 * without blanks, for comparing text regardless of spacing, and the first pair of words whose
 * boxes overlap.
 */
#include "pdf_words.h"

#include <QXmlStreamReader>

#include "pdf_text.h"

std::vector<PdfPage> PdfPages(const QString& path) {
  QXmlStreamReader xml(PdfToText(path, {QStringLiteral("-bbox")}));
  std::vector<PdfPage> pages;
  while (!xml.atEnd()) {
    // Only start elements matter; a word element met before any page element is skipped.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto a = xml.attributes();
    auto number = [&](const char* name) { return a.value(QLatin1String(name)).toDouble(); };
    if (xml.name() == QLatin1String("page")) {
      pages.push_back({QSizeF(number("width"), number("height")), {}});
    } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
      const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
      // readElementText consumes the word's end tag, so the loop goes on with the next element.
      pages.back().words.push_back({xml.readElementText(), box});
    }
  }
  return pages;
}

QString WordsWithoutBlanks(const PdfPage& page) {
  QString text;
  for (const PdfWord& word : page.words) text += word.text;
  return text;
}

QString FirstOverlap(const PdfPage& page, double tolerance) {
  for (size_t i = 0; i < page.words.size(); ++i)
    for (size_t j = i + 1; j < page.words.size(); ++j) {
      const QRectF both = page.words[i].box.intersected(page.words[j].box);
      // Both sides of the intersection must exceed the tolerance, so boxes that only touch or
      // share a thin strip are not reported. An empty string means no pair overlaps.
      if (both.width() > tolerance && both.height() > tolerance)
        return QStringLiteral("„%1“ and „%2“ overlap").arg(page.words[i].text, page.words[j].text);
    }
  return {};
}

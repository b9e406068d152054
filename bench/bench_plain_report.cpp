/*
 * Implements the two bare loops the header declares. PlainLayout measures every field text of the
 * detail band and counts the pages the rows fill; PlainPdf paints a laid-out report with a
 * QPainter. Each caches one font per point size and boldness, and layout also caches letter
 * advances through LetterWidths.
 */
#include "bench_plain_report.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <map>
#include <vector>

namespace {
QFont FontOf(const QStringList& families, int stretch, double pointSize, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  font.setStretch(stretch);
  return font;
}

// A text's width as the sum of its letters' advances, each letter of the first code points
// (Latin and Cyrillic) measured once.
class LetterWidths {
 public:
  // 0x500 entries cover code points below U+0500; -1 marks a letter not yet measured. 'A' (0x41)
  // is measured on first sight and reused after that, while higher code points are measured every
  // time.
  explicit LetterWidths(const QFont& font) : metrics_(font), advances_(0x500, -1) {}
  double Width(const QString& text) {
    double width = 0;
    for (const QChar letter : text) {
      const char16_t code = letter.unicode();
      if (code >= advances_.size()) {
        width += metrics_.horizontalAdvance(letter);
      } else {
        if (advances_[code] < 0) advances_[code] = metrics_.horizontalAdvance(letter);
        width += advances_[code];
      }
    }
    return width;
  }

 private:
  QFontMetricsF metrics_;
  std::vector<double> advances_;
};

}  // namespace

int PlainLayout(const report::Report& report, const report::RowSource& rows) {
  const report::Band* detail = report.FindBand(report::BandKind::Detail);
  if (!detail) return 0;
  // Keyed by size and boldness; try_emplace keeps the first entry when several items share a
  // style.
  std::map<std::pair<double, bool>, LetterWidths> metrics;
  for (const report::Item& item : detail->items) {
    // A size of zero or less falls back to the report's size.
    const double size = item.pointSize > 0 ? item.pointSize : report.pointSize;
    metrics.try_emplace({size, item.bold}, FontOf(report.fontFamilies, report.fontStretch, size, item.bold));
  }
  const double usable = report.PageSizeMm().height() - report.margins.top() - report.margins.bottom();
  int pages = 1;
  double y = 0, widths = 0;
  for (int row = 0; row < rows.RowCount(); ++row) {
    // A row that would cross the usable height opens a new page; the first row always goes on page
    // 1, even if taller.
    if (y + detail->height > usable) {
      ++pages;
      y = 0;
    }
    for (const report::Item& item : detail->items) {
      if (item.kind != report::ItemKind::Field) continue;
      const double size = item.pointSize > 0 ? item.pointSize : report.pointSize;
      // at() always finds the key, because every detail item's style was added above.
      widths += metrics.at({size, item.bold}).Width(item.prefix + rows.Text(row, item.text));
    }
    y += detail->height;
  }
  // Keeps the summed widths from being optimized away.
  benchmark::DoNotOptimize(widths);
  return pages;
}

void PlainPdf(const report::LaidOutReport& laid, const QString& path) {
  QPdfWriter writer(path);
  writer.setPageLayout(laid.PageLayout());
  QPainter painter(&writer);
  // Dots per inch divided by 25.4 gives dots per mm; at 1200 dpi that is about 47.24.
  const double dots = writer.resolution() / 25.4;  // per mm
  std::map<std::pair<double, bool>, QFont> fonts;
  for (size_t p = 0; p < laid.pages.size(); ++p) {
    // The writer starts with a page, so only later pages need newPage.
    if (p > 0) writer.newPage();
    for (const report::PlacedText& text : laid.pages[p].texts) {
      auto font = fonts.find({text.pointSize, text.bold});
      if (font == fonts.end())
        font = fonts.emplace(std::pair{text.pointSize, text.bold},
                             FontOf(laid.fontFamilies, laid.fontStretch, text.pointSize, text.bold)).first;
      painter.setFont(font->second);
      painter.drawText(text.origin * dots, text.text);
    }
    for (const report::PlacedLine& line : laid.pages[p].lines) {
      painter.setPen(QPen(Qt::black, line.thickness * dots));
      painter.drawLine(QLineF(line.line.p1() * dots, line.line.p2() * dots));
    }
  }
  // Ending the painter finishes the PDF file.
  painter.end();
}

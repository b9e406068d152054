// QPainter rendering of laid-out pages.
#include "engine/report/report_painter.h"

#include <QPainter>
#include <QPaintDevice>
#include <QPdfWriter>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "core/output_file.h"
#include "engine/report/page_producer.h"
#include "engine/report/text_measure.h"

namespace report {
namespace {
constexpr double kMmPerInch = 25.4;
constexpr int kPdfResolution = 1200;

// Draws the pages of one document: the fonts of its few styles are made once for all pages,
// and set on the painter only when the style changes.
class PagePainter {
 public:
  PagePainter(QPainter& painter, const PageSetup& setup) : painter_(painter), setup_(setup) {}

  void Paint(const Page& page) {
    const double dotsPerMm = painter_.device()->logicalDpiX() / kMmPerInch;
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PlacedLine& line : page.lines) {
      QPen pen(Qt::black);
      pen.setWidthF(std::max(1.0, line.thickness * dotsPerMm));
      pen.setCapStyle(Qt::FlatCap);
      painter_.setPen(pen);
      painter_.drawLine(QLineF(line.line.p1() * dotsPerMm, line.line.p2() * dotsPerMm));
    }
    painter_.setPen(Qt::black);
    // Narrower letters are drawn by scaling the painter, the same on every device: once for the
    // page, each text's left end moved to where the scale puts it.
    const double widthFactor = setup_.fontStretch / 100.0;
    painter_.scale(widthFactor, 1);
    std::pair<double, bool> currentStyle{-1, false};
    for (const PlacedText& text : page.texts) {
      const std::pair<double, bool> style{text.pointSize, text.bold};
      if (style != currentStyle) {
        painter_.setFont(FontOf(style));
        currentStyle = style;
      }
      painter_.drawText(QPointF(text.origin.x() * dotsPerMm / widthFactor, text.origin.y() * dotsPerMm), text.text);
    }
    painter_.restore();
  }

 private:
  const QFont& FontOf(const std::pair<double, bool>& style) {
    auto [font, made] = fonts_.try_emplace(style);
    if (made) font->second = ReportFont(setup_.fontFamilies, style.first, style.second);
    return font->second;
  }

  QPainter& painter_;
  const PageSetup& setup_;
  std::map<std::pair<double, bool>, QFont> fonts_;
};

// Writes a PDF file with the setup's paper whole or not at all; `draw` draws the pages on the
// begun writer and says whether it could.
// Draws a PDF document with the setup's paper into `file`; `draw` draws the pages on the
// begun writer and says whether it could. The caller commits the file.
void DrawPdfInto(const PageSetup& setup, OutputFile& file, const std::function<bool(QPainter&, QPdfWriter&)>& draw) {
  const QString& path = file.Path();
  {
    // The writer draws into the file's device, which keeps the system's reason for a failed
    // write: QPdfWriter itself ignores write errors and ends a truncated file as if whole.
    QPdfWriter writer(&file.Device());
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(setup.PageLayout());
    writer.setTitle(setup.documentName);
    writer.setCreator(QStringLiteral("Tesaro"));
    QPainter painter;
    // A failed write is the likelier cause of a failed start or end; Flush names it.
    if (!painter.begin(&writer)) {
      file.Flush();
      throw FileWriteError(path, QStringLiteral("документът PDF не можа да започне"));
    }
    const bool drawn = draw(painter, writer);
    if (!painter.end() || !drawn) {
      file.Flush();
      throw FileWriteError(path, QStringLiteral("страниците не можаха да бъдат изрисувани"));
    }
  }
}

// Writes a PDF file with the setup's paper whole or not at all.
void WritePdfFile(const PageSetup& setup, const QString& path,
                  const std::function<bool(QPainter&, QPdfWriter&)>& draw) {
  OutputFile file(path);
  DrawPdfInto(setup, file, draw);
  file.Commit();
}
}  // namespace

bool PaintRange(QPainter& painter, QPagedPaintDevice& device, const LaidOutReport& report, int from, int to) {
  PagePainter pages(painter, report);
  to = std::min(to, static_cast<int>(report.pages.size()) - 1);
  for (int index = std::max(from, 0); index <= to; ++index) {
    if (index > from && !device.newPage()) return false;
    pages.Paint(report.pages[static_cast<size_t>(index)]);
  }
  return true;
}

void PaintPage(QPainter& painter, const LaidOutReport& report, int index) {
  if (index < 0 || index >= static_cast<int>(report.pages.size())) return;
  PagePainter(painter, report).Paint(report.pages[static_cast<size_t>(index)]);
}

int PaintProduced(QPainter& painter, QPagedPaintDevice& device, PageProducer& producer, int from, int to) {
  PagePainter pages(painter, producer.Setup());
  // Laid out a few pages ahead, then drawn: reading rows and measuring texts, then writing the
  // PDF, each keep their data warm for a while instead of taking turns on every page (about 6 %
  // faster). Memory stays that of a few pages, whatever the number of pages.
  constexpr size_t kPagesAhead = 16;
  std::vector<Page> batch;
  int drawn = 0;
  int index = 0;
  bool more = true;
  while (more && (to < 0 || index <= to)) {
    batch.clear();
    Page page;
    while (batch.size() < kPagesAhead && (to < 0 || index <= to) && (more = producer.Next(page)))
      if (index++ >= from) batch.push_back(std::move(page));
    for (const Page& ready : batch) {
      if (drawn > 0 && !device.newPage()) return -1;
      pages.Paint(ready);
      ++drawn;
    }
  }
  return drawn;
}

void WritePdf(const LaidOutReport& report, const QString& path, int from, int to) {
  if (to < 0) to = static_cast<int>(report.pages.size()) - 1;
  WritePdfFile(report, path, [&](QPainter& painter, QPdfWriter& writer) {
    return PaintRange(painter, writer, report, from, to);
  });
}

int WritePdf(const Report& report, const RowSource& rows, OutputFile& file, int from, int to) {
  PageProducer producer(report, rows);
  int written = 0;
  DrawPdfInto(producer.Setup(), file, [&](QPainter& painter, QPdfWriter& writer) {
    written = PaintProduced(painter, writer, producer, from, to);
    return written >= 0;
  });
  return written;
}

int WritePdf(const Report& report, const RowSource& rows, const QString& path, int from, int to) {
  OutputFile file(path);
  const int written = WritePdf(report, rows, file, from, to);
  file.Commit();
  return written;
}

}  // namespace report

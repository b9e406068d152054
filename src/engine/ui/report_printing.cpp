#include "engine/ui/report_printing.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "engine/report/page_producer.h"
#include "engine/report/report_painter.h"

namespace report {
namespace {
// Pages [from, to] (0-based, to = -1 for the last) to draw, from the printer's page range.
std::pair<int, int> PrintedRange(const QPrinter& printer) {
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
    return {printer.fromPage() - 1, printer.toPage() > 0 ? printer.toPage() - 1 : -1};
  return {0, -1};
}

void PreparePrinter(QPrinter& printer, const PageSetup& setup) {
  printer.setFullPage(true);
  printer.setPageLayout(setup.PageLayout());
  if (printer.docName().isEmpty()) printer.setDocName(setup.documentName);
}
}  // namespace

bool PrintPages(QPrinter& printer, const LaidOutReport& report) {
  PreparePrinter(printer, report);
  auto [from, to] = PrintedRange(printer);
  const int last = static_cast<int>(report.pages.size()) - 1;
  to = to < 0 ? last : std::min(to, last);
  // "Print to file" in the printer dialog: the PDF is written whole or not at all, like any
  // other output, rather than by the printer straight onto the file.
  if (!printer.outputFileName().isEmpty()) {
    WritePdf(report, printer.outputFileName(), from, to);
    return true;
  }
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const bool done = PaintRange(painter, printer, report, from, to);
  return painter.end() && done;
}

bool PrintPages(QPrinter& printer, const Report& report, const RowSource& rows) {
  PageProducer producer(report, rows);
  PreparePrinter(printer, producer.Setup());
  const auto [from, to] = PrintedRange(printer);
  if (!printer.outputFileName().isEmpty()) {
    WritePdf(report, rows, printer.outputFileName(), from, to);
    return true;
  }
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const bool done = PaintProduced(painter, printer, producer, from, to) >= 0;
  return painter.end() && done;
}

}  // namespace report

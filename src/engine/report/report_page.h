// A laid-out report: pages of single lines of text and horizontal lines, positioned in
// millimetres from the paper's top-left corner, and the paper and fonts they are drawn with.
// Every renderer draws exactly this.
#pragma once

#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <vector>

namespace report {

struct PlacedText {
  QPointF origin;    // mm: left end of the text's baseline
  double top = 0;    // mm: top of the line box (baseline minus ascent)
  double width = 0;  // mm, as measured
  QString text;      // one line, never wrapped again
  double pointSize = 9;
  bool bold = false;
};

struct PlacedLine {
  QLineF line;  // mm
  double thickness = 0.2;
};

struct Page {
  std::vector<PlacedText> texts;
  std::vector<PlacedLine> lines;
};

// What every page of a report shares: known before the first page is laid out, so a writer
// can begin its document and then take the pages one at a time (page_producer.h).
struct PageSetup {
  QString documentName;
  QPageSize pageSize{QPageSize::A4};
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QStringList fontFamilies;
  int fontStretch = 100;

  // The page layout for a printer or PDF writer: the report's paper, no margins (the
  // positions already include them).
  QPageLayout PageLayout() const;
};

// A whole report held in memory, for the preview, which pages back and forth.
struct LaidOutReport : PageSetup {
  std::vector<Page> pages;
  int recordCount = 0;  // detail bands printed
};

}  // namespace report

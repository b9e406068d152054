// Band placement, text wrapping and band growth, a page at a time.
#include "engine/report/page_producer.h"

#include <algorithm>

#include "engine/report/text_measure.h"

namespace report {

// Holds references to the report and rows, so both must outlive the producer. The setup is copied
// here so a writer can begin its document before any page is laid out.
PageProducer::PageProducer(const Report& report, const RowSource& rows) : report_(report), rows_(rows) {
  setup_.documentName = report.documentName;
  setup_.pageSize = report.pageSize;
  setup_.orientation = report.orientation;
  setup_.fontFamilies = report.fontFamilies;
  setup_.fontStretch = report.fontStretch;
  pageHeader_ = report.FindBand(BandKind::PageHeader);
  columnHeader_ = report.FindBand(BandKind::ColumnHeader);
  groupHeader_ = report.FindBand(BandKind::GroupHeader);
  detail_ = report.FindBand(BandKind::Detail);
  pageFooter_ = report.FindBand(BandKind::PageFooter);
  left_ = report.margins.left();
  top_ = report.margins.top();
  width_ = report.PrintableWidth();
  // The lowest y a band may reach is the paper height minus the bottom margin and the page
  // footer's height, which keeps the footer's space free. For example, 297 mm paper, a 10 mm
  // margin and an 8 mm footer give 279.
  bottom_ = report.PageSizeMm().height() - report.margins.bottom() - (pageFooter_ != nullptr ? pageFooter_->height : 0);
}

PageProducer::~PageProducer() = default;

bool PageProducer::Next(Page& page) {
  while (finished_.empty() && stage_ != Stage::Done) Advance();
  if (finished_.empty()) return false;
  page = std::move(finished_.front());
  finished_.pop_front();
  return true;
}

void PageProducer::Advance() {
  switch (stage_) {
    // StartPage skips the column header on page 1, so it is put here, after the title, once.
    case Stage::Start:
      StartPage();
      Place(BandKind::Title);
      Place(BandKind::ColumnHeader);
      stage_ = Stage::Rows;
      break;
    case Stage::Rows:
      // One row per step; the count is read afresh each time.
      if (nextRow_ < rows_.RowCount())
        PlaceRow(nextRow_++);
      else
        stage_ = Stage::End;
      break;
    case Stage::End:
      // Even with no rows this finishes one page, so Next always yields at least one.
      Place(BandKind::Summary);
      FinishPage();
      stage_ = Stage::Done;
      break;
    case Stage::Done:
      break;
  }
}

void PageProducer::PlaceRow(int row) {
  bool newGroup = false;
  if (groupHeader_ != nullptr) {
    const QString value = rows_.Text(row, groupHeader_->groupField);
    // Row 0 always opens a group; after that, any change of the field's text does.
    newGroup = row == 0 || value != previousGroup_;
    previousGroup_ = value;
  }
  // Counted before measuring, so row 0's detail shows 1.
  if (detail_ != nullptr) ++recordCount_;  // a record count in the detail shows this row's number
  // Measured before the header so the keep-together test knows the detail's height.
  const MeasuredBand detailBand = detail_ != nullptr ? Measure(*detail_, row) : MeasuredBand{};
  if (newGroup) {
    const MeasuredBand header = Measure(*groupHeader_, row);
    // Kept with its first row: both move to a new page when they do not fit together.
    if (!Fits(header.height + detailBand.height)) StartPage();
    Put(header);
  }
  if (detail_ != nullptr) {
    // Once the header is put the page is no longer empty, so a detail that does not fit under it
    // moves on.
    if (!Fits(detailBand.height)) StartPage();
    Put(detailBand);
  }
}

const TextMeasure& PageProducer::MeasureFor(double pointSize, bool bold) {
  // Created on first use for each size and weight pair, then reused.
  auto& slot = measures_[{pointSize, bold}];
  if (!slot) slot = std::make_unique<TextMeasure>(report_.fontFamilies, pointSize, bold, report_.fontStretch);
  return *slot;
}

namespace {
QString WithNumber(const QString& pattern, int number) {
  const QString digits = QString::number(number);
  // An empty pattern prints the bare number; otherwise every "%1" is replaced, so "Page %1" with 3
  // gives "Page 3".
  return pattern.isEmpty() ? digits : QString(pattern).replace(QStringLiteral("%1"), digits);
}
}  // namespace

QString PageProducer::ItemText(const Item& item, int row) const {
  switch (item.kind) {
    case ItemKind::Label:
      return item.text;
    case ItemKind::Field: {
      // A row of -1 (bands outside the rows) leaves only the prefix. The prefix counts toward
      // maxChars.
      QString text = item.prefix + (row >= 0 ? rows_.Text(row, item.text) : QString());
      if (item.maxChars > 0) text.truncate(item.maxChars);
      return text;
    }
    case ItemKind::PageNumber:
      // Read when the band is measured, after StartPage has counted the page; FinishPage measures
      // the footer before the next page is counted.
      return WithNumber(item.text, pageNumber_);
    case ItemKind::RecordCount:
      return WithNumber(item.text, recordCount_);
    case ItemKind::Line:
      break;
  }
  return {};
}

PageProducer::MeasuredBand PageProducer::Measure(const Band& band, int row) {
  MeasuredBand result;
  double growth = 0;
  double lowestBottom = 0;
  double topPadding = band.height;
  for (const Item& item : band.items) {
    if (item.kind == ItemKind::Line) {
      // With no width, the line runs to the right edge of the printable area.
      const double length = item.width > 0 ? item.width : width_ - item.left;
      result.lines.push_back({QLineF(item.left, item.top, item.left + length, item.top), item.thickness});
      continue;
    }
    const double pointSize = item.pointSize > 0 ? item.pointSize : report_.pointSize;
    const TextMeasure& measure = MeasureFor(pointSize, item.bold);
    // At least 1 mm, so breaking never gets a zero or negative width.
    const double room = std::max(1.0, item.width > 0 ? item.width : width_ - item.left);
    const std::vector<MeasuredLine> lines = measure.BreakMeasured(ItemText(item, row), room);
    double y = item.top;
    for (const MeasuredLine& line : lines) {
      if (!line.text.isEmpty()) {
        PlacedText text;
        text.text = line.text;
        text.width = line.width;
        text.pointSize = pointSize;
        text.bold = item.bold;
        double x = item.left;
        // For example, 50 mm of room and a 20 mm text centred start 15 mm in.
        if (item.align == Align::Centre) x += (room - text.width) / 2;
        if (item.align == Align::Right) x += room - text.width;
        text.top = y;
        text.origin = QPointF(x, y + measure.Ascent());
        result.texts.push_back(std::move(text));
      }
      // Empty lines still take a line's height.
      y += measure.LineSpacing();
    }
    // Every line after the first adds a line spacing: three lines at 4 mm grow the band by 8 mm.
    growth = std::max(growth, static_cast<double>(lines.size() - 1) * measure.LineSpacing());
    lowestBottom = std::max(lowestBottom, y);
    topPadding = std::min(topPadding, item.top);
  }
  switch (band.growth) {
    case Growth::ExtraLines:
      result.height = band.height + growth;
      break;
    case Growth::ToFit:
      // The same gap below the lowest text as above the highest item: items from 2 mm with text
      // ending at 14 mm give 16 mm. Lines are not counted.
      result.height = std::max(band.height, lowestBottom + topPadding);
      break;
  }
  return result;
}

// The small tolerance absorbs rounding. On a page holding only its own headers any band is
// accepted, so an oversized band cannot open pages without end.
bool PageProducer::Fits(double height) const { return y_ + height <= bottom_ + 1e-6 || pageIsEmpty_; }

void PageProducer::Put(const MeasuredBand& band, bool countsAsContent) {
  for (PlacedText text : band.texts) {
    // Band positions are relative to the band; this moves them onto the page at the current y.
    text.origin += QPointF(left_, y_);
    text.top += y_;
    current_.texts.push_back(std::move(text));
  }
  for (PlacedLine line : band.lines) {
    line.line.translate(left_, y_);
    current_.lines.push_back(line);
  }
  y_ += band.height;
  if (countsAsContent) pageIsEmpty_ = false;
}

void PageProducer::Place(BandKind kind) {
  const Band* band = report_.FindBand(kind);
  if (band == nullptr) return;
  const MeasuredBand measured = Measure(*band, -1);
  if (!Fits(measured.height)) StartPage();
  Put(measured);
}

// The open page is finished first, so its footer shows its own page number.
void PageProducer::StartPage() {
  const bool first = pageNumber_ == 0;
  if (pageOpen_) FinishPage();
  pageOpen_ = true;
  ++pageNumber_;
  y_ = top_;
  pageIsEmpty_ = true;
  if (pageHeader_ != nullptr) Put(Measure(*pageHeader_, -1), false);
  if (!first && columnHeader_ != nullptr) Put(Measure(*columnHeader_, -1), false);
}

void PageProducer::FinishPage() {
  if (pageFooter_ != nullptr) {
    // The footer goes in the space reserved below bottom_, whatever the current y.
    y_ = bottom_;
    Put(Measure(*pageFooter_, -1), false);
  }
  finished_.push_back(std::move(current_));
  // Reset after the move, so the next page starts with no texts or lines.
  current_ = Page{};
  pageOpen_ = false;
}

}  // namespace report

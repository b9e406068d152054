// The layout pass, one page at a time: a report and its rows become pages that are handed over
// as each is finished, so a writer draws a page and drops it, and memory does not grow with the
// number of pages. Bands flow down the printable area and start a new page when they no longer
// fit above the page footer; a group header is kept with the row it introduces.
// No item prints the number of pages, so no page waits for the last one to be laid out.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <utility>

#include "engine/report/report_model.h"
#include "engine/report/report_page.h"
#include "engine/report/row_source.h"

namespace report {

class TextMeasure;

class PageProducer {
 public:
  // The report and the rows must outlive the producer.
  PageProducer(const Report& report, const RowSource& rows);
  ~PageProducer();
  PageProducer(const PageProducer&) = delete;
  PageProducer& operator=(const PageProducer&) = delete;

  const PageSetup& Setup() const { return setup_; }

  // Lays out the next page into `page`, replacing what it held; false once every page has been
  // handed over. A report always has at least one page.
  bool Next(Page& page);

  // The detail bands placed so far: the report's whole count once Next has returned false.
  int RecordCount() const { return recordCount_; }

 private:
  // A band made ready for one placement: its texts broken into lines, its height grown.
  struct MeasuredBand {
    double height = 0;
    std::vector<PlacedText> texts;  // positions relative to the band's top-left
    std::vector<PlacedLine> lines;
  };
  enum class Stage { Start, Rows, End, Done };

  void Advance();  // lays out the next step: the opening bands, one row, or the closing bands
  void PlaceRow(int row);
  const TextMeasure& MeasureFor(double pointSize, bool bold);
  QString ItemText(const Item& item, int row) const;
  MeasuredBand Measure(const Band& band, int row);
  bool Fits(double height) const;
  void Put(const MeasuredBand& band, bool countsAsContent = true);
  void Place(BandKind kind);
  void StartPage();
  void FinishPage();  // the footer put, the page moved to the finished ones

  const Report& report_;
  const RowSource& rows_;
  PageSetup setup_;
  const Band* pageHeader_ = nullptr;
  const Band* columnHeader_ = nullptr;
  const Band* groupHeader_ = nullptr;
  const Band* detail_ = nullptr;
  const Band* pageFooter_ = nullptr;
  std::map<std::pair<double, bool>, std::unique_ptr<TextMeasure>> measures_;
  double left_ = 0, width_ = 0, top_ = 0, bottom_ = 0;

  Stage stage_ = Stage::Start;
  int nextRow_ = 0;
  QString previousGroup_;
  Page current_;
  bool pageOpen_ = false;
  int pageNumber_ = 0;  // of the current page, from 1
  double y_ = 0;
  bool pageIsEmpty_ = true;  // nothing but the page's own headers yet: any band goes here
  int recordCount_ = 0;
  // Pages finished but not yet handed over: a row whose group header and detail need two new
  // pages finishes two at once, so never more than a few.
  std::deque<Page> finished_;
};

}  // namespace report

// Every page of the producer kept.
#include "engine/report/report_layout.h"

#include "engine/report/page_producer.h"

namespace report {

// Drains every page into memory. The setup is copied before layout, and the count is read only
// after Next returns false, when it is final.
LaidOutReport LayOut(const Report& report, const RowSource& rows) {
  PageProducer producer(report, rows);
  LaidOutReport laid;
  static_cast<PageSetup&>(laid) = producer.Setup();
  Page page;
  while (producer.Next(page)) laid.pages.push_back(std::move(page));
  laid.recordCount = producer.RecordCount();
  return laid;
}

}  // namespace report

// The whole report laid out at once, for the preview, which pages back and forth: every page
// held in memory. Writers that go through the pages once take them from the page producer
// (page_producer.h) instead.
#pragma once

#include "engine/report/report_model.h"
#include "engine/report/report_page.h"
#include "engine/report/row_source.h"

namespace report {

LaidOutReport LayOut(const Report& report, const RowSource& rows);

}  // namespace report

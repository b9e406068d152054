// Drawing laid-out pages with QPainter: on any paint device and into a PDF file (printing is in
// engine/ui/report_printing.h). A report written once through is laid out and drawn a page at a
// time (page_producer.h); the preview's whole report is drawn from memory.
#pragma once

#include <QString>

#include "engine/report/report_model.h"
#include "engine/report/report_page.h"
#include "engine/report/row_source.h"

class OutputFile;
class QPagedPaintDevice;
class QPainter;

namespace report {

class PageProducer;

// Draws page `index` with the painter; positions become device pixels at the device's
// resolution, the paper's top-left corner at (0, 0).
void PaintPage(QPainter& painter, const LaidOutReport& report, int index);

// Draws pages [from, to] (0-based) on a paged device that the painter has begun, a new
// page before each but the first. False when the device could not start a new page.
bool PaintRange(QPainter& painter, QPagedPaintDevice& device, const LaidOutReport& report, int from, int to);

// The same over the pages as the producer lays them out (to = -1 for the last), each page
// dropped once drawn; the pages after `to` are not laid out. The number of pages drawn, or -1
// when the device could not start a new page.
int PaintProduced(QPainter& painter, QPagedPaintDevice& device, PageProducer& producer, int from, int to);

// Writes pages [from, to] (0-based; to = -1 for the last) as a PDF file, whole or not at all
// (core/output_file.h). FileWriteError with the reason when the file could not be written.
void WritePdf(const LaidOutReport& report, const QString& path, int from = 0, int to = -1);

// The report laid out over the rows and written as a PDF file a page at a time, so that memory
// does not grow with the pages; whole or not at all, like the above. Returns the pages written.
int WritePdf(const Report& report, const RowSource& rows, const QString& path, int from = 0, int to = -1);
// The same into an output file that the caller commits (with others, core/output_file_group.h).
int WritePdf(const Report& report, const RowSource& rows, OutputFile& file, int from = 0, int to = -1);

}  // namespace report

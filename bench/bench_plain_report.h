// The plainest limits of a report's two stages, for the annual list's benchmark: laying out the
// rows of a report (each printed text measured, rows stacked into pages) and drawing laid-out
// pages into a PDF file (a bare QPainter on a QPdfWriter).
#pragma once

#include <QString>

#include "engine/report/report_model.h"
#include "engine/report/report_page.h"
#include "engine/report/row_source.h"

// Each detail row's printed texts measured once, letter by letter, with the font of their item,
// the rows stacked at the detail band's height, a new page when the next row no longer fits.
// Returns the pages.
int PlainLayout(const report::Report& report, const report::RowSource& rows);

// Every placed text and line of the pages drawn by a bare QPainter on a QPdfWriter, each style's
// font made once, into the file directly.
void PlainPdf(const report::LaidOutReport& laid, const QString& path);

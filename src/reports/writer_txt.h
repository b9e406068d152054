// The delimited text export: a header line of the captions and one line per row, the cells
// joined by the delimiter, each line ended by CR LF, in the Cyrillic 8-bit code page.
//
// Every record is one line and every line splits back into its cells: a line break inside a
// value (CR, LF or both) is written as one blank, and a value that holds the delimiter (or
// would run into it) is refused, naming the card, the column and a delimiter that occurs in
// none of the values, since a replacement would silently change what the file says.
#pragma once

#include "reports/export_table.h"

class OutputFile;

// The header line: the captions joined by the delimiter.
QString ExportHeaderLine(const ExportTable& table, const QString& delimiter);

// A value as it goes on its line: every run of line breaks as one blank.
QString OnOneLine(const QString& value);

// Writes the file, replacing an older one only when the new one is complete. Characters the
// code page windows-1251 cannot hold come out as "?". Throws ExportError, and then the older
// file stays as it was.
void WriteTextExport(const QString& path, const ExportTable& table, const QString& delimiter,
                     const ExportProgress& progress = {});
// The same into an output file that the caller commits (with others, core/output_file_group.h).
void WriteTextExport(OutputFile& file, const ExportTable& table, const QString& delimiter,
                     const ExportProgress& progress = {});

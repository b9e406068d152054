// The plainest writer of the register export's .docx, the limit of the program's writer: the
// same parts (content types, relations, styles, the document), the title and the table of the
// same cells, each column as wide as its widest text in the documents' font at 12 pt, written by
// a plain loop through one stdio buffer into a scratch file and packed by bare libzip with the
// same compression of the document part. Nothing is fitted to the page or checked.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <vector>

class PlainDocx {
 public:
  PlainDocx(const QString& scratch, const QString& title, int columns);
  ~PlainDocx();
  PlainDocx(const PlainDocx&) = delete;
  PlainDocx& operator=(const PlainDocx&) = delete;

  void Row(const QStringList& cells, bool header);
  // Ends the document, writes the widths into their places and packs it at `path`; false (with
  // libzip's reason in `why`) when the package could not be written.
  bool Finish(const QString& path, QString& why);

 private:
  void Text(const QByteArray& utf8);

  QByteArray scratch_;
  FILE* file_ = nullptr;
  long gridAt_ = 0;  // where the column widths' slots begin
  std::vector<double> widestEm_;
};

/*
 * Writes a .docx holding a title paragraph and one fixed-layout table by streaming
 * WordprocessingML straight into a scratch file, then zipping it with four constant parts. The
 * constructor opens the scratch file, writes the title and reserves one fixed-length width slot
 * per column. Each Row call appends a table row and raises each column's widest measured text.
 * Finish closes the XML, seeks back to overwrite the slots with the real widths and packs
 * everything with libzip. Finish closes the file, so no Row may follow it; the destructor removes
 * the scratch file whether or not Finish ran.
 */
#include "bench_plain_docx.h"

#include <zip.h>

#include <QFile>
#include <algorithm>
#include <cmath>

#include "reports/document_font_widths.h"

namespace {
constexpr int kPoints = 12;
constexpr int kCellMargin = 57;  // twips on either side
// Ten characters hold any non-negative int, so the zero written first and the real width written
// later take the same number of bytes, which is what lets the overwrite stay in place.
constexpr int kSlot = 10;        // digits a width's slot holds

// A column's width in a slot of fixed length, padded with blanks before "/>" where XML allows
// them, so that the widths known at the end can be written over the slots.
void PutGridColumn(FILE* file, int twips) {
  char digits[16];
  const int length = std::snprintf(digits, sizeof digits, "%d", twips);
  // "%*s" with an empty string prints kSlot - length blanks: for 1434 twips that is 4 digits and 6
  // blanks, so every gridCol element has the same length.
  std::fprintf(file, "<w:gridCol w:w=\"%s\"%*s/>", digits, kSlot - length, "");
}

const char kTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/></Types>";
const char kPackageRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";
const char kDocumentRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
    "</Relationships>";
// w:sz counts half-points, so 24 is 12 pt in Times New Roman, the same size kPoints assumes for
// the widths.
const char kStyles[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:docDefaults>"
    "<w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"24\"/>"
    "</w:rPr></w:rPrDefault></w:docDefaults></w:styles>";
}  // namespace

PlainDocx::PlainDocx(const QString& scratch, const QString& title, int columns)
    : scratch_(QFile::encodeName(scratch)), widestEm_(static_cast<size_t>(columns), 0) {
  // Opened for update in binary mode because Finish seeks back and rewrites bytes, and offsets
  // must match the bytes exactly.
  file_ = std::fopen(scratch_.constData(), "w+b");
  // setvbuf must come before any other I/O on the stream; a 1 MiB full buffer sends rows out in
  // large writes.
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
  std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document "
             "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>",
             file_);
  Text(title.toUtf8());
  std::fputs("</w:t></w:r></w:p><w:tbl><w:tblPr><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>", file_);
  // Offset just after <w:tblGrid>, where the first width slot begins.
  gridAt_ = std::ftell(file_);
  // Zeros as placeholders, each of slot length like the final values.
  for (int c = 0; c < columns; ++c) PutGridColumn(file_, 0);
  std::fputs("</w:tblGrid>", file_);
}

PlainDocx::~PlainDocx() {
  if (file_) std::fclose(file_);
  QFile::remove(QFile::decodeName(scratch_));
}

// Only &, < and > are escaped, which is enough for element text; the bytes of multi-byte UTF-8
// sequences never equal these ASCII characters, so they pass through unchanged.
void PlainDocx::Text(const QByteArray& utf8) {
  for (const char c : utf8) {
    if (c == '&') std::fputs("&amp;", file_);
    else if (c == '<') std::fputs("&lt;", file_);
    else if (c == '>') std::fputs("&gt;", file_);
    else std::fputc(c, file_);
  }
}

void PlainDocx::Row(const QStringList& cells, bool header) {
  std::fputs(header ? "<w:tr><w:trPr><w:tblHeader/></w:trPr>" : "<w:tr>", file_);
  // Cells beyond the column count are dropped, and a shorter row simply writes fewer cells.
  for (qsizetype c = 0; c < cells.size() && c < static_cast<qsizetype>(widestEm_.size()); ++c) {
    double& widest = widestEm_[static_cast<size_t>(c)];
    widest = std::max(widest, DocumentTextWidthEm(cells[c], header));
    // xml:space="preserve" keeps leading and trailing blanks of a cell.
    std::fputs("<w:tc><w:p><w:r><w:t xml:space=\"preserve\">", file_);
    Text(cells[c].toUtf8());
    std::fputs("</w:t></w:r></w:p></w:tc>", file_);
  }
  std::fputs("</w:tr>", file_);
}

bool PlainDocx::Finish(const QString& path, QString& why) {
  std::fputs("</w:tbl><w:p/></w:body></w:document>", file_);
  std::fseek(file_, gridAt_, SEEK_SET);
  // Each width is the widest text in twips plus a margin on both sides: 5.5 em gives 1320 + 114 =
  // 1434; a column that never had text still gets 114.
  for (double em : widestEm_) PutGridColumn(file_, static_cast<int>(std::ceil(em * kPoints * 20)) + 2 * kCellMargin);
  // Closing flushes the buffer, so the file that zip_source_file reads is complete.
  std::fclose(file_);
  file_ = nullptr;

  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) {
    why = QStringLiteral("zip_open: %1").arg(error);
    return false;
  }
  auto add = [zip](const char* name, const char* data, size_t size) {
    // Buffers are added with freep 0; they are static constants and outlive zip_close.
    zip_file_add(zip, name, zip_source_buffer(zip, data, size, 0), ZIP_FL_ENC_UTF_8);
  };
  // sizeof - 1 leaves out the terminating NUL.
  add("[Content_Types].xml", kTypes, sizeof kTypes - 1);
  add("_rels/.rels", kPackageRels, sizeof kPackageRels - 1);
  add("word/_rels/document.xml.rels", kDocumentRels, sizeof kDocumentRels - 1);
  add("word/styles.xml", kStyles, sizeof kStyles - 1);
  // The document part is taken from the scratch file, from offset 0 to its end (-1); libzip reads
  // it at zip_close.
  const zip_int64_t body =
      zip_file_add(zip, "word/document.xml", zip_source_file(zip, scratch_.constData(), 0, -1), ZIP_FL_ENC_UTF_8);
  // Only the document part is set to deflate at level 1; the constant parts keep libzip's default.
  if (body >= 0) zip_set_file_compression(zip, static_cast<zip_uint64_t>(body), ZIP_CM_DEFLATE, 1);
  // A failed zip_close leaves the archive open, so its message is read before zip_discard frees
  // it.
  if (body < 0 || zip_close(zip) != 0) {
    why = QString::fromUtf8(zip_strerror(zip));
    zip_discard(zip);
    return false;
  }
  return true;
}

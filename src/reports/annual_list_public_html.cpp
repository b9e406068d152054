// Writing the public annual list as a web page.
#include "reports/annual_list_public_html.h"

#include "core/output_file.h"
#include "reports/annual_list_layout.h"
#include "reports/annual_list_public_layout.h"
#include "reports/public_list_rows.h"

namespace {
// Text safe inside an element: Qt's HTML escaping (as the report engine's HTML uses), after
// dropping control characters, which cannot stand in a web page (nor in XML).
QString Escaped(const QString& text) {
  // Control characters other than tab are dropped before escaping, so "a<b" followed by a bell
  // character becomes "a&lt;b".
  QString kept;
  kept.reserve(text.size());
  for (const QChar ch : text)
    if (ch.category() != QChar::Other_Control || ch == u'\t') kept += ch;
  return kept.toHtmlEscaped();
}

// The stylesheet is embedded in the page, so the page loads nothing else. The media query reduces
// padding and font size on screens narrower than 30em.
const char* const kStyle =
    "body{font-family:Arial,'DejaVu Sans',sans-serif;margin:0 auto;padding:1em;max-width:50em;color:#000;"
    "background:#fff;line-height:1.4}"
    "h1{font-size:1.2em;text-align:center}"
    "p.note{text-align:center}"
    "table{border-collapse:collapse;width:100%}"
    "caption{font-weight:bold;text-align:left;padding:.5em 0}"
    "th,td{border:1px solid #555;padding:.3em .5em;text-align:left;vertical-align:top}"
    "th{background:#eee}"
    "td.n{text-align:right}"
    "@media (max-width:30em){body{padding:.5em;font-size:.9em}th,td{padding:.2em .3em}}";
}  // namespace

QString PublicListHtml(const QString& title, const PublicListRows& rows) {
  QString html;
  html += QStringLiteral(
      "<!DOCTYPE html>\n<html lang=\"bg\" xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n<meta charset=\"utf-8\"/>\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n<title>");
  // The title is escaped and written twice: once in the head's title element and once as the
  // visible h1.
  html += Escaped(title);
  html += QStringLiteral("</title>\n<style>");
  html += QString::fromUtf8(kStyle);
  html += QStringLiteral("</style>\n</head>\n<body>\n<main>\n<h1>");
  html += Escaped(title);
  html += QStringLiteral("</h1>\n<p class=\"note\">");
  html += Escaped(PublicAnnualListNote());
  // The page adds the full stop after the note text.
  html += QStringLiteral(".</p>\n<table>\n<caption>");
  html += Escaped(QStringLiteral("Класирани семейства/домакинства по години на включване"));
  html += QStringLiteral("</caption>\n<thead>\n<tr>");
  // The five headers are in the same order as the five cells each row writes below. The scope
  // attribute ties each header to its column.
  for (const char* caption : {"Място", "Рег. №", "Инициали на титуляра", "Група", "Година на включване"})
    html += QStringLiteral("<th scope=\"col\">") + Escaped(QString::fromUtf8(caption)) + QStringLiteral("</th>");
  html += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
  for (int row = 0; row < rows.RowCount(); ++row) {
    // The first column, headed "Място", is read from the CARD_ID field and is right-aligned
    // through the "n" class.
    html += QStringLiteral("<tr><td class=\"n\">") + Escaped(rows.Text(row, QStringLiteral("CARD_ID")));
    html += QStringLiteral("</td><td>") + Escaped(rows.Text(row, QStringLiteral("REG_NUM")));
    html += QStringLiteral("</td><td>") + Escaped(rows.Text(row, PublicListRows::kInitials));
    html += QStringLiteral("</td><td>") + Escaped(rows.Text(row, QStringLiteral("grupa11")));
    html += QStringLiteral("</td><td>") + Escaped(rows.Text(row, QStringLiteral("POINTS_YEAR")));
    html += QStringLiteral("</td></tr>\n");
  }
  html += QStringLiteral("</tbody>\n</table>\n<p>");
  // The pattern's %1 is replaced by the number of rows. An empty list gives an empty tbody and a
  // count of 0.
  html += Escaped(AnnualListCountPattern().arg(rows.RowCount()));
  html += QStringLiteral("</p>\n</main>\n</body>\n</html>\n");
  return html;
}

void WritePublicListHtml(OutputFile& file, const QString& title, const PublicListRows& rows) {
  // The page is encoded as UTF-8 to match its meta charset declaration.
  file.Write(PublicListHtml(title, rows).toUtf8());
}

void WritePublicListHtml(const QString& path, const QString& title, const PublicListRows& rows) {
  OutputFile file(path, OutputPermissions::ReadableByAll);
  WritePublicListHtml(file, title, rows);
  // Commit is reached only after the whole page has been written. If Write throws, the file is
  // left uncommitted.
  file.Commit();
}

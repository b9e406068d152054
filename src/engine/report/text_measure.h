// Measuring and breaking text in millimetres, the same way for every renderer: fonts are
// measured unhinted at a fixed high resolution, so a width does not depend on the device.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace report {

// One line of a broken text with its width in millimetres, measured once.
struct MeasuredLine {
  QString text;
  double width = 0;
};

// The font of the families at the size, unhinted.
QFont ReportFont(const QStringList& families, double pointSize, bool bold);

class TextMeasure {
 public:
  TextMeasure(const QStringList& families, double pointSize, bool bold, int stretch = 100);

  double Width(const QString& text) const;  // mm, the letters `stretch` percent wide
  // The same width from shaping the text as a whole, as a painter does when it draws it.
  double ShapedWidth(const QString& text) const { return Shaped(text); }
  double Ascent() const { return ascent_; }
  double LineSpacing() const { return lineSpacing_; }

  // Breaks the text into lines no wider than maxWidth mm: at '\n', else at blanks (a line's
  // trailing and the next line's leading blanks are dropped at a break) or after a hyphen,
  // else inside a word too long for a line. Blanks inside a line are kept as they are.
  QStringList Break(const QString& text, double maxWidth) const;
  // The same lines, each with its width.
  std::vector<MeasuredLine> BreakMeasured(const QString& text, double maxWidth) const;

 private:
  void BreakParagraph(const QString& paragraph, double maxWidth, std::vector<MeasuredLine>& lines) const;
  double Shaped(const QString& text) const;  // measured afresh, never remembered
  double Advances(const QString& text) const;  // the letters' advances added up, where that is exact

  QFont font_;
  QFontMetricsF metrics_;
  // A list repeats the same short texts (dates, groups, years, places) on most of its lines:
  // each is shaped once. Long texts (names, particulars) rarely repeat and are not kept, and
  // the whole is bounded, so a huge list of distinct texts cannot make it grow without end.
  mutable QHash<QString, double> widths_;
  // The advance of each letter of the first code points (Latin and Cyrillic) in pixels, as it
  // is first needed; kShapeWhole for one that joins its neighbours (a combining mark, a control
  // character, the f that begins a ligature), which makes its text shaped whole.
  mutable std::vector<double> advances_;
  double widthFactor_ = 1;
  double ascent_ = 0;
  double lineSpacing_ = 0;
};

}  // namespace report

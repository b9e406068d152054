// Text measured on a 1200 dpi image with hinting off, in millimetres.
#include "engine/report/text_measure.h"

#include <QFontMetricsF>
#include <QImage>

#include "core/text_helpers.h"

namespace report {
namespace {
constexpr double kMeasureDpi = 1200;
constexpr double kMmPerInch = 25.4;
constexpr qsizetype kMaxRememberedWidths = 2048;
constexpr qsizetype kLongestRememberedText = 24;
constexpr char16_t kAdvanceSlots = 0x0500;  // up to the end of Cyrillic
constexpr double kNotYetKnown = -1;
constexpr double kShapeWhole = -2;

const QImage& MeasureDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(kMeasureDpi / kMmPerInch * 1000 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return device;
}

double ToMm(double pixels) { return pixels * kMmPerInch / MeasureDevice().logicalDpiX(); }
}  // namespace

QFont ReportFont(const QStringList& families, double pointSize, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

TextMeasure::TextMeasure(const QStringList& families, double pointSize, bool bold, int stretch)
    : font_(ReportFont(families, pointSize, bold)),
      metrics_(font_, &MeasureDevice()),
      widthFactor_(stretch / 100.0) {
  ascent_ = ToMm(metrics_.ascent());
  lineSpacing_ = ToMm(metrics_.lineSpacing());
}

double TextMeasure::Shaped(const QString& text) const {
  return ToMm(metrics_.horizontalAdvance(text)) * widthFactor_;
}

// With kerning off and no hinting, a text of Latin and Cyrillic letters is as wide as its
// letters' advances added up (the test of the layout holds them to it); shaping the text as a
// whole, which a list of ten thousand names does a hundred thousand times, costs far more.
double TextMeasure::Advances(const QString& text) const {
  if (advances_.empty()) advances_.assign(kAdvanceSlots, kNotYetKnown);
  double pixels = 0;
  for (const QChar letter : text) {
    const char16_t code = letter.unicode();
    if (code >= kAdvanceSlots) return Shaped(text);
    double& advance = advances_[code];
    if (advance == kNotYetKnown) {
      // The Latin ligatures (fi, fl, ff, ffi, ffl) all begin with an f.
      const bool joins = letter.isMark() || letter.category() == QChar::Other_Control || code == u'f';
      advance = joins ? kShapeWhole : metrics_.horizontalAdvance(letter);
    }
    if (advance == kShapeWhole) return Shaped(text);
    pixels += advance;
  }
  return ToMm(pixels) * widthFactor_;
}

double TextMeasure::Width(const QString& text) const {
  if (text.size() > kLongestRememberedText) return Advances(text);
  if (const auto known = widths_.constFind(text); known != widths_.constEnd()) return *known;
  const double width = Advances(text);
  if (widths_.size() >= kMaxRememberedWidths) widths_.clear();
  widths_.insert(text, width);
  return width;
}

QStringList TextMeasure::Break(const QString& text, double maxWidth) const {
  QStringList texts;
  for (MeasuredLine& line : BreakMeasured(text, maxWidth)) texts << std::move(line.text);
  return texts;
}

std::vector<MeasuredLine> TextMeasure::BreakMeasured(const QString& text, double maxWidth) const {
  std::vector<MeasuredLine> lines;
  if (!text.contains(u'\n')) {
    BreakParagraph(text, maxWidth, lines);
    return lines;
  }
  for (const QString& paragraph : text.split(u'\n')) BreakParagraph(paragraph, maxWidth, lines);
  return lines;
}

void TextMeasure::BreakParagraph(const QString& paragraph, double maxWidth, std::vector<MeasuredLine>& lines) const {
  QString rest = WithoutTrailingBlanks(paragraph);
  if (rest.isEmpty()) {
    lines.push_back({rest, 0});
    return;
  }
  while (true) {
    if (const double width = Width(rest); width <= maxWidth) {
      lines.push_back({rest, width});
      return;
    }
    // The longest prefix that fits; then back to its last blank when there is one. The prefixes
    // tried are not remembered: they are seldom drawn.
    qsizetype fit = 0;
    double fitWidth = 0;
    qsizetype low = 1, high = rest.size();
    while (low <= high) {
      const qsizetype mid = (low + high) / 2;
      if (const double width = Advances(rest.left(mid)); width <= maxWidth) {
        fit = mid;
        fitWidth = width;
        low = mid + 1;
      } else {
        high = mid - 1;
      }
    }
    if (fit == 0) {  // not even one character fits: it goes on a line of its own
      fit = 1;
      fitWidth = -1;
    }
    // Back to the last blank, or to just after a hyphen, when the cut falls inside a word.
    qsizetype cut = fit;
    if (fit < rest.size() && rest.at(fit) != u' ') {
      for (qsizetype i = fit - 1; i > 0; --i) {
        if (rest.at(i) == u' ') {
          cut = i;
          break;
        }
        if (rest.at(i) == u'-') {
          cut = i + 1;
          break;
        }
      }
    }
    QString line = WithoutTrailingBlanks(rest.left(cut));
    if (line.isEmpty()) {  // only blanks before the word: break inside the word instead
      line = rest.left(fit);
      cut = fit;
    }
    const double width = line.size() == fit && fitWidth >= 0 ? fitWidth : Width(line);
    lines.push_back({std::move(line), width});
    rest = rest.mid(cut);
    qsizetype blanks = 0;
    while (blanks < rest.size() && rest.at(blanks) == u' ') ++blanks;
    rest.remove(0, blanks);
    if (rest.isEmpty()) return;
  }
}

}  // namespace report

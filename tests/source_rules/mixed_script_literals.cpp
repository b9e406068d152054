/*
 * Walks a C++ source one character at a time, counting lines and passing over comments and
 * character literals, and collects every string literal whose text puts an ASCII Latin letter
 * right next to a Cyrillic one. Ordinary literals have their escape sequences blanked by
 * WithoutEscapes before HasMixedWord checks them; raw literals are checked as written. Each
 * finding carries the line of its opening quote and whether that line or the one above names
 * docs/GLOSSARY.md.
 */
#include "mixed_script_literals.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
bool IsHex(QChar c) { return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'); }

// The literal's characters with every escape sequence replaced by a blank. A backslash written
// into the text ("\\n") starts an escape of the text's own, as in a typed title "Ред 1\nРед 2":
// the letter after it goes too.
QString WithoutEscapes(const QString& body) {
  QString plain;
  for (qsizetype i = 0; i < body.size(); ++i) {
    if (body[i] != u'\\' || i + 1 >= body.size()) {
      plain += body[i];
      continue;
    }
    const QChar kind = body[++i];
    // Every escape, however long, ends as one blank, so "Т\x41Б" reads "Т Б" and the A never
    // touches a Cyrillic letter.
    if (kind == u'x') {
      while (i + 1 < body.size() && IsHex(body[i + 1])) ++i;
    } else if (kind == u'u' || kind == u'U') {
      for (int n = kind == u'u' ? 4 : 8; n > 0 && i + 1 < body.size() && IsHex(body[i + 1]); --n) ++i;
    } else if (kind == u'\\') {
      // Only an ASCII letter is taken, so in "Б\\Р" the Cyrillic Р stays and is still checked.
      if (i + 1 < body.size() && body[i + 1].isLetter() && body[i + 1].unicode() < 128) ++i;
    } else if (kind >= u'0' && kind <= u'7') {
      // An octal escape has at most three digits: the one already read and up to two more.
      for (int n = 2; n > 0 && i + 1 < body.size() && body[i + 1] >= u'0' && body[i + 1] <= u'7'; --n) ++i;
    }
    plain += u' ';
  }
  return plain;
}

bool HasMixedWord(const QString& text) {
  // A blank, digit or sign between the scripts breaks the match, so "USER1 група" is not mixed.
  static const QRegularExpression mixed(
      QStringLiteral("[\\x{0400}-\\x{04FF}][A-Za-z]|[A-Za-z][\\x{0400}-\\x{04FF}]"));
  return mixed.match(text).hasMatch();
}
}  // namespace

std::vector<MixedScriptLiteral> MixedScriptLiterals(const QString& source) {
  const QStringList lines = source.split(u'\n');
  const QString marker = QStringLiteral("docs/GLOSSARY.md");
  auto markedAt = [&](int line) {
    // value() gives an empty string outside the list, so the first line has no line above to
    // match.
    return lines.value(line - 1).contains(marker) || (line > 1 && lines.value(line - 2).contains(marker));
  };

  std::vector<MixedScriptLiteral> found;
  int line = 1;
  const qsizetype n = source.size();
  auto at = [&](qsizetype i) { return i < n ? source[i] : QChar(); };
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = source[i];
    if (c == u'\n') {
      ++line;
    } else if (c == u'/' && at(i + 1) == u'/') {
      while (i + 1 < n && source[i + 1] != u'\n') ++i;
    } else if (c == u'/' && at(i + 1) == u'*') {
      for (i += 2; i < n && !(source[i] == u'*' && at(i + 1) == u'/'); ++i)
        if (source[i] == u'\n') ++line;
      // Leaves i on the closing '/', which the loop's own ++i then passes.
      ++i;
    } else if (c == u'\'') {
      if (i > 0 && source[i - 1].isDigit()) continue;  // a digit separator: 1'000
      // An escaped character is stepped over, so '\'' does not end early.
      for (++i; i < n && source[i] != u'\'' && source[i] != u'\n'; ++i)
        if (source[i] == u'\\') ++i;
    } else if (c == u'"') {
      const int startLine = line;
      const qsizetype start = i;
      QString body;
      const bool raw = i > 0 && source[i - 1] == u'R';
      if (raw) {
        const qsizetype open = source.indexOf(u'(', i);
        const QString close = u')' + source.mid(i + 1, open - i - 1) + u'"';
        const qsizetype end = open < 0 ? -1 : source.indexOf(close, open);
        // Without a '(' or a matching close the whole scan stops, and no later literal is
        // reported.
        if (end < 0) break;
        body = source.mid(open + 1, end - open - 1);
        line += static_cast<int>(body.count(u'\n'));
        // i ends on the closing quote, as in the other branch, so the reported text runs from the
        // opening quote to the closing one; the R prefix lies before start and is left out.
        i = end + close.size() - 1;
      } else {
        for (++i; i < n && source[i] != u'"' && source[i] != u'\n'; ++i) {
          // The backslash and the character after it both go into the body, so an escaped quote
          // does not end the literal.
          if (source[i] == u'\\') body += source[i++];
          body += at(i);
        }
        body = WithoutEscapes(body);
      }
      if (HasMixedWord(body)) found.push_back({startLine, source.mid(start, i - start + 1), markedAt(startLine)});
    }
  }
  return found;
}

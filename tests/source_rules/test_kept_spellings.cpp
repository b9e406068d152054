// On-screen texts kept with a Latin letter inside a Cyrillic word carry, on their line or the
// line above, a comment pointing to docs/GLOSSARY.md. The scanner is shown on small sources
// first (written so that this file holds no such literal itself),
// then run over the project's sources.
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include "mixed_script_literals.h"

namespace {
// A small source as a test writes it: "{o}" is a Latin "o", "<n>", "<t>" and "<x41>" are the
// escape sequences \n, \t and \x41 written into the source.
QString Source(QString text) {
  // Latin letters written as placeholders keep this file's own literals free of mixed words, so
  // the project scan does not report them.
  return text.replace(QStringLiteral("{o}"), QStringLiteral("o"))
      .replace(QStringLiteral("<n>"), QStringLiteral("\\n"))
      .replace(QStringLiteral("<t>"), QStringLiteral("\\t"))
      .replace(QStringLiteral("<x41>"), QStringLiteral("\\x41"));
}

// The expected texts are expanded the same way as the source, so both sides compare as the scanner
// sees them.
QStringList Sources(QStringList texts) {
  for (QString& text : texts) text = Source(text);
  return texts;
}

// Each finding becomes "line:text", e.g. "2:\"деца oт \"", keeping only those with the wanted
// marked flag.
QStringList Found(const QString& source, bool marked) {
  QStringList texts;
  for (const MixedScriptLiteral& literal : MixedScriptLiterals(Source(source)))
    if (literal.marked == marked) texts << QString::number(literal.line) + u':' + literal.text;
  return texts;
}
}  // namespace

class TestKeptSpellings : public QObject {
  Q_OBJECT
 private slots:
  void scanner_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("unmarked");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("a Latin letter in a word, no comment")
        << "x;\nf(\"деца {o}т \");\n" << QStringList{"2:\"деца {o}т \""} << QStringList{};
    QTest::newRow("Latin and Cyrillic words apart")
        << "f(\"Velmora - Жилищна\", \"USER1 група\");" << QStringList{} << QStringList{};
    QTest::newRow("comment on the line above")
        << "// kept spelling: docs/GLOSSARY.md\nf(\"деца {o}т \");" << QStringList{} << QStringList{"2:\"деца {o}т \""};
    QTest::newRow("comment on the same line")
        << "f(\", {o}соб.:\");  // kept spelling: docs/GLOSSARY.md" << QStringList{} << QStringList{"1:\", {o}соб.:\""};
    QTest::newRow("comment two lines above does not count")
        << "// kept spelling: docs/GLOSSARY.md\n\nf(\"г{o}дини\");" << QStringList{"3:\"г{o}дини\""} << QStringList{};
    // The source reads "ред\nвтори\tТ\x41Б\\Р"; with escapes blanked it is "ред втори Т Б Р",
    // which has no mixed word.
    QTest::newRow("escape sequences are no letters")
        << "f(\"ред<n>втори<t>Т<x41>Б\\\\Р\");" << QStringList{} << QStringList{};
    // The literal holds a backslash followed by n; dropping the n with it keeps "nРед" from being
    // read as a mixed word.
    QTest::newRow("a backslash written into the text")
        << "f(\"Ред 1\\\\nРед 2\");" << QStringList{} << QStringList{};
    // The escaped quote keeps the first literal open up to its real end, so only the second one is
    // reported.
    QTest::newRow("escaped quote inside")
        << "f(\"„\\\"\" \"Последн{o}\");" << QStringList{"1:\"Последн{o}\""} << QStringList{};
    QTest::newRow("text in comments is not a literal")
        << "// \"деца {o}т\"\n/* \"деца {o}т\"\n */ f(\"деца {o}т\");" << QStringList{"3:\"деца {o}т\""} << QStringList{};
    // The character literal holding a quote opens no string, and the digit separator opens no
    // character literal that would swallow the rest of the line.
    QTest::newRow("character literals and digit separators")
        << "c = '\"'; n = 1'000; f(\"г{o}\");" << QStringList{"1:\"г{o}\""} << QStringList{};
    // The raw literal spans a newline and is reported on the line it opens, and the plain literal
    // after it is still scanned.
    QTest::newRow("raw string over lines")
        << "f(R\"x(\"\nдеца {o}т)x\");\ng(\"а\");" << QStringList{"1:\"x(\"\nдеца {o}т)x\""} << QStringList{};
  }
  // Each row must match exactly in both lists, so a literal reported under the wrong flag fails it
  // twice.
  void scanner() {
    QFETCH(QString, source);
    QFETCH(QStringList, unmarked);
    QFETCH(QStringList, marked);
    QCOMPARE(Found(source, false), Sources(unmarked));
    QCOMPARE(Found(source, true), Sources(marked));
  }

  void everyKeptSpellingInTheSourcesPointsToTheGlossary() {
    QStringList unmarked;
    int marked = 0;
    // Files are read as UTF-8 and scanned whole, headers as well as sources.
    for (const char* folder : {"src", "tools", "plugins", "tests", "bench"}) {
      QDirIterator files(QStringLiteral(TESARO_SOURCE_DIR "/") + QLatin1String(folder), {"*.cpp", "*.h"}, QDir::Files,
                         QDirIterator::Subdirectories);
      while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        for (const MixedScriptLiteral& literal : MixedScriptLiterals(QString::fromUtf8(file.readAll()))) {
          // sizeof on the folder literal counts its terminating zero, one more than its length, so
          // the cut also removes the slash that follows the folder.
          if (literal.marked)
            ++marked;
          else
            unmarked << path.mid(sizeof(TESARO_SOURCE_DIR)) + u':' + QString::number(literal.line) + u' ' + literal.text;
        }
      }
    }
    QVERIFY2(unmarked.isEmpty(),
             qPrintable(QStringLiteral("kept spellings without a comment pointing to docs/GLOSSARY.md:\n") +
                        unmarked.join(u'\n')));
    // With no file found the first check would pass trivially; requiring at least one marked
    // spelling makes such a scan fail instead.
    QVERIFY2(marked > 0, "the scan found none of the kept spellings: were the sources found?");
  }
};

QTEST_MAIN(TestKeptSpellings)
#include "test_kept_spellings.moc"

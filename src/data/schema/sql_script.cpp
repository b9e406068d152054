/*
 * Splits the compiled-in schema script into single statements and finds a creating statement in
 * it. SplitSqlScript walks the text one character at a time, drops comments outside quotes and
 * cuts at the current terminator. Its flush step trims each piece and turns a "SET TERM" piece
 * into a new terminator instead of a statement. SchemaCreateStatement splits the whole script
 * again on every call and matches each statement's leading words.
 */
#include "data/schema/sql_script.h"

#include "data/schema/register_setup.h"

QStringList SplitSqlScript(const QString& script) {
  QStringList statements;
  QString terminator = QStringLiteral(";");
  QString current;

  // Empty pieces, such as two terminators in a row or a trailing comment, give no statement.
  auto flush = [&](const QString& text) {
    const QString statement = text.trimmed();
    if (statement.isEmpty()) return;
    const QStringList words = StatementWords(statement);
    if (words.size() == 3 && words[0].compare(QStringLiteral("SET"), Qt::CaseInsensitive) == 0 &&
        words[1].compare(QStringLiteral("TERM"), Qt::CaseInsensitive) == 0) {
      terminator = words[2];
      return;
    }
    statements << statement;
  };

  bool inQuote = false;
  for (qsizetype i = 0; i < script.size(); ++i) {
    const QChar c = script.at(i);
    if (!inQuote && c == u'/' && i + 1 < script.size() && script.at(i + 1) == u'*') {
      const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
      // end + 1 lands on the closing '/', and the loop's ++i steps past it; an unclosed comment
      // ends the script. The added space keeps the words on either side apart.
      i = end < 0 ? script.size() : end + 1;
      current += u' ';
      continue;
    }
    if (!inQuote && c == u'-' && i + 1 < script.size() && script.at(i + 1) == u'-') {
      const qsizetype end = script.indexOf(u'\n', i);
      // Stopping just before the line break keeps the break itself, so the next line's first word
      // stays separate from the text before the comment.
      i = end < 0 ? script.size() : end - 1;
      continue;
    }
    // A doubled apostrophe toggles twice, so 'it''s' stays one literal and a terminator inside it
    // is not a cut.
    if (c == u'\'') inQuote = !inQuote;
    if (!inQuote && script.mid(i, terminator.size()) == terminator) {
      // "SET TERM ^ ;" itself ends with the old terminator, so it arrives as "SET TERM ^".
      flush(current);
      current.clear();
      i += terminator.size() - 1;
      continue;
    }
    current += c;
  }
  // The last statement needs no terminator after it.
  flush(current);
  return statements;
}

QStringList StatementWords(const QString& statement) {
  return statement.simplified().split(u' ', Qt::SkipEmptyParts);
}

QString SchemaCreateStatement(const QString& kind, const QString& name) {
  for (const QString& statement : SplitSqlScript(QString::fromUtf8(RegisterSchemaScript()))) {
    const QStringList words = StatementWords(statement);
    // "CREATE TABLE NOM (" and "CREATE TABLE NOM(" alike: the name ends at its bracket.
    if (words.size() >= 3 && words[0].compare(QStringLiteral("CREATE"), Qt::CaseInsensitive) == 0 &&
        words[1].compare(kind, Qt::CaseInsensitive) == 0 &&
        words[2].section(u'(', 0, 0).compare(name, Qt::CaseInsensitive) == 0)
      return statement;
  }
  return {};
}

// Runs through the program's own schema script (register_schema.sql), the one SQL text the
// program reads rather than renders: it splits the script into statements (";" ends one,
// "SET TERM x ;" changes the terminator for trigger bodies, comments outside literals are
// dropped) and finds the statement that creates an object by the script's leading words.
#pragma once

#include <QString>
#include <QStringList>

QStringList SplitSqlScript(const QString& script);

// The words of a statement, split at blanks and line breaks ("CREATE", "TABLE", "NOM", "(", …).
QStringList StatementWords(const QString& statement);

// The schema script's statement that creates `kind` (TABLE, TRIGGER, …) `name`, compared
// without regard to case; empty when the script has none.
QString SchemaCreateStatement(const QString& kind, const QString& name);

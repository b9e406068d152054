/*
 * Reads and changes USERS rows by sign-in name or by key, with bound values. Both readers share
 * one select of the key and the full name and take their column by name, so the select's column
 * order does not matter. Nothing here commits.
 */
#include "data/users_table.h"

#include <QVariant>

#include "data/firebird/statement.h"

using namespace users_table;

namespace {
// A statement reading the row of `name`, its columns by name.
void OpenRowOf(Statement& query, const QString& name) {
  // Only the sign-in name is a bound value; the table and column names come from the fixed
  // constants.
  query.Prepare(QStringLiteral("select %1, %2 from %3 where %4 = ?").arg(kUserId, kFullName, kTable, kName));
  query.Bind(0, name);
  query.Open();
}
}  // namespace

std::optional<int> UserIdOf(Database& database, const QString& name) {
  Statement query(database);
  OpenRowOf(query, name);
  std::optional<int> userId;
  // Only the first fetched row is read.
  if (query.Next()) {
    const int column = query.ColumnIndex(QString(kUserId));
    if (!query.IsNull(column)) userId = query.Value(column).toInt();
  }
  query.Close();
  return userId;
}

QString UserFullNameOf(Database& database, const QString& name) {
  Statement query(database);
  OpenRowOf(query, name);
  QString fullName;
  if (query.Next()) {
    const int column = query.ColumnIndex(QString(kFullName));
    if (!query.IsNull(column)) fullName = query.Value(column).toString();
  }
  query.Close();
  return fullName;
}

void AddUserRow(Database& database, const QString& name, const QString& fullName) {
  Statement insert(database, QStringLiteral("insert into %1 (%2, %3) values (?, ?)").arg(kTable, kName, kFullName));
  // An empty full name is bound as a null QVariant, so the column is stored as NULL rather than
  // ''.
  insert.BindAll({name, fullName.isEmpty() ? QVariant() : QVariant(fullName)});
  insert.Execute();
}

void DeleteUserRow(Database& database, int userId) {
  Statement remove(database, QStringLiteral("delete from %1 where %2 = ?").arg(kTable, kUserId));
  remove.Bind(0, userId);
  remove.Execute();
}

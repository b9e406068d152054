/*
 * Writes INF_LOG records and reads them back through Statement. The insert is built as one SQL
 * text of quoted literals, while the readers bind their values as parameters and name the table
 * and columns through the action_log constants. WriteHistoryLine takes the user's name and id from
 * the data module and runs in whatever transaction the database is in. Each reader opens its
 * statement, walks the rows it needs and closes it before returning.
 */
#include "data/action_log.h"

#include "core/date_time.h"
#include "core/text_helpers.h"
#include "data/data_module.h"
#include "data/firebird/db_error.h"
#include "data/firebird/statement.h"
#include "data/sql_quote.h"

// S_DATE is left to the server's current_timestamp, so a record carries both the user's clock and
// the server's; the two numbers go in unquoted as plain decimal text.
QString ComposeLogActionSql(const QString& userName, int userId, const QString& kind, qint64 objectKey,
                            const QString& action, const QDateTime& clientNow) {
  return QStringLiteral("insert into inf_log(U_NAME,USER_ID,TYPE_T,T_ID,T_TEXT,C_DATE,S_DATE)values(") +
         QuoteSqlText(userName) + u',' + QString::number(userId) + u',' + QuoteSqlText(kind) + u',' +
         QString::number(objectKey) + u',' + QuoteSqlText(CollapseSpaces(action)) + u',' +
         QuoteSqlText(FormatDateTimeDropMidnight(clientNow)) + QStringLiteral(",current_timestamp)");
}

// The signed-in check comes first, so no statement is prepared for a line that could not name its
// user.
void WriteHistoryLine(TDataModule1& data, const HistoryLine& line) {
  if (!data.HasCurrentUser())
    throw DbError(QStringLiteral("Действието не може да бъде записано в историята: няма влязъл потребител."));
  Statement tq(data.Db(), ComposeLogActionSql(data.CurrentUserName(), data.CurrentUserId(), line.kind, line.objectKey,
                                              line.action, line.clientNow));
  tq.Execute();
}

std::vector<StoredHistoryLine> ReadHistoryLines(Database& database) {
  using namespace action_log;
  std::vector<StoredHistoryLine> lines;
  Statement query(database, QStringLiteral("select %1, %2, %3, %4 from %5 order by %6")
                                .arg(kUserName, kText, kClientDate, kServerDate, kTable, kLogId));
  query.Open();
  // Column positions are looked up by name once after Open, and the loop then reads each row by
  // those indexes.
  const int userName = query.ColumnIndex(QString(kUserName));
  const int text = query.ColumnIndex(QString(kText));
  const int clientDate = query.ColumnIndex(QString(kClientDate));
  const int serverDate = query.ColumnIndex(QString(kServerDate));
  while (query.Next()) {
    lines.push_back({query.Value(userName).toString(), query.Value(text).toString(),
                     query.Value(clientDate).toDateTime(), query.Value(serverDate).toDateTime()});
  }
  query.Close();
  return lines;
}

// count(*) without grouping yields exactly one row, so a user with no lines gets 0 rather than an
// empty result.
int HistoryLinesOfUser(Database& database, int userId) {
  using namespace action_log;
  Statement count(database, QStringLiteral("select count(*) from %1 where %2 = ?").arg(kTable, kUserId));
  count.Bind(0, userId);
  return count.ScalarValue().toInt();
}

std::optional<StoredHistoryLine> FirstHistoryLineStartingWith(Database& database, const QString& kind,
                                                              const QString& start) {
  using namespace action_log;
  // The text is a binary blob: a parameter typed by it would arrive as other bytes, so it is
  // cast to text and reaches the server in the register's code page, as the lines were written.
  Statement query(database, QStringLiteral("select first 1 %1, %2, %3, %4 from %5 where %6 = ? and %3 starting with "
                                           "cast(? as varchar(200)) order by %7")
                                .arg(kUserName, kClientDate, kText, kServerDate, kTable, kKind, kLogId));
  query.BindAll({kind, start});
  query.Open();
  std::optional<StoredHistoryLine> found;
  // Cells are read by their place in the select list: 0 user, 1 client date, 2 text, 3 server
  // date. Only the user name is trimmed; the text is returned as stored.
  if (query.Next())
    found = StoredHistoryLine{query.Value(0).toString().trimmed(), query.Value(2).toString(),
                              query.Value(1).toDateTime(), query.Value(3).toDateTime()};
  query.Close();
  return found;
}

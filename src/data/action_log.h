// The action history writer: one INF_LOG record per sign-in, sign-out and card change. A command
// hands its lines to its write scope (data/write_scope.h), which writes them in the change's own
// transaction just before it commits.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class Database;
class TDataModule1;

namespace action_log {
inline constexpr QLatin1StringView kTable{"INF_LOG"};
inline constexpr QLatin1StringView kLogId{"LOG_ID"};
inline constexpr QLatin1StringView kUserName{"U_NAME"};
inline constexpr QLatin1StringView kUserId{"USER_ID"};
inline constexpr QLatin1StringView kKind{"TYPE_T"};
inline constexpr QLatin1StringView kText{"T_TEXT"};
inline constexpr QLatin1StringView kClientDate{"C_DATE"};
inline constexpr QLatin1StringView kServerDate{"S_DATE"};
}  // namespace action_log

// Kinds of object a record is about.
inline constexpr const char* kLogKindSystem = "SYSTEM";
inline constexpr const char* kLogKindCard = "RGS_CARD";
inline constexpr const char* kLogKindPerson = "RGS_PERSON";

// The insert statement of one record. Every text is a quoted literal with its apostrophes
// doubled, so a name like O'Neil is stored rather than lost; the action text has its runs
// of blanks collapsed; the client time is "dd.mm.yyyy hh:mm:ss", or the date alone at midnight.
QString ComposeLogActionSql(const QString& userName, int userId, const QString& kind, qint64 objectKey,
                            const QString& action, const QDateTime& clientNow);

// One line of the history as a command hands it over.
struct HistoryLine {
  qint64 objectKey = 0;  // T_ID
  QString kind;          // TYPE_T: one of the kinds above
  QString action;        // T_TEXT
  QDateTime clientNow;   // the user's clock when the command made the line (C_DATE)
};

// Writes one record for the signed-in user, without committing; an error if nobody has signed
// in. Only the write scope calls it, so that a line never outlives its change.
void WriteHistoryLine(TDataModule1& data, const HistoryLine& line);

// A stored line as the history viewer lists it.
struct StoredHistoryLine {
  QString userName;      // U_NAME
  QString text;          // T_TEXT, whole
  QDateTime clientTime;  // C_DATE
  QDateTime serverTime;  // S_DATE
};
// Every stored line in LOG_ID order.
std::vector<StoredHistoryLine> ReadHistoryLines(Database& database);
// The oldest stored line of `kind` whose text begins with `start`; nothing when there is none.
std::optional<StoredHistoryLine> FirstHistoryLineStartingWith(Database& database, const QString& kind,
                                                              const QString& start);
// How many stored lines name the user `userId`.
int HistoryLinesOfUser(Database& database, int userId);

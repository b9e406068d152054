// The register's users table (USERS): the one spelling of its name and columns, and the
// statements that read and change its rows. Each clerk's sign-in name has a row; its USER_ID is
// written with every line of the action history.
#pragma once

#include <QString>
#include <optional>

class Database;

namespace users_table {
inline constexpr QLatin1StringView kTable{"USERS"};
inline constexpr QLatin1StringView kUserId{"USER_ID"};
inline constexpr QLatin1StringView kName{"NAME"};
inline constexpr QLatin1StringView kFullName{"FULL_NAME"};
}  // namespace users_table

// The USER_ID of the row whose NAME is `name`; nothing when there is none or its key is NULL.
// The name is bound, so a name with an apostrophe is looked up like any other.
std::optional<int> UserIdOf(Database& database, const QString& name);
// The FULL_NAME of that row; empty when there is no row or no full name.
QString UserFullNameOf(Database& database, const QString& name);
// Adds a row for `name` (an empty full name as NULL), in the running transaction.
void AddUserRow(Database& database, const QString& name, const QString& fullName);
// Deletes the row of `userId`, in the running transaction.
void DeleteUserRow(Database& database, int userId);

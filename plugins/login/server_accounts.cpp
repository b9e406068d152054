/*
 * Manages the Firebird server accounts (SRP) that hold a register role, through an administrator's
 * attachment, and checks a clerk's own name and password by attaching as them. Every name passes
 * through Identifier, which checks it again and uppercases it, before it is pasted into a
 * statement. Passwords go in as quoted text. Each writing operation commits inside a WriteScope of
 * its own. Creating commits the user before the grant, and dropping commits the revokes before the
 * DROP. The sign-in paths attach a fresh Database and detach it when they are done.
 */
#include "server_accounts.h"

#include <QRegularExpression>

#include "data/firebird/statement.h"
#include "data/schema/register_roles.h"
#include "data/sql_quote.h"
#include "data/write_scope.h"
#include "login_config.h"

namespace {
// The longest name the server keeps.
constexpr int kMaxServerLoginLength = 31;

// The name as an identifier in a statement. ServerLoginProblem lets through only names that
// need no quoting; checked again here, since the name is pasted into the statement.
QString Identifier(const QString& login) {
  // An invalid name throws LoginError with its reason, so no statement is built from it.
  // Uppercasing matches how the server keeps an unquoted identifier, so "clerk6" becomes CLERK6.
  if (const QString problem = ServerLoginProblem(login); !problem.isEmpty()) throw LoginError(problem);
  return ServerLoginName(login).toUpper();
}

// Revokes every register role other than keptRole that the account holds. An empty keptRole
// revokes them all. It runs in the caller's transaction and commits nothing.
void RevokeOtherGroups(Database& admin, const QString& login, const QString& keptRole) {
  const QString user = Identifier(login);
  for (const QString& role : RegisterRoles()) {
    if (role == keptRole) continue;
    // Roles are looked up one at a time in the membership rows ('M'), so REVOKE is issued only for
    // a role the account actually holds.
    Statement held(admin, QStringLiteral("select 1 from RDB$USER_PRIVILEGES where RDB$USER = ? and "
                                         "RDB$RELATION_NAME = ? and RDB$PRIVILEGE = 'M'"));
    held.BindAll({user, role});
    if (held.ScalarValue().isNull()) continue;
    admin.ExecuteImmediate(QStringLiteral("REVOKE %1 FROM %2").arg(role, user));
  }
}

// The server's answers to a wrong name or password and to an account it does not know.
bool IsLoginRefusal(const DbError& error) { return error.GdsCode() == kLoginRefusedCode; }

// Attaches `database` to the register as the clerk; false when the server refuses the name or
// password. Any other failure (a server out of reach) throws its DbError.
bool AttachedAs(Database& database, const QString& registerPath, const QString& login, const QString& password) {
  ConnectionParams params;
  params.path = registerPath;
  params.user = ServerLoginName(login);
  params.password = password;
  try {
    database.Attach(params);
    return true;
  } catch (const DbError& error) {
    // Only the refusal code becomes false. Any other DbError is rethrown, so a server out of reach
    // is not mistaken for a wrong password.
    if (IsLoginRefusal(error)) return false;
    throw;
  }
}
}  // namespace

// The rules are checked in order: empty, then length, then pattern. A 32-letter name gets the
// length reason, and "1abc" gets the pattern reason.
QString ServerLoginProblem(const QString& login) {
  static const QRegularExpression kName(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
  if (login.isEmpty()) return QStringLiteral("Потребителското име е празно.");
  if (login.size() > kMaxServerLoginLength)
    return QStringLiteral("Потребителското име на сървъра е по-дълго от %1 знака.").arg(kMaxServerLoginLength);
  if (!kName.match(login).hasMatch())
    return QStringLiteral("Потребителското име на сървъра започва с латинска буква и съдържа само латински букви, "
                          "цифри и „_“.");
  return {};
}

QString ServerPasswordProblem(const QString& password) {
  if (const QString problem = NewPasswordProblem(password); !problem.isEmpty()) return problem;
  // After the general rules, every character must lie in 0x21..0x7e. A space (0x20) or any
  // Cyrillic letter is refused.
  for (const QChar ch : password)
    if (ch.unicode() < 0x21 || ch.unicode() > 0x7e)
      return QStringLiteral("Паролата за сървъра съдържа само латински букви, цифри и знаци, без кирилица и интервали.");
  return {};
}

// Small letters, the opposite of Identifier, so "CLERK6" and "clerk6" give one name.
QString ServerLoginName(const QString& login) { return login.toLower(); }

void CreateServerAccount(Database& admin, const QString& login, const QString& password, const QString& rights) {
  // The rights group and the password are both checked before anything is written, so bad input
  // creates no account.
  const QString role = RegisterRoleOf(rights);
  if (role.isEmpty()) throw LoginError(RightsGroupProblem(rights));
  if (const QString problem = ServerPasswordProblem(password); !problem.isEmpty()) throw LoginError(problem);
  {
    // The grant names the account, so it is made first.
    WriteScope account(admin.DefaultTransaction(), CommitKind::Full);
    admin.ExecuteImmediate(QStringLiteral("CREATE USER %1 PASSWORD %2 USING PLUGIN Srp")
                               .arg(Identifier(login), QuoteSqlText(password)));
    // The account is committed alone. If the grant then throws, the account stays without a role.
    account.Commit();
  }
  GrantRightsGroup(admin, login, rights);
}

void SetServerAccountPassword(Database& admin, const QString& login, const QString& password) {
  if (const QString problem = ServerPasswordProblem(password); !problem.isEmpty()) throw LoginError(problem);
  WriteScope change(admin.DefaultTransaction(), CommitKind::Full);
  admin.ExecuteImmediate(
      QStringLiteral("ALTER USER %1 PASSWORD %2 USING PLUGIN Srp").arg(Identifier(login), QuoteSqlText(password)));
  change.Commit();
}

void GrantRightsGroup(Database& admin, const QString& login, const QString& rights) {
  const QString role = RegisterRoleOf(rights);
  if (role.isEmpty()) throw LoginError(RightsGroupProblem(rights));
  // The revokes and the grant share this transaction and commit together. The account ends up
  // holding only `role` among the register roles.
  WriteScope grant(admin.DefaultTransaction(), CommitKind::Full);
  RevokeOtherGroups(admin, login, role);
  admin.ExecuteImmediate(QStringLiteral("GRANT %1 TO %2").arg(role, Identifier(login)));
  grant.Commit();
}

void DropServerAccount(Database& admin, const QString& login) {
  {
    // The roles are taken away and committed first, then the user is dropped in a second
    // transaction.
    WriteScope revoke(admin.DefaultTransaction(), CommitKind::Full);
    RevokeOtherGroups(admin, login, QString());
    revoke.Commit();
  }
  WriteScope drop(admin.DefaultTransaction(), CommitKind::Full);
  admin.ExecuteImmediate(QStringLiteral("DROP USER %1 USING PLUGIN Srp").arg(Identifier(login)));
  drop.Commit();
}

bool IsServerAdministrator(Database& attached) {
  // Anyone else sees only their own account in SEC$USERS and may change only their own password.
  Statement query(attached, QStringLiteral("select 1 from RDB$DATABASE where CURRENT_USER = 'SYSDBA' or "
                                           "CURRENT_ROLE = 'RDB$ADMIN' or exists(select 1 from SEC$USERS where "
                                           "SEC$USER_NAME = CURRENT_USER and SEC$ADMIN)"));
  // A row comes back only when one of the three conditions holds. Null means the account is no
  // administrator.
  return !query.ScalarValue().isNull();
}

bool ServerAccountExists(Database& admin, const QString& login) {
  // The name is matched uppercased and only for the Srp plugin, so an account of the same name
  // under another plugin does not count.
  Statement query(admin, QStringLiteral("select 1 from SEC$USERS where SEC$USER_NAME = ? and SEC$PLUGIN = 'Srp'"));
  query.Bind(0, Identifier(login));
  return !query.ScalarValue().isNull();
}

QList<ServerAccount> RegisterServerAccounts(Database& admin) {
  // Type 8 rows are grants to users. trim removes the padding of the system columns. The ordering
  // keeps each user's rows together, sorted by role name.
  Statement query(admin, QStringLiteral("select trim(RDB$USER), trim(RDB$RELATION_NAME) from RDB$USER_PRIVILEGES "
                                        "where RDB$PRIVILEGE = 'M' and RDB$USER_TYPE = 8 order by 1, 2"));
  query.Open();
  QList<ServerAccount> accounts;
  while (query.Next()) {
    const QString rights = RightsGroupOfRole(query.Value(1).toString());
    // Roles that map to no rights group are skipped.
    if (rights.isEmpty()) continue;
    const QString login = ServerLoginName(query.Value(0).toString());
    // Several groups' roles (granted by hand): the highest counts, as at sign-in.
    if (!accounts.isEmpty() && accounts.last().login == login) continue;
    accounts << ServerAccount{login, rights};
  }
  query.Close();
  return accounts;
}

QString GrantedRightsGroup(Database& attached) {
  Statement query(attached, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$USER_PRIVILEGES "
                                           "where RDB$USER = CURRENT_USER and RDB$PRIVILEGE = 'M' and "
                                           "RDB$USER_TYPE = 8"));
  query.Open();
  QString best;
  while (query.Next()) {
    const QString rights = RightsGroupOfRole(query.Value(0).toString());
    // "USER1" is the highest group and sorts first.
    if (!rights.isEmpty() && (best.isEmpty() || rights < best)) best = rights;
  }
  query.Close();
  return best;
}

bool ChangeOwnServerPassword(const QString& registerPath, const QString& login, const QString& oldPassword,
                             const QString& newPassword) {
  // An invalid name returns false without contacting the server, just as a refused password does.
  if (!ServerLoginProblem(login).isEmpty()) return false;
  Database database;
  if (!AttachedAs(database, registerPath, login, oldPassword)) return false;
  // The new password is checked only after the old one is accepted, so a wrong old password gives
  // false even when the new one is also unacceptable.
  if (const QString problem = ServerPasswordProblem(newPassword); !problem.isEmpty()) throw LoginError(problem);
  // ALTER CURRENT USER changes the attached account's own password, which a non-administrator may
  // do.
  database.ExecuteImmediate(QStringLiteral("ALTER CURRENT USER SET PASSWORD %1").arg(QuoteSqlText(newPassword)));
  database.Detach();
  return true;
}

ServerSignIn CheckServerCredentials(const QString& registerPath, const QString& login, const QString& password,
                                    QString* rights) {
  // Cleared first, so every Refused return leaves `rights` empty.
  rights->clear();
  // An empty password is refused without attaching.
  if (!ServerLoginProblem(login).isEmpty() || password.isEmpty()) return ServerSignIn::Refused;
  Database database;
  if (!AttachedAs(database, registerPath, login, password)) return ServerSignIn::Refused;
  *rights = GrantedRightsGroup(database);
  database.Detach();
  return ServerSignIn::Accepted;
}

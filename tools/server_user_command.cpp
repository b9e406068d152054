/*
 * Manages a register's server accounts with the add, passwd, remove, list and migrate-roles
 * actions. RunServerUser first builds the administrator's connection from ISC_USER and
 * ISC_PASSWORD or from terminal prompts, and attaches a Database with it. It refuses a
 * non-administrator before add, remove or migrate-roles, then dispatches to the action. The
 * actions keep three things in step: the server's accounts, the register's users table and the
 * workstation login file. Refusals are thrown as LoginError, while a password that cannot be read
 * makes an action return kExitFailure.
 */
#include "server_user_command.h"

#include "admin_connection.h"
#include "admin_exit.h"
#include "data/firebird/statement.h"
#include "data/schema/register_roles.h"
#include "data/users_table.h"
#include "login_accounts.h"
#include "password_prompt.h"
#include "server_accounts.h"

namespace {
// The server administrator's connection to the register: ISC_USER and ISC_PASSWORD, else asked
// on the terminal. The password is used for this run only.
std::optional<ConnectionParams> AdministratorParams(const ServerUserRequest& request, QTextStream& in,
                                                    QTextStream& out, QTextStream& err) {
  ConnectionParams params;
  params.path = request.registerPath;
  params.user = qEnvironmentVariable("ISC_USER");
  params.password = qEnvironmentVariable("ISC_PASSWORD");
  // A password in the environment means no prompt at all; a missing ISC_USER then defaults to
  // SYSDBA.
  if (!params.password.isEmpty()) {
    if (params.user.isEmpty()) params.user = QStringLiteral("SYSDBA");
    // A clerk's own account lists the register's users under its group's role.
    params.role = AccountRole(params);
    return params;
  }
  // Without a terminal there is no way to ask, so only the environment variables are accepted.
  if (!request.stdinIsTerminal) {
    err << "Задайте потребителя и паролата на администратора на сървъра в ISC_USER и ISC_PASSWORD.\n";
    return std::nullopt;
  }
  if (params.user.isEmpty()) {
    out << "Администратор на сървъра [SYSDBA]: " << Qt::flush;
    // A blank line, or input that ends, leaves the name empty, which falls back to SYSDBA.
    params.user = in.readLine().trimmed();
    if (params.user.isEmpty()) params.user = QStringLiteral("SYSDBA");
  }
  bool ended = false;
  params.password = AskHidden(in, out, QStringLiteral("Парола на %1: ").arg(params.user), &ended);
  // `ended` is set when input ends before a password line arrives.
  if (ended) return std::nullopt;
  params.role = AccountRole(params);
  return params;
}

// Turns a non-empty problem text from a check into a LoginError carrying that text.
void Require(const QString& problem) {
  if (!problem.isEmpty()) throw LoginError(problem);
}

// The server's accounts are managed by its administrator; a clerk's own account may change only
// its own password, and sees no other account to say whether it exists.
void RequireAdministrator(Database& admin, const ConnectionParams& params) {
  if (IsServerAdministrator(admin)) return;
  throw LoginError(QStringLiteral("„%1“ не е администратор на сървъра: потребителите и паролите им се управляват с "
                                  "акаунта на администратора (ISC_USER и ISC_PASSWORD). Своята парола служителят "
                                  "сменя от програмата.")
                       .arg(params.user));
}

// Exactly one name is accepted. It is checked by ServerLoginProblem and returned in the form
// ServerLoginName gives it.
QString OneLogin(const ServerUserRequest& request) {
  if (request.args.positional.size() != 1)
    throw LoginError(QStringLiteral("user %1 приема едно потребителско име.").arg(request.action));
  const QString login = request.args.positional.first();
  Require(ServerLoginProblem(login));
  return ServerLoginName(login);
}

// The workstation's login file names the register; the clerks' accounts and passwords are the
// server's, so it keeps no password for it, and after a migration no user list either.
void PointLoginFileAt(const QString& configPath, const QString& registerPath, bool dropUsers) {
  LoginConfig config = ReadLoginConfig(configPath);
  // The register's entry gets the path and two empty strings, so the file keeps no password for
  // it.
  config.databases.insert(QString::fromLatin1(kRegisterDatabaseId), LoginDatabase{registerPath, QString(), QString()});
  if (dropUsers) config.users.clear();
  WriteLoginConfig(configPath, config);
}

// Every check runs before the password is asked for, in this order: the name, --rights, the full
// name, and whether the account already exists. After the password, the server account is made,
// then the register user, then the login file entry; the user list is kept.
int Add(const ServerUserRequest& request, Database& admin, const ConnectionParams& params, QTextStream& in,
        QTextStream& out, QTextStream& err) {
  const QString login = OneLogin(request);
  if (!request.args.Has(QStringLiteral("rights")))
    throw LoginError(QStringLiteral("Липсва --rights (USER1, USER2, USER3, USER4 или USER6)."));
  const QString rights = request.args.Option(QStringLiteral("rights"));
  const QString fullName = request.args.Option(QStringLiteral("name")).trimmed();
  Require(FullNameProblem(fullName));
  if (ServerAccountExists(admin, login))
    throw LoginError(QStringLiteral("Потребителят „%1“ вече съществува на сървъра.").arg(login));
  const std::optional<QString> password =
      ReadNewPassword(in, out, err, request.passwordsFromStdin, request.stdinIsTerminal);
  if (!password) return kExitFailure;
  Require(ServerPasswordProblem(*password));
  CreateServerAccount(admin, login, *password, rights);
  EnsureRegisterUser(params, login, fullName);
  PointLoginFileAt(request.configPath, request.registerPath, false);
  out << "Потребителят „" << login << "“ е добавен на сървъра с права " << rights << ".\n"
      << "Регистър: " << request.registerPath << '\n';
  return kExitOk;
}

int Passwd(const ServerUserRequest& request, Database& admin, const ConnectionParams& params, QTextStream& in,
           QTextStream& out, QTextStream& err) {
  const QString login = OneLogin(request);
  // An unknown name first goes through RequireAdministrator. A clerk therefore gets the
  // not-administrator refusal and learns nothing about whether the account exists.
  if (!ServerAccountExists(admin, login)) {
    RequireAdministrator(admin, params);
    throw LoginError(QStringLiteral("Няма потребител „%1“.").arg(login));
  }
  const std::optional<QString> password =
      ReadNewPassword(in, out, err, request.passwordsFromStdin, request.stdinIsTerminal);
  if (!password) return kExitFailure;
  // An existing account may reach here without the administrator check, and the server decides
  // whether this connection may change the password.
  SetServerAccountPassword(admin, login, *password);
  out << "Паролата на „" << login << "“ е сменена.\n";
  return kExitOk;
}

int Remove(const ServerUserRequest& request, Database& admin, const ConnectionParams& params, QTextStream& out) {
  const QString login = OneLogin(request);
  // The server account is dropped first. Only then is the register's users row removed, or kept,
  // and the outcome reported.
  if (!ServerAccountExists(admin, login)) throw LoginError(QStringLiteral("Няма потребител „%1“.").arg(login));
  DropServerAccount(admin, login);
  out << "Акаунтът на „" << login << "“ на сървъра е премахнат.\n";
  SayRegisterUserRemoval(RemoveRegisterUser(params, login), out);
  return kExitOk;
}

int List(const ServerUserRequest& request, Database& admin, QTextStream& out) {
  if (!request.args.positional.isEmpty()) throw LoginError(QStringLiteral("user list не приема имена."));
  out << "Регистър: " << request.registerPath << '\n';
  const QList<ServerAccount> accounts = RegisterServerAccounts(admin);
  if (accounts.isEmpty()) {
    out << "Няма потребители.\n";
    return kExitOk;
  }
  // The name column is at least 12 wide, or two wider than the longest login; the rights column is
  // padded to 7.
  qsizetype width = 12;
  for (const ServerAccount& account : accounts) width = qMax(width, account.login.size() + 2);
  out << QStringLiteral("Потребител").leftJustified(width) << QStringLiteral("Права  ") << "Име\n";
  for (const ServerAccount& account : accounts)
    out << account.login.leftJustified(width) << account.rights.leftJustified(7) << UserFullNameOf(admin, account.login)
        << '\n';
  return kExitOk;
}

// An existing register on a server and the users of the login file: the roles made in the
// register, each user an account (a new one asks for its password) holding their group's role,
// and the login file left with the register's path only.
int MigrateRoles(const ServerUserRequest& request, Database& admin, const ConnectionParams& params, QTextStream& in,
                 QTextStream& out, QTextStream& err) {
  if (!request.args.positional.isEmpty()) throw LoginError(QStringLiteral("user migrate-roles не приема имена."));
  // The roles are created before any user is handled, so GrantRightsGroup and CreateServerAccount
  // find them.
  CreateRegisterRoles(admin);
  out << "Ролите на групите права са създадени в регистъра " << request.registerPath << ".\n";
  const LoginConfig config = ReadLoginConfig(request.configPath);
  int refused = 0;
  for (const LoginUser& user : config.users) {
    if (const QString problem = ServerLoginProblem(user.login); !problem.isEmpty()) {
      err << "„" << user.login << "“ е пропуснат: " << problem << '\n';
      ++refused;
      continue;
    }
    // A rights group with no register role is skipped, like a bad login, and counted as refused.
    if (RegisterRoleOf(user.rights).isEmpty()) {
      err << "„" << user.login << "“ е пропуснат: " << RightsGroupProblem(user.rights) << '\n';
      ++refused;
      continue;
    }
    const QString login = ServerLoginName(user.login);
    if (ServerAccountExists(admin, login)) {
      GrantRightsGroup(admin, login, user.rights);
    } else {
      out << "Нова парола на сървъра за „" << login << "“.\n" << Qt::flush;
      const std::optional<QString> password =
          ReadNewPassword(in, out, err, request.passwordsFromStdin, request.stdinIsTerminal);
      // A failed password read stops at once. Users handled before it keep their accounts, and the
      // login file is not touched.
      if (!password) return kExitFailure;
      Require(ServerPasswordProblem(*password));
      CreateServerAccount(admin, login, *password, user.rights);
    }
    EnsureRegisterUser(params, login, user.fullName);
    out << "„" << login << "“: " << user.rights << '\n';
  }
  // Any skipped user leaves the login file as it was, so the users still to be moved are not lost
  // from it.
  if (refused > 0) {
    err << "Файлът " << request.configPath << " остава непроменен, докато всички потребители не бъдат прехвърлени.\n";
    return kExitFailure;
  }
  PointLoginFileAt(request.configPath, request.registerPath, true);
  out << "Файлът " << request.configPath << " вече посочва само регистъра, без потребители и пароли.\n";
  return kExitOk;
}
}  // namespace

// The administrator check for add, remove and migrate-roles runs right after attaching, before any
// action asks for a password.
int RunServerUser(const ServerUserRequest& request, QTextStream& in, QTextStream& out, QTextStream& err) {
  const std::optional<ConnectionParams> params = AdministratorParams(request, in, out, err);
  if (!params) return kExitFailure;
  Database admin;
  admin.Attach(*params);
  const QString& action = request.action;
  // Refused before any password is asked for; listing the register's accounts and changing
  // one's own password are left to the server to allow.
  if (action == QLatin1String("add") || action == QLatin1String("remove") || action == QLatin1String("migrate-roles"))
    RequireAdministrator(admin, *params);
  if (action == QLatin1String("add")) return Add(request, admin, *params, in, out, err);
  if (action == QLatin1String("passwd")) return Passwd(request, admin, *params, in, out, err);
  if (action == QLatin1String("remove")) return Remove(request, admin, *params, out);
  if (action == QLatin1String("list")) return List(request, admin, out);
  // Any action not matched above runs MigrateRoles.
  return MigrateRoles(request, admin, *params, in, out, err);
}

void SayRegisterUserRemoval(RegisterUserRemoval removal, QTextStream& out) {
  switch (removal) {
    case RegisterUserRemoval::Removed:
      out << "Редът му в таблица users на регистъра е изтрит.\n";
      break;
    case RegisterUserRemoval::KeptForHistory:
      out << "Редът му в таблица users на регистъра остава, защото историята на действията се позовава на него.\n";
      break;
    // The login had no row in the register, so nothing more is said.
    case RegisterUserRemoval::NotThere:
      break;
  }
}

// Building the connection settings of a command.
#include "admin_connection.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QtDebug>

#include "data/firebird/db_error.h"
#include "data/schema/register_roles.h"
#include "server_accounts.h"

namespace {
// The role of the rights group the account holds in the register on a server (the most capable
// when it holds several), as the program asks for it at sign-in; without it a clerk's account
// may read nothing. The server's administrator and the register's owner need none. When the
// register cannot be asked (not made yet, a wrong password, a server out of reach) there is no
// role, and the command's own connection says why.
QString AccountRole(const ConnectionParams& params) {
  if (params.user.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0) return {};
  try {
    Database database;
    database.Attach(params);
    const QString role = RegisterRoleOf(GrantedRightsGroup(database));
    database.Detach();
    return role;
  } catch (const DbError&) {
    return {};
  }
}
}  // namespace

ConnectionParams AdminConnection(const QString& path, const ParsedArgs& args) {
  const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  ConnectionParams params;
  // The embedded engine would resolve a relative name against its own idea of the folder.
  params.path = IsServerPath(path) ? path : QFileInfo(path).absoluteFilePath();
  QString envUser = env.value(QStringLiteral("ISC_USER"));
  if (envUser.isEmpty()) envUser = QStringLiteral("SYSDBA");
  params.user = args.Option(QStringLiteral("user"), envUser);
  params.password = args.Option(QStringLiteral("password"), env.value(QStringLiteral("ISC_PASSWORD")));
  if (args.Has(QStringLiteral("password"))) qWarning().noquote() << PasswordOnCommandLineWarning();
  if (IsServerPath(params.path)) params.role = AccountRole(params);
  return params;
}

QString PasswordOnCommandLineWarning() {
  return QStringLiteral("Внимание: паролата от --password се вижда от всеки потребител на компютъра в списъка на "
                        "процесите (ps). Задайте я в променливата ISC_PASSWORD.");
}

std::vector<OptionRule> CredentialRules() {
  return {{QStringLiteral("user"), OptionKind::Name}, {QStringLiteral("password"), OptionKind::Secret}};
}

std::vector<OptionRule> WithCredentials(std::vector<OptionRule> rules) {
  for (OptionRule& rule : CredentialRules()) rules.push_back(std::move(rule));
  return rules;
}

bool RegisterFileMissing(const ConnectionParams& params, QTextStream& err) {
  if (IsServerPath(params.path) || QFileInfo(params.path).isFile()) return false;
  err << "Файлът " << params.path << " не съществува; първо създайте регистъра с init-db.\n";
  return true;
}

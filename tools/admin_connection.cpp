// Building the connection settings of a command.
#include "admin_connection.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QtDebug>

#include "data/firebird/db_error.h"
#include "data/schema/register_roles.h"
#include "server_accounts.h"

QString AccountRole(const ConnectionParams& params) {
  if (params.user.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0) return {};
  try {
    Database database;
    database.Attach(params);
    const QString role = RegisterRoleOf(GrantedRightsGroup(database));
    database.Detach();
    return role;
  } catch (const DbError&) {
    // No role to ask for: the command's own connection then fails with the server's reason
    // (a wrong password, an unknown account) or works under the account's default rights.
    return {};
  }
}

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

// Signing the user in to the register and out of it.
#include "session/work_session.h"

#include "core/messages.h"
#include "core/user_directory.h"
#include "data/action_log.h"
#include "data/data_module.h"
#include "data/users_table.h"
#include "data/write_scope.h"
#include "data/schema/register_roles.h"
#include "register/rights.h"
#include "session/login_record.h"
#include "session/settings_file.h"

ConnectionParams ConnectionFromRecord(const TLogInfoRec& record) {
  ConnectionParams params;
  params.path = record.DatabasePath();
  params.user = record.DatabaseUser();
  params.password = record.DatabasePassword();
  // On a server the clerk's own account works under their group's role; a role the account
  // does not hold gives nothing, so the record cannot raise the clerk's rights.
  if (IsServerPath(params.path)) params.role = RegisterRoleOf(record.RightsGroup());
  params.pageCacheLimitMb = PageCacheLimitMb(kDefaultPageCacheLimitMb);
  return params;
}

QString UnknownRightsGroupText(const QString& group) {
  return QStringLiteral("Непозната група права „%1“; групите са USER1, USER2, USER3, USER4 и USER6. Моля "
                        "предупредете администратора!")
      .arg(group);
}

bool SignIn(TDataModule1& data, const TLogInfoRec& record, QWidget* parent) {
  // Any other group gives no level (NoGroup), which passes every rights test but the settings': a
  // mistyped group in a login library's files must not make a clerk nearly an administrator.
  if (RightsLevelOf(record.RightsGroup()) == RightsLevel::NoGroup) {
    ShowMessage(parent, UnknownRightsGroupText(record.RightsGroup()), QStringLiteral("Грешка"), MessageIcon::Error);
    return false;
  }
  const QString name = record.UserName();
  WriteLastUser(record.UserLogin(), parent);
  const std::optional<int> userId = UserIdOf(data.Db(), name);
  if (!userId) {
    ShowMessage(parent, QString::fromUtf8(kUnknownUserMessage), QStringLiteral("Грешка"), MessageIcon::Error);
    return false;
  }
  data.SetCurrentUser(name, *userId);
  // The open register list stays open: a retaining commit closes no data set.
  WriteScope scope(data, CommitKind::Retaining);
  scope.AddHistory(*userId, QString::fromLatin1(kLogKindSystem), QStringLiteral("Влизане на потребител с име ") + name);
  scope.Commit();
  return true;
}

void SignOut(TDataModule1& data) {
  if (data.HasCurrentUser()) {
    // Closing the connection commits, so the line is stored with the session's last changes.
    WriteScope scope(data, CommitKind::LeftOpen);
    scope.AddHistory(data.CurrentUserId(), QString::fromLatin1(kLogKindSystem),
                     QStringLiteral("Излизане на потребител с име ") + data.CurrentUserName());
    scope.Commit();
  }
  data.Disconnect();
}

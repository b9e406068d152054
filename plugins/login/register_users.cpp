// Creating the register and adding and removing rows of its users table.
#include "register_users.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/firebird/cp1251.h"
#include "data/firebird/statement.h"
#include "data/schema/register_setup.h"
#include "data/action_log.h"
#include "data/nom_table.h"
#include "data/users_table.h"
#include "data/write_scope.h"
#include "login_config.h"

namespace {
// One short attachment per operation; the program attaches to the same file afterwards.
class Attached {
 public:
  // An Attach that throws leaves the constructor, so no operation runs on an unattached database.
  explicit Attached(const ConnectionParams& params) { db_.Attach(params); }
  ~Attached() {
    try {
      // Only a connection that is still open is detached; CreateRegisterFile's own Database
      // detaches explicitly instead.
      if (db_.IsConnected()) db_.Detach();
    } catch (const DbError&) {
      // A destructor may not throw; the operation's own error, if any, is already on its way.
    }
  }
  Database& Db() { return db_; }

 private:
  Database db_;
};

}  // namespace

bool RegisterExists(const ConnectionParams& params) {
  // A server path counts as existing without asking the server; a local one counts as existing
  // only when its file is there.
  return IsServerPath(params.path) || QFileInfo::exists(params.path);
}

void CreateRegisterFile(const ConnectionParams& params, const QString& municipality) {
  if (IsServerPath(params.path))
    throw LoginError(QStringLiteral("Регистър на сървър не се създава оттук; използвайте „tesaro-admin init-db“."));
  if (municipality.size() > kMunicipalityLength)
    throw LoginError(QStringLiteral("Името на общината е по-дълго от %1 знака.").arg(kMunicipalityLength));
  if (!FitsCp1251(municipality))
    throw LoginError(QStringLiteral("Името на общината съдържа знаци, които регистърът не може да съхрани."));
  // An existing file is refused, so CreateRegister never runs over a register that is already
  // present.
  if (QFileInfo::exists(params.path))
    throw LoginError(QStringLiteral("Файлът %1 вече съществува; регистърът не е създаден.").arg(params.path));
  const QString folder = QFileInfo(params.path).absolutePath();
  if (!QDir().mkpath(folder)) throw LoginError(QStringLiteral("Папката %1 не може да бъде създадена.").arg(folder));

  Database database;
  try {
    // A failing creation drops what it made, so nothing half-made blocks the next attempt.
    CreateRegister(database, params, municipality);
    database.Detach();
  } catch (const DbError& error) {
    // A DbError reaches the caller as a LoginError with the database's message appended.
    throw LoginError(QStringLiteral("Регистърът не е създаден: %1").arg(error.Message()));
  }
}

bool EnsureRegisterUser(const ConnectionParams& params, const QString& login, const QString& fullName) {
  Attached attached(params);
  Database& db = attached.Db();
  // A login already in the table gives false and writes nothing; the stored full name is not
  // updated.
  if (UserIdOf(db, login)) return false;
  WriteScope scope(db.DefaultTransaction(), CommitKind::Full);
  AddUserRow(db, login, fullName);
  scope.Commit();
  return true;
}

RegisterUserRemoval RemoveRegisterUser(const ConnectionParams& params, const QString& login) {
  Attached attached(params);
  Database& db = attached.Db();
  const std::optional<int> userId = UserIdOf(db, login);
  if (!userId) return RegisterUserRemoval::NotThere;
  // A user whom history lines name keeps the row, so those lines still point at a user.
  if (HistoryLinesOfUser(db, *userId) > 0) return RegisterUserRemoval::KeptForHistory;
  WriteScope scope(db.DefaultTransaction(), CommitKind::Full);
  DeleteUserRow(db, *userId);
  scope.Commit();
  return RegisterUserRemoval::Removed;
}

QString LoginErrorText(const std::exception& error) {
  // An AppError gives its own message; any other exception gives what(), decoded with the local
  // 8-bit encoding.
  if (const auto* known = dynamic_cast<const AppError*>(&error)) return known->Message();
  return QString::fromLocal8Bit(error.what());
}

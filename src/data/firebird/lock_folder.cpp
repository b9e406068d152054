/*
 * Picks the lock folder: the first candidate folder private to this user, making a missing one and
 * narrowing it to its owner. Candidates come from the user's standard locations, with a
 * user-tagged folder in the temporary folder last.
 */
#include "data/firebird/lock_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString PrivateLockFolder(const QStringList& candidates) {
  for (const QString& folder : candidates) {
    // Only a path where nothing stands is made; the symbolic link test also catches a dangling
    // link, which exists() reports as missing.
    if (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink()) {
      // Made by us: the last step is ours alone, whatever the umask allowed.
      if (!QDir().mkpath(folder)) continue;
      MakeFolderPrivate(folder);
    }
    // A folder that already stood, or one whose narrowing failed, is used only if it passes the
    // check.
    if (IsPrivateFolder(folder)) return folder;
  }
  return {};
}

QStringList LockFolderCandidates() {
  QStringList candidates;
  const auto add = [&](QStandardPaths::StandardLocation location, const QString& name) {
    const QString base = QStandardPaths::writableLocation(location);
    if (!base.isEmpty()) candidates << base + name;
  };
  add(QStandardPaths::GenericCacheLocation, QStringLiteral("/tesaro/firebird-lock"));
  add(QStandardPaths::RuntimeLocation, QStringLiteral("/tesaro-firebird-lock"));
  add(QStandardPaths::GenericDataLocation, QStringLiteral("/tesaro/firebird-lock"));
  // The tag keeps users of a shared temporary folder from reaching for the same name.
  candidates << QDir::tempPath() + QStringLiteral("/tesaro-firebird-lock-%1").arg(UserTag());
  return candidates;
}

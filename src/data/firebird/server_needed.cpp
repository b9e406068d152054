/*
 * Returns the clerk's message refusing a register named as a local file where no embedded engine
 * exists; empty when the engine exists or IsServerPath accepts the path.
 */
#include "data/firebird/server_needed.h"

#include "data/firebird/database.h"

QString ServerNeededProblem(const QString& path, bool embeddedAvailable) {
  if (embeddedAvailable || IsServerPath(path)) return {};
  return QStringLiteral(
             "Регистърът „%1“ е файл на този компютър, а тази версия на Tesaro работи само с регистър на "
             "сървър на Firebird. Посочете регистъра с името на сървъра, например "
             "„сървър:/var/lib/firebird/3.0/data/register.fdb“.")
      .arg(path);
}

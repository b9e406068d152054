#include "register_build_site.h"

#include <QFileInfo>
#include <cerrno>

#include "admin_system_calls.h"
#include "admin_temporaries.h"
#include "core/app_error.h"
#include "core/file_error_reason.h"

RegisterBuildSite::RegisterBuildSite(const ConnectionParams& finalParams)
    : final_(finalParams), building_(finalParams) {
  if (IsServerPath(final_.path)) return;
  const QString beside = QFileInfo(final_.path).absolutePath();
  RemoveStaleAdminTemporaries(beside);
  // QTemporaryDir makes the folder the owner's only, so the register file the engine makes in it
  // (mode 0660) is out of others' reach before it is made private.
  folder_ = std::make_unique<QTemporaryDir>(AdminTemporaryPattern(beside));
  if (!folder_->isValid())
    throw AppError(QStringLiteral("Във %1 не може да бъде направена временна папка за новия регистър: %2")
                       .arg(beside, folder_->errorString()));
  building_.path = folder_->filePath(QFileInfo(final_.path).fileName());
}

void RegisterBuildSite::MoveIntoPlace() {
  if (moved_ || !folder_) {
    moved_ = true;
    return;
  }
  if (const int error = MoveWithoutReplacing(building_.path, final_.path); error != 0)
    throw AppError(error == EEXIST
                       ? QStringLiteral("Файлът %1 вече съществува; новият регистър не го презаписва.").arg(final_.path)
                       : QStringLiteral("Новият регистър не може да бъде преместен в %1: %2.")
                             .arg(final_.path, FileErrorReason(error)));
  moved_ = true;
}

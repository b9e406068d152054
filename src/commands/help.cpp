// The help command of the main window.
#include "commands/help.h"

#include "core/desktop.h"
#include "core/messages.h"
#include "core/program_files.h"

bool OpenUserGuide(QWidget* parent) {
  const QString guide = ProgramFile(ProgramFileKind::Document, QStringLiteral("Tesaro.pdf"));
  // When the desktop cannot open the guide, a warning in English is shown and the caller gets
  // false.
  if (OpenWithAssociatedProgram(guide)) return true;
  ShowMessage(parent, QStringLiteral("Couldn't execute the application"), QStringLiteral("Error"),
              MessageIcon::Warning);
  return false;
}

/*
 * Shows the user what came of saving a card. Each stored exception is rethrown into the error
 * display, and a success message follows only for a save that took place.
 */
#include "card/ui/save_outcome_display.h"

#include <QCoreApplication>

#include "core/error_display.h"
#include "core/messages.h"

namespace {
void ShowError(QWidget* parent, const std::exception_ptr& error) {
  // An empty pointer means that no error of this kind occurred.
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    ShowErrorDisplay(parent, e);
  }
}
}  // namespace

void ShowSaveOutcome(const SaveOutcome& outcome, CardMode mode, QWidget* parent) {
  ShowError(parent, outcome.failure);
  ShowError(parent, outcome.listFailure);
  if (outcome.Saved())
    ShowMessage(parent, SavedCardMessage(mode), QCoreApplication::applicationName(), MessageIcon::Information);
}

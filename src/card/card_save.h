// Saving a card: the card into RGS_CARD, the members grid into RGS_PERSON, the change
// history and the card's classification, in one transaction that is undone on any error.
#pragma once

#include <QString>
#include <exception>
#include <functional>

#include "card/card_form.h"

class TDataModule1;

// How a save ended.
enum class SaveStatus {
  Saved,
  NotAllowed,  // a stored card without the right to change it: nothing done, nothing to show
  Refused,     // a value the card cannot hold, or a card key that is gone: nothing written
  Conflict,    // another workstation saved the card since it was loaded: nothing written
  Failed,      // the database refused the save: nothing of it stays
};

struct SaveOutcome {
  SaveStatus status = SaveStatus::NotAllowed;
  int cardId = 0;        // the card saved (the new key for a new card)
  QString regNum;        // its registration number
  RememberedCardState remembered;  // the values the next save compares against
  // Refused, Conflict, Failed: the error, as the error display shows it.
  std::exception_ptr failure;
  // The save is done (or undone), but the register list could not be put back on the card:
  // that error, shown after the save's own.
  std::exception_ptr listFailure;

  bool Saved() const { return status == SaveStatus::Saved; }
  // The error's text for a caller without a window (empty when there is none).
  QString FailureText() const;
};

// Saves `form` as a new card or over card `cardId` and tells how it went; it shows nothing.
// On success `form` gets the registration number and the placement history as stored; on
// failure it is left as it was and nothing of this save stays in the database. A stored card
// without `canEdit` is NotAllowed. The register list is open again afterwards, on the saved
// card when it lists it. A new card ends with a full commit, a stored one with a retaining
// commit; either begins with a full commit of what waits in the transaction.
SaveOutcome SaveCard(TDataModule1& data, CardForm& form, CardMode mode, bool canEdit, int cardId,
                     const RememberedCardState& remembered);

// "Данните са регистрирани успешно!" for a new card, "Данните са актуализирани успешно!" for a
// stored one: what the clerk is told after a save.
QString SavedCardMessage(CardMode mode);

// A test hook, not a dialog: runs after a new card's number was taken and before the card is
// written, so that a test can put another workstation's save into that moment. Nothing is
// installed outside tests; an empty function removes the one installed.
using NewCardNumberHook = std::function<void()>;
void SetNewCardNumberHook(NewCardNumberHook hook);

// What the card window tells the clerk after a save.
#pragma once

#include "card/card_save.h"

class QWidget;

// A failed save's error through the error display, then an error of the register list
// afterwards, then, for a save that succeeded, "Данните са регистрирани успешно!" (a new card)
// or "Данните са актуализирани успешно!" captioned with the program's name. A save that was
// not allowed shows nothing.
void ShowSaveOutcome(const SaveOutcome& outcome, CardMode mode, QWidget* parent);

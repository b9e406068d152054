// The delete-card command as the main window runs it: the question, then the deletion.
#pragma once

class QWidget;
class TDataModule1;

// Asks whether to delete the register list's current card (No is the default); on Yes deletes
// it (DeleteCard, which commits nothing). False when nothing was deleted; a database error is
// thrown on to the error display.
bool DeleteCurrentCard(TDataModule1& data, QWidget* parent);

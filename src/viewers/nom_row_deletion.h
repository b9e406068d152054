// Deleting a row of the code lists (NOM) from the code-list window. A row holds code N of every
// list at once, and rows 0 to 4 also hold the register's settings (nom_settings), so a row is
// deleted only when that loses neither a setting nor a code that a card or a member still uses.
#pragma once

#include <QString>

class TDataModule1;

// Why the row of `code` may not be deleted, in words for the clerk; empty when it may. Names the
// setting the row holds and each list whose code is in use with the number of cards using it (a
// member's code counts the member's card).
QString NomRowDeletionRefusal(TDataModule1& data, int code);

// Deletes the row of `code` in the shared transaction (committed with the program's next commit)
// and closes the code lists held in memory, so every display reads them again. The caller checks
// NomRowDeletionRefusal first.
void DeleteNomRow(TDataModule1& data, int code);

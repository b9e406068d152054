// The plainest limit of the refresh of every card's classification: the same rows read and the
// same cards written with the same values, nothing classified (the limit knows the answers).
#pragma once

#include <optional>
#include <vector>

#include "classification/card_classification.h"
#include "data/firebird/database.h"

class TDataModule1;

// A card the refresh writes, with what it writes.
struct ChangedCard {
  int cardId = 0;
  CardClassification c;
  std::optional<int> year;
};

// The cards whose classification the refresh changes on this register as it stands, worked out
// with the program's own rules (read, classify, compare) before the limit's timing; nothing is
// written and the reading's transaction is rolled back.
std::vector<ChangedCard> CardsTheRefreshChanges(TDataModule1& data);

// The limit itself, to be timed: the refresh's statement fetched whole through the bare client
// API on the register `params` names, then one prepared single-row update through `data` (on the
// same register) for each changed card, then the commit. Returns the rows read.
int RefreshLimit(TDataModule1& data, const ConnectionParams& params, const std::vector<ChangedCard>& changed);

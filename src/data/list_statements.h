// The register list's statements, rendered from its description: the fixed select of each card
// with its holder, the description's filters with a "?" for every value, its order. Each
// statement comes with the values to bind first, in order; the statements that take keys take
// them after those.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "data/list_description.h"

struct ListStatement {
  QString sql;
  std::vector<QVariant> values;
};

namespace list_statements {
// The fixed select, as the statement shown to the clerk begins.
const QString& BaseStatement();
// Whether the keys and the walk run along the registration number's index: the whole register
// in number order, so that the first keys come at once instead of after a sort of every card.
bool WalksNumberIndex(const ListDescription& list);
// The ordered card keys and registration numbers: the same rows in the same order as the whole
// statement, a few bytes each. `withPlan` names the number index's plan (WalksNumberIndex); a
// register whose indexes are named otherwise runs it without.
ListStatement Keys(const ListDescription& list, bool withPlan);
// Every field of the cards whose keys are bound after the values: `keys` marks.
ListStatement Block(const ListDescription& list, int keys);
// Every field of every card in the list's order along the number index (WalksNumberIndex).
ListStatement Walk(const ListDescription& list);
// Every field of every card in the list's order.
ListStatement Whole(const ListDescription& list);
// Every field of one card, whose key is bound after the values.
ListStatement Reread(const ListDescription& list);
}  // namespace list_statements

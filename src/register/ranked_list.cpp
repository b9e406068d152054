/*
 * Builds the list conditions for the ranked list and for a failed search's fallback from
 * card-table columns.
 */
#include "register/ranked_list.h"

#include "data/card_table.h"

ListCondition RankedListCondition(int year) {
  using Test = ListFilter::Test;
  const auto card = [](QLatin1StringView column) { return ListColumn::Card(column); };
  return ListCondition::AllHolders()
      .With(ListFilter::Compare(card(card_table::kStatus), Test::Equal, 1))
      .With(ListFilter::Compare(card(card_table::kGrupa), Test::NotEqual, 0))
      .With(ListFilter::Compare(card(card_table::kPointsYear), Test::AtMost, year));
}

// Starts from an empty condition, not from AllHolders.
ListCondition RegisteredCardsCondition() {
  return ListCondition{}.With(
      ListFilter::Compare(ListColumn::Card(card_table::kStatus), ListFilter::Test::Equal, 0));
}

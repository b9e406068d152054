// Filters of the register list as tests write them: a card column compared with a value, a
// holder's text containing a part in capitals.
#pragma once

#include <QLatin1StringView>

#include "data/card_table.h"
#include "data/list_description.h"

inline ListFilter CardIs(QLatin1StringView column, ListFilter::Test test, ListFilterValue value) {
  return ListFilter::Compare(ListColumn::Card(column), test, std::move(value));
}

inline ListFilter HolderContains(QLatin1StringView column, const QString& capitals) {
  ListFilter filter = ListFilter::Compare(ListColumn::Holder(column), ListFilter::Test::Contains, capitals);
  filter.form = ListFilter::Form::Capitals;
  return filter;
}

// Every card's holder meeting `filter`.
inline ListCondition HoldersWhere(ListFilter filter) { return ListCondition::AllHolders().With(std::move(filter)); }

// A condition no card meets.
inline ListCondition NoCard() {
  return HoldersWhere(CardIs(card_table::kCardId, ListFilter::Test::AtMost, -1));
}

// The registration number downwards.
inline ListOrder ByRegNumDown() { return {{ListOrderTerm::Card(card_table::kRegNum, true)}, false}; }

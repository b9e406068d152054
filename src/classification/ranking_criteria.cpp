// The ranking criteria and their order.
#include "classification/ranking_criteria.h"

#include <utility>

#include "data/card_table.h"

// The function-local static is built once, on the first call, and every caller gets the same
// vector. RankingCriteriaList copies it, so reordering a list never changes this initial order.
const std::vector<RankingCriterion>& InitialRankingCriteria() {
  namespace card = card_table;
  static const std::vector<RankingCriterion> criteria = {
      {QStringLiteral(" - Група"), ListOrderTerm::Card(card::kGrupa)},
      {QStringLiteral(" - Особенности (подгрупа/точки)"), ListOrderTerm::Card(card::kPoints, true)},
      {QStringLiteral(" - дата на заявление"), ListOrderTerm::Card(card::kRegDate)},
      {QStringLiteral(" - брой деца до 18 г."), ListOrderTerm::Card(card::kKids, true)},
      {QStringLiteral(" - дали е самотен родител"), ListOrderTerm::Card(card::kOnlyParent, true)},
      {QStringLiteral(" - инвалиди в семейството"), ListOrderTerm::Card(card::kNInvalids, true)},
      {QStringLiteral(" - дали е младо семейство"), ListOrderTerm::Card(card::kYoungFamily, true)},
      {QStringLiteral(" - дали сем. живее в тежки жилищни условия"), ListOrderTerm::Card(card::kHardLife, true)},
      {QStringLiteral(" - ср. възраст на децата до 18 г."), ListOrderTerm::Card(card::kKidsAge, true)},
  };
  return criteria;
}

int RankingCriteriaList::MoveUp(int position) {
  // With bounds (2, 9), position 3 moves to 2, but position 2 may not move up (2 > 2 fails), so
  // rows 0 and 1 stay first. The size check stops the swap when the bound exceeds the actual row
  // count.
  if (!CanMoveUp(position) || position >= static_cast<int>(rows_.size())) return position;
  std::swap(rows_[position], rows_[position - 1]);
  return position - 1;
}

int RankingCriteriaList::MoveDown(int position) {
  // With bounds (2, 9), position 2 moves to 3, position 1 fails (1 > 1), and position 8, the last,
  // fails because it is not below 8.
  if (!CanMoveDown(position) || position + 1 >= static_cast<int>(rows_.size())) return position;
  std::swap(rows_[position], rows_[position + 1]);
  return position + 1;
}

// Only the terms are copied, in the current row order; the captions are for display only.
ListOrder RankingCriteriaList::Order() const {
  std::vector<ListOrderTerm> terms;
  for (const RankingCriterion& row : rows_) terms.push_back(row.term);
  return RankingOrderOf(terms);
}

ListOrder RankingOrderOf(const std::vector<ListOrderTerm>& terms) {
  ListOrder order;
  // The year-of-inclusion term comes before every chosen criterion, so it ranks first whatever
  // order the user picks.
  order.terms.push_back(ListOrderTerm::Card(card_table::kPointsYear));
  order.terms.insert(order.terms.end(), terms.begin(), terms.end());
  return order;
}

// The ranking criteria: their captions and order terms in the initial order, the rule for
// moving them (the first two are fixed), the ranking order built from them and (from the
// register's views) the condition of the ranked list.
#pragma once

#include <QString>
#include <vector>

#include "data/list_description.h"
#include "register/ranked_list.h"

struct RankingCriterion {
  QString caption;   // shown in the ranking window
  ListOrderTerm term;  // what goes into the order, unseen
};

// The nine criteria in their initial order.
const std::vector<RankingCriterion>& InitialRankingCriteria();

// The criteria in the order the user chose, with the ranking window's two bounds: the first
// movable position and the row count bound.
class RankingCriteriaList {
 public:
  RankingCriteriaList() : rows_(InitialRankingCriteria()) {}

  void SetBounds(int firstMovable, int rowCountBound) {
    firstMovable_ = firstMovable;
    rowCountBound_ = rowCountBound;
  }
  const std::vector<RankingCriterion>& Rows() const { return rows_; }

  bool CanMoveUp(int position) const { return position > firstMovable_ && position < rowCountBound_; }
  bool CanMoveDown(int position) const { return position > firstMovable_ - 1 && position < rowCountBound_ - 1; }
  // Moves the criterion one place; returns its new position (the same one when it may not move).
  int MoveUp(int position);
  int MoveDown(int position);

  // The year of inclusion, then the criteria in the displayed order.
  ListOrder Order() const;

 private:
  std::vector<RankingCriterion> rows_;
  int firstMovable_ = 2;
  int rowCountBound_ = 9;
};

// The year of inclusion followed by the criteria's terms.
ListOrder RankingOrderOf(const std::vector<ListOrderTerm>& terms);

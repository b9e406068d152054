/*
 * Keeps (key, row) pairs sorted by key so a card's row is found by binary search. It holds entries
 * only while every key is on one row. Inserted and Removed shift the stored rows to follow the
 * list.
 */
#include "data/list_card_rows.h"

#include <algorithm>
#include <climits>

bool CardRowLookup::Build(const std::vector<int>& keyOfRow) {
  rows_.resize(keyOfRow.size());
  for (size_t row = 0; row < keyOfRow.size(); ++row) rows_[row] = {keyOfRow[row], static_cast<int>(row)};
  std::sort(rows_.begin(), rows_.end());
  // Sorted by key, equal keys are neighbours, so one adjacent pair with the same key means a card
  // shows on several rows.
  unique_ = std::adjacent_find(rows_.begin(), rows_.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }) == rows_.end();
  if (!unique_) rows_ = {};
  return unique_;
}

void CardRowLookup::Clear() {
  rows_ = {};
  unique_ = false;
}

int CardRowLookup::RowOf(int key) const {
  // INT_MIN as the row makes lower_bound land on the first pair with this key, whatever its row.
  const auto found = std::lower_bound(rows_.begin(), rows_.end(), std::pair<int, int>(key, INT_MIN));
  return found == rows_.end() || found->first != key ? -1 : found->second;
}

void CardRowLookup::Inserted(int row, int key) {
  if (!unique_) return;
  // Each shift visits every entry. For example, with (5,0),(9,1), Inserted(1,7) moves 9 to row 2,
  // then puts (7,1) in key order.
  for (auto& [rowKey, keyRow] : rows_)
    if (keyRow >= row) ++keyRow;
  const std::pair<int, int> entry(key, row);
  rows_.insert(std::lower_bound(rows_.begin(), rows_.end(), entry), entry);
}

void CardRowLookup::Removed(int row, int key) {
  if (!unique_) return;
  const auto found = std::lower_bound(rows_.begin(), rows_.end(), std::pair<int, int>(key, INT_MIN));
  if (found != rows_.end() && found->first == key) rows_.erase(found);
  // Rows below the removed one close the gap: with (5,0),(7,1),(9,2), Removed(1,7) leaves
  // (5,0),(9,1).
  for (auto& [rowKey, keyRow] : rows_)
    if (keyRow > row) --keyRow;
}

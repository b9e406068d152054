// The rows of the register list's cards sorted by card key: a card's row is found without
// walking the list, and the look-up follows rows put in or taken out. A list that shows a card
// on several rows (a card with several holders) has no look-up: its cards are found by walking.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

class CardRowLookup {
 public:
  // Made from the key of each row in turn; false, and left empty, when a key is on several rows.
  bool Build(const std::vector<int>& keyOfRow);
  void Clear();
  bool Unique() const { return unique_; }

  // The card's row, -1 when the list does not show it (or the look-up is not Unique).
  int RowOf(int key) const;
  // The card's row came in at `row`; the rows from there on moved down one.
  void Inserted(int row, int key);
  // The card's row at `row` went; the rows after it moved up one.
  void Removed(int row, int key);

  size_t MemoryBytes() const { return rows_.capacity() * sizeof(std::pair<int, int>); }

 private:
  std::vector<std::pair<int, int>> rows_;  // (card key, row) sorted by key
  bool unique_ = false;
};

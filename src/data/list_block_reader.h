// The register list's rows read in blocks of keys: a row not kept is fetched with the 127 rows
// around it, and a bounded number of blocks is kept (ListRowCache). While a reader goes down the
// whole register in number order from its top (a grid scrolled, an export), the blocks come from
// one statement read forward along the number's index instead of a look-up of each block's keys.
#pragma once

#include <memory>
#include <vector>

#include "data/firebird/statement.h"
#include "data/list_description.h"
#include "data/list_row_cache.h"

class Database;

class ListBlockReader {
 public:
  static constexpr int kBlockRows = 128;
  static constexpr int kKeptBlocks = 16;

  explicit ListBlockReader(Database& database);

  // Readies the block statement of `list` and empties the kept blocks.
  void Reset(const ListDescription& list);
  // When the list's keys come along the number index, a walk reads the same rows in the same
  // order.
  void SetWalkable(bool walkable) { walkable_ = walkable; }
  // The columns every row is laid out in.
  const Columns& RowColumns() { return block_.ResultColumns(); }

  // Where the row `row` of the list whose ordered keys are `keys` is kept, its block fetched
  // first when it is not kept.
  ListRowCache::Place Find(int row, const std::vector<int>& keys);
  // The card's kept row becomes the message's row; false when the card is not kept.
  bool Replace(int key, const unsigned char* message) { return cache_.Replace(key, message); }
  // Drops the kept blocks (their blob ids belong to an ended transaction) and the walk.
  void DropBlocks();
  // Ends the walk: the list's rows moved, so its place no longer holds.
  void CloseWalk();
  void Clear();
  int BlockCount() const { return cache_.BlockCount(); }
  size_t MemoryBytes() const { return cache_.MemoryBytes(); }

 private:
  void FetchBlockOf(int row, const std::vector<int>& keys);
  bool ReadByWalk(int first, int end, const std::vector<int>& keys);
  int KeyColumn(Statement& statement);

  Database& database_;
  ListDescription list_;
  std::vector<QVariant> values_;
  Statement block_;
  std::unique_ptr<Statement> walk_;
  int walkNext_ = -1;  // the row the walk reads next; -1 while no walk is open
  bool walkable_ = false;
  ListRowCache cache_;
};

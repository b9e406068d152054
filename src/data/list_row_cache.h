// The register list's rows fetched in blocks, kept by card key: at most a fixed number of
// blocks at once, the least recently used one giving way to a new one. A card a block asked
// for and did not get (deleted or changed by another workstation since the list opened) is
// remembered as missing, so it is not asked for again with every look.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/firebird/row_store.h"

class ListRowCache {
 public:
  explicit ListRowCache(int maxBlocks);

  // Empties the cache; rows to come are laid out as `columns` say.
  void Reset(const Columns& columns);
  void Clear();

  enum class State { NotCached, Missing, Cached };
  struct Place {
    State state = State::NotCached;
    const RowStore* rows = nullptr;  // set when Cached
    int row = -1;
  };
  // Where the card's row is kept; a hit counts as a use of its block.
  Place Find(int key);

  // Makes room for a new block and returns its number for Add and AddMissing.
  int BeginBlock();
  void Add(int block, int key, const unsigned char* message);
  void AddMissing(int block, int key);
  // Gives the block's room back at once (a block begun and then not filled).
  void Discard(int block) { Evict(block); }
  // The card's kept row becomes the message's row; false when the card is not kept.
  bool Replace(int key, const unsigned char* message);

  int BlockCount() const;  // blocks held now
  size_t MemoryBytes() const;

 private:
  struct Block {
    RowStore rows;
    std::vector<int> keys;  // every key the block answers for, missing ones included
    std::uint64_t lastUse = 0;
    bool used = false;
  };
  struct Slot {
    int block = -1;
    int row = -1;  // -1: missing
  };
  void Evict(int block);

  Columns columns_;
  std::vector<Block> blocks_;
  std::unordered_map<int, Slot> slotOfKey_;
  std::uint64_t clock_ = 0;
};

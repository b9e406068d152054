/*
 * Keeps fetched list rows in a fixed set of blocks, each a RowStore plus the keys it answers for,
 * with slotOfKey_ mapping a card key to its block and row (-1 when missing). A caller begins a
 * block, fills it with Add or AddMissing, then looks rows up with Find. Every Find hit and every
 * new block stamps that block with a rising clock, and BeginBlock evicts the block with the oldest
 * stamp.
 */
#include "data/list_row_cache.h"

#include <algorithm>

// At least one block, so BeginBlock always has one to choose; a maxBlocks of zero or less gives
// one.
ListRowCache::ListRowCache(int maxBlocks) : blocks_(static_cast<size_t>(std::max(1, maxBlocks))) {}

void ListRowCache::Reset(const Columns& columns) {
  columns_ = columns;
  Clear();
}

void ListRowCache::Clear() {
  for (Block& block : blocks_) {
    block.rows.Reset(columns_);
    block.keys.clear();
    block.keys.shrink_to_fit();
    block.used = false;
  }
  slotOfKey_.clear();
}

ListRowCache::Place ListRowCache::Find(int key) {
  const auto found = slotOfKey_.find(key);
  if (found == slotOfKey_.end()) return {};
  Block& block = blocks_[static_cast<size_t>(found->second.block)];
  block.lastUse = ++clock_;
  if (found->second.row < 0) return {State::Missing, nullptr, -1};
  return {State::Cached, &block.rows, found->second.row};
}

int ListRowCache::BeginBlock() {
  // An unused block is taken first; otherwise the lowest lastUse wins, e.g. stamps 7, 3, 9 pick
  // block 1.
  int chosen = 0;
  for (int b = 0; b < static_cast<int>(blocks_.size()); ++b) {
    const Block& block = blocks_[static_cast<size_t>(b)];
    if (!block.used) {
      chosen = b;
      break;
    }
    if (block.lastUse < blocks_[static_cast<size_t>(chosen)].lastUse) chosen = b;
  }
  Evict(chosen);
  Block& block = blocks_[static_cast<size_t>(chosen)];
  block.used = true;
  block.lastUse = ++clock_;
  return chosen;
}

void ListRowCache::Evict(int b) {
  Block& block = blocks_[static_cast<size_t>(b)];
  // A key fetched again by a later block belongs to that block now: only this block's own go.
  for (const int key : block.keys) {
    const auto found = slotOfKey_.find(key);
    if (found != slotOfKey_.end() && found->second.block == b) slotOfKey_.erase(found);
  }
  block.keys.clear();
  block.rows.Reset(columns_);
  block.used = false;
}

void ListRowCache::Add(int b, int key, const unsigned char* message) {
  Block& block = blocks_[static_cast<size_t>(b)];
  block.rows.Append(message);
  block.keys.push_back(key);
  // The row's number is its place in this block's store; a key kept by an earlier block now points
  // here.
  slotOfKey_[key] = {b, block.rows.RowCount() - 1};
}

void ListRowCache::AddMissing(int b, int key) {
  blocks_[static_cast<size_t>(b)].keys.push_back(key);
  slotOfKey_[key] = {b, -1};
}

bool ListRowCache::Replace(int key, const unsigned char* message) {
  const auto found = slotOfKey_.find(key);
  if (found == slotOfKey_.end()) return false;
  Block& block = blocks_[static_cast<size_t>(found->second.block)];
  // A missing card read again gets its row appended to the block that already lists its key.
  if (found->second.row < 0) {
    block.rows.Append(message);
    found->second.row = block.rows.RowCount() - 1;
  } else {
    block.rows.Replace(found->second.row, message);
  }
  return true;
}

int ListRowCache::BlockCount() const {
  return static_cast<int>(std::count_if(blocks_.begin(), blocks_.end(), [](const Block& b) { return b.used; }));
}

size_t ListRowCache::MemoryBytes() const {
  // An estimate: each map entry counts its key, its slot and two pointers of node overhead.
  size_t bytes = slotOfKey_.size() * (sizeof(int) + sizeof(Slot) + 2 * sizeof(void*));
  for (const Block& block : blocks_) bytes += block.rows.MemoryBytes() + block.keys.capacity() * sizeof(int);
  return bytes;
}

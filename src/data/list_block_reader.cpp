#include "data/list_block_reader.h"

#include <algorithm>

#include "data/card_table.h"
#include "data/list_statements.h"

ListBlockReader::ListBlockReader(Database& database) : database_(database), block_(database), cache_(kKeptBlocks) {}

void ListBlockReader::Reset(const ListDescription& list) {
  CloseWalk();
  list_ = list;
  const ListStatement block = list_statements::Block(list, kBlockRows);
  if (block_.Sql() != block.sql) block_.Prepare(block.sql);
  values_ = block.values;
  walkable_ = false;
  cache_.Reset(block_.ResultColumns());
}

int ListBlockReader::KeyColumn(Statement& statement) { return statement.ColumnIndex(QString(card_table::kCardId)); }

ListRowCache::Place ListBlockReader::Find(int row, const std::vector<int>& keys) {
  const int cardId = keys.at(static_cast<size_t>(row));
  ListRowCache::Place place = cache_.Find(cardId);
  if (place.state == ListRowCache::State::NotCached) {
    FetchBlockOf(row, keys);
    place = cache_.Find(cardId);
  }
  return place;
}

void ListBlockReader::FetchBlockOf(int row, const std::vector<int>& keys) {
  const int first = row / kBlockRows * kBlockRows;
  const int end = std::min(first + kBlockRows, static_cast<int>(keys.size()));
  if (ReadByWalk(first, end, keys)) return;
  std::vector<int> wanted(keys.begin() + first, keys.begin() + end);
  const int valueCount = static_cast<int>(values_.size());
  for (int i = 0; i < valueCount; ++i) block_.Bind(i, values_[static_cast<size_t>(i)]);
  // A shorter last block repeats its last key, so one prepared statement serves all.
  for (int i = 0; i < kBlockRows; ++i)
    block_.Bind(valueCount + i, wanted[static_cast<size_t>(std::min(i, end - first - 1))]);
  std::sort(wanted.begin(), wanted.end());
  std::vector<bool> got(wanted.size(), false);
  const Column& key = block_.ResultColumns().at(static_cast<size_t>(KeyColumn(block_)));
  const int block = cache_.BeginBlock();
  block_.Open();
  try {
    while (block_.Next()) {
      const int cardId = DecodeField(key, block_.RowBuffer(), {}).toInt();
      // Only the block's keys count, each once.
      const auto place = std::lower_bound(wanted.begin(), wanted.end(), cardId);
      if (place == wanted.end() || *place != cardId || got[static_cast<size_t>(place - wanted.begin())]) continue;
      got[static_cast<size_t>(place - wanted.begin())] = true;
      cache_.Add(block, cardId, block_.RowBuffer());
    }
  } catch (...) {
    block_.Close();
    throw;
  }
  block_.Close();
  // Within the transaction the list opened in, every key is found. After a card's save has
  // committed, a block reads what the register holds now: a card another workstation deleted
  // or moved out of the list's condition meanwhile keeps its row (the count and row numbers
  // stay as the clerk saw them until F5) with nothing but its row number and keys, never
  // another card's fields.
  for (size_t i = 0; i < wanted.size(); ++i)
    if (!got[i]) cache_.AddMissing(block, wanted[i]);
}

bool ListBlockReader::ReadByWalk(int first, int end, const std::vector<int>& keys) {
  if (!walkable_) return false;
  if (walkNext_ != first) {
    if (first != 0) return false;  // a walk starts at the top: the rows before are not read twice
    CloseWalk();
    const ListStatement walk = list_statements::Walk(list_);
    if (!walk_) walk_ = std::make_unique<Statement>(database_);
    if (walk_->Sql() != walk.sql) walk_->Prepare(walk.sql);
    for (size_t i = 0; i < walk.values.size(); ++i) walk_->Bind(static_cast<int>(i), walk.values[i]);
    walk_->Open();
    walkNext_ = 0;
  }
  const Column& key = walk_->ResultColumns().at(static_cast<size_t>(KeyColumn(*walk_)));
  const int block = cache_.BeginBlock();
  try {
    for (int row = first; row < end; ++row) {
      // The walk and the keys read the same rows in the same order; a row another workstation
      // committed in between (or a card moved by a save) parts them, and the block is looked up
      // by its keys instead.
      const int cardId = keys[static_cast<size_t>(row)];
      if (!walk_->Next() || DecodeField(key, walk_->RowBuffer(), {}).toInt() != cardId) {
        cache_.Discard(block);
        CloseWalk();
        return false;
      }
      cache_.Add(block, cardId, walk_->RowBuffer());
    }
  } catch (...) {
    cache_.Discard(block);
    CloseWalk();
    throw;
  }
  walkNext_ = end;
  return true;
}

void ListBlockReader::CloseWalk() {
  if (walkNext_ >= 0 && walk_) walk_->Close();
  walkNext_ = -1;
}

void ListBlockReader::DropBlocks() {
  cache_.Clear();
  CloseWalk();
}

void ListBlockReader::Clear() {
  CloseWalk();
  cache_.Clear();
}

// The register list's ordered card keys with their registration numbers: the list's count and
// order at a few bytes a row. The key statement runs along the number's index for the whole
// register in number order, so that its first keys come at once; the keys are fetched in turns
// (the first at the opening, the rest as the caller asks), each turn announcing the rows it
// appended, and the statement ends when the last key is in.
#pragma once

#include <QObject>
#include <vector>

#include "data/firebird/statement.h"
#include "data/list_description.h"

class Database;

class ListKeyIndex : public QObject {
  Q_OBJECT
 public:
  explicit ListKeyIndex(Database& database, QObject* parent = nullptr);

  // Empties the index and opens the key statement of `list`. A register whose number index is
  // named otherwise runs it with the engine's own plan.
  void Start(const ListDescription& list);
  // True when the running statement walks the number index.
  bool WalksNumberIndex() const { return walksIndex_; }
  // Fetches up to `count` keys more (every key with -1); announces the rows appended when
  // `announce` is so, and Completed when the last key came in.
  void Fetch(int count, bool announce);
  bool Pending() const { return pending_; }
  // Stops the key statement, if it runs, and empties the index.
  void Close();

  int Count() const { return static_cast<int>(keys_.size()); }
  const std::vector<int>& Keys() const { return keys_; }
  int KeyAt(int row) const { return keys_.at(static_cast<size_t>(row)); }
  int RegNumAt(int row) const { return regNums_.at(static_cast<size_t>(row)); }
  // A card put in at `row`, or taken out of it: the rows after it move.
  void Insert(int row, int key, int regNum);
  void Remove(int row);
  size_t MemoryBytes() const { return (keys_.capacity() + regNums_.capacity()) * sizeof(int); }

 signals:
  void RowsAboutToBeAppended(int first, int last);
  void RowsAppended(int first, int last);
  // Every key is in; `announced` tells whether its turn announced its rows.
  void Completed(bool announced);

 private:
  Statement statement_;
  std::vector<int> keys_;
  std::vector<int> regNums_;
  bool pending_ = false;
  bool walksIndex_ = false;
  QString refusedPlan_;  // the key statement with the number index's plan, when the register refused it
};

// The register list fetched whole, every row as it comes: for a list that runs a record filter
// (which must see every row) and one that shows a card on several rows. A row's blobs are read
// by the ids fetched with it; after the transaction the rows came in has ended, those ids are
// no longer good, and every card's blob ids are read again by key, once per transaction.
#pragma once

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/firebird/row_store.h"
#include "data/firebird/statement.h"
#include "data/list_description.h"

class Database;

class ListWholeFetch {
 public:
  using RowFilter = std::function<bool(const Statement& row)>;

  explicit ListWholeFetch(Database& database);

  // Fetches every row of `list` that `filter` (when there is one) lets through.
  void Fetch(const ListDescription& list, const RowFilter& filter);
  void Clear();
  RowStore& Rows() { return rows_; }
  const RowStore& Rows() const { return rows_; }

  // A blob of the current transaction.
  QString ReadBlob(const BlobId& id) const { return statement_.ReadBlob(id); }
  // The blob in `column` of card `cardId` read by key in the transaction that runs now;
  // `transaction` numbers the transaction, so the ids are read once in each.
  QVariant BlobReadAgain(int cardId, int column, int transaction);
  // The ids read again are taken afresh (a saved card's blobs changed).
  void ForgetBlobIds() { blobIdsFrom_ = -1; }

 private:
  void ReadBlobIds();

  Database& database_;
  Statement statement_;
  RowStore rows_;
  int blobIdsFrom_ = -1;  // the transaction the ids were read in
  std::unordered_map<int, std::vector<std::optional<BlobId>>> blobIdsOfCard_;
  std::vector<int> blobColumns_;
};

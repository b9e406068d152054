// The register list query: a statement kept as three lines (the fixed select of each card
// with its holder, a condition, an ordering), with the fixed field list, the lookups from NOM,
// the row number as the display text of CARD_ID and a current row that every window takes as
// the current card. Opening fetches only the ordered card keys (with their registration
// numbers), which give the count and the order; a row's other fields come in blocks when the
// row is first asked for and a bounded number of blocks is kept, so the memory a list takes
// does not grow with the register beyond its keys. Of a long list only the first keys are
// fetched at the opening; the rest come in the background (or at once, when a caller asks
// for the count or a card), so that the first screen shows without waiting for them. A list whose keys are not unique (a card on
// several rows) or that runs a record filter is fetched whole, as it comes.
// Saving one card puts that card's row in place (RereadCard) instead of fetching the whole
// register again; cards are found by key through a sorted key list, not by walking the rows.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/firebird/row_store.h"
#include "data/firebird/statement.h"
#include "data/firebird/transaction.h"
#include "data/list_fields.h"
#include "data/list_row_cache.h"

class Database;
class NomTable;

class ListQuery : public QObject, public TransactionObserver {
  Q_OBJECT
 public:
  // The fixed select of line 0.
  static const QString kBaseStatement;
  // Rows fetched at once when a row not kept is asked for, and the blocks kept at most: a
  // screen of rows costs one fetch, and a walk over every row reads the register in order.
  static constexpr int kBlockRows = 128;
  static constexpr int kKeptBlocks = 16;
  // Keys fetched at the opening, and at each turn of the event loop after it: a register of
  // a few thousand cards is whole at the opening, a larger one a few screens ahead of the
  // clerk while the rest come in, each turn short enough to keep the window answering.
  static constexpr int kOpeningKeys = 16384;
  static constexpr int kKeysPerTurn = 8192;
  // Other sizes for the lists opened after the call (a test shows a short list coming in).
  void SetKeyFetchSizes(int opening, int perTurn) {
    openingKeys_ = std::max(1, opening);
    keysPerTurn_ = std::max(1, perTurn);
  }

  ListQuery(Database& database, NomTable& nom, QObject* parent = nullptr);
  ~ListQuery() override;

  // Line 0 is fixed; lines 1 (condition) and 2 (ordering) are set by their owners.
  QString Line(int index) const { return lines_.at(index); }
  void SetCondition(const QString& condition) { lines_[1] = condition; }
  void SetOrdering(const QString& ordering) { lines_[2] = ordering; }
  // The whole statement: the three lines joined with line breaks.
  QString Sql() const { return lines_.join(u'\n'); }

  // A record filter applied while rows are fetched; the statement is on the row.
  using RowFilter = std::function<bool(const Statement& row)>;
  void SetFilter(RowFilter filter) { filter_ = std::move(filter); }
  bool IsFiltered() const { return static_cast<bool>(filter_); }

  void Open();  // fetches the card keys (every row when it must); opens NOM when it is closed
  void Close();
  bool IsOpen() const { return open_; }
  // True while the list holds the card keys and fetches rows in blocks as they are asked for.
  bool FetchesOnDemand() const { return open_ && keyed_; }
  // Memory the list holds for its rows now: the keys and the kept blocks, or every row.
  size_t RowMemoryBytes() const;

  // Every row of the list: waits for the keys still to come.
  int RowCount() const;
  // The rows whose keys are in now (what a grid shows while the rest come in); RowCount()
  // once the keys are complete. Rows below it are announced by RowsAppended.
  int FetchedRowCount() const { return keyed_ ? static_cast<int>(keys_.size()) : rows_.RowCount(); }
  // False while keys of the list are still to come.
  bool KeysComplete() const { return !keyed_ || !keysPending_; }
  // Fetches the keys still to come now.
  void CompleteKeys() const;
  int FieldCount() const { return static_cast<int>(RegisterListFields().size()); }
  int FieldIndex(const QString& name) const;  // case-insensitive; -1 when there is none
  const ListField& Field(int index) const { return RegisterListFields().at(index); }

  // The field's value: lookups give the NOM name (cut to the field's size, without trailing
  // blanks) or null; N counts the card's members; blobs and memos give their text.
  QVariant Value(int row, int field) const;
  QVariant Value(int row, const QString& field) const;
  // What a grid shows: the row number for CARD_ID, dates as dd.mm.yyyy, empty for null.
  QString DisplayText(int row, int field) const;

  // The current row (-1 when the list is empty or closed).
  int CurrentRow() const { return current_; }
  void SetCurrentRow(int row);
  QVariant CurrentValue(const QString& field) const;
  // Moves to the first row whose field equals the value; false (and no move) when none does.
  bool Locate(const QString& field, const QVariant& value);
  // The row of card `cardId`, -1 when the list does not show it.
  int RowOfCard(int cardId) const;

  // True when RereadCard can put a card in place: the list is open, no record filter runs and
  // it is ordered by registration number alone.
  bool CanRereadCards() const;
  // Reads card `cardId` again under the list's condition and puts it where a reopen would
  // show it: its row replaced, a card new to the list inserted in its place by registration
  // number, a card that no longer meets the condition (or is gone) removed. The current row
  // stays on its card (on the same row number when that card was removed). The other rows
  // keep their cards and numbers: other workstations' new and deleted cards show at the next
  // opening. In a list fetched on demand the blocks kept are dropped at the commit and rows
  // are read again as they are asked for, so their fields are the register's of now; a card
  // deleted elsewhere meanwhile shows an empty row under its number until F5. False, with
  // nothing changed, when CanRereadCards() is not so; the caller opens the list again.
  bool RereadCard(int cardId);

  // While one lives, the fetched rows outlast the end of the transaction (a card's save
  // commits, then puts only that card in place). Does nothing when the list could not put
  // the card in place afterwards (CanRereadCards): the end of the transaction closes it then.
  class KeepOverCommit {
   public:
    explicit KeepOverCommit(ListQuery& list);
    ~KeepOverCommit();
    KeepOverCommit(const KeepOverCommit&) = delete;
    KeepOverCommit& operator=(const KeepOverCommit&) = delete;
    bool Keeps() const { return keeps_; }

   private:
    ListQuery& list_;
    bool keeps_ = false;
  };

  void TransactionEnding() override;

 signals:
  void Opened(int rowCount);
  void Closed();
  void CurrentRowChanged(int row);
  // One row changed in place by RereadCard.
  void RowReplaced(int row);
  void RowAboutToBeInserted(int row);
  void RowInserted(int row);
  void RowAboutToBeRemoved(int row);
  void RowRemoved(int row);
  // The number of rows changed without an opening (a card put in or taken out, or the last
  // keys of the list come in).
  void RowCountChanged(int rowCount);
  // Keys of rows first..last came in after the opening, at the end of the list.
  void RowsAboutToBeAppended(int first, int last);
  void RowsAppended(int first, int last);

 private:
  // A row's packed fields: in the rows fetched whole, or in the kept blocks (fetching the
  // row's block first when it is not kept). `rows` is null when the card was not found.
  struct RowPlace {
    const RowStore* rows = nullptr;
    int row = -1;
  };
  RowPlace PlaceOfRow(int row) const;
  void FetchBlockOf(int row) const;
  bool ReadBlockByWalk(int first, int end) const;
  void CloseWalk() const;
  // Starts the ordered keys and fetches the first of them (all of a short list).
  void OpenKeys();
  // Fetches up to `count` keys more (all with -1); announces them unless the list is opening.
  void FetchKeys(int count, bool announce) const;
  void FetchKeysInBackground();
  // The keys are all in: the key look-up is made, or the list is fetched whole when a card
  // shows on more than one row.
  void KeysCame() const;
  void SwitchToEveryRow();
  QString StreamingPlan() const;
  void OpenEveryRow();
  void TakeColumns(const Columns& columns);
  QString KeyStatement() const;
  QString OrderingWithTieBreak() const;
  bool OrderedByRegNum() const;
  QString BlockStatement() const;

  int MemberCount(int row) const;
  int ColumnOf(const QString& field) const;
  int CardIdAt(int row) const;
  int RegNumAt(int row) const;
  void BuildRowOfCard() const;
  int PlaceOfRegNum(int regNum) const;
  void InsertRow(int row, int cardId, int regNum, const unsigned char* message);
  void RemoveRow(int row);
  // The card's blob in `column` when the row was fetched in a transaction that has ended:
  // its id then belongs to that transaction, so the ids are read again by key.
  QVariant CurrentBlob(int row, int column) const;

  Database& database_;
  NomTable& nom_;
  QStringList lines_;
  Statement statement_;
  std::unique_ptr<Statement> memberCount_;
  RowFilter filter_;
  RowStore rows_;  // every row, when the list is fetched whole
  // The list's card keys and registration numbers in its order, when rows come in blocks.
  // The keys still to come are fetched when a caller needs them all: to the caller the list
  // is the same either way, hence mutable.
  bool keyed_ = false;
  mutable std::vector<int> keys_;
  mutable std::vector<int> regNums_;
  mutable Statement keyRead_;
  mutable bool keysPending_ = false;  // the key statement is open with keys still to come
  int openingKeys_ = kOpeningKeys;
  int keysPerTurn_ = kKeysPerTurn;
  QTimer* keyTimer_ = nullptr;
  mutable std::unique_ptr<Statement> blockRead_;
  // The rows in the list's own order, read on block by block while a reader walks down the
  // list from its top (a grid scrolled, an export): one statement read forward instead of a
  // look-up of every block's keys. Only for an order the engine walks along an index, so
  // that opening it sorts nothing.
  mutable std::unique_ptr<Statement> walkRead_;
  mutable int walkNext_ = -1;  // the row the walk reads next; -1 while no walk is open
  bool walkable_ = false;
  mutable ListRowCache blocks_;
  int cardIdField_ = -1;
  int regNumField_ = -1;
  std::vector<int> columnOfField_;  // statement column of each field, -1 when not selected
  std::vector<int> lookupKeyField_;   // for lookups: the field holding the code
  std::vector<int> lookupNomColumn_;  // for lookups: NOM's column index, set when the list opens
  bool open_ = false;
  int current_ = -1;

  // (card key, row) sorted by key, made at the opening of a keyed list or the first look-up
  // otherwise, and kept up to date as rows move; empty and unused when a card shows on more
  // than one row (a condition that lists several holders).
  mutable std::vector<std::pair<int, int>> rowOfCard_;
  mutable bool rowOfCardBuilt_ = false;
  mutable bool cardKeysUnique_ = true;
  std::unique_ptr<Statement> reread_;

  int keepers_ = 0;
  int transactionEnds_ = 0;     // ends the rows outlasted
  int rowsFromTransaction_ = 0;  // transactionEnds_ when the rows were fetched
  // The blob ids read again by key, valid while transactionEnds_ equals blobIdsFrom_.
  mutable int blobIdsFrom_ = -1;
  mutable std::unordered_map<int, std::vector<std::optional<BlobId>>> blobIdsOfCard_;
  mutable std::vector<int> blobColumns_;
};

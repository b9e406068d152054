// The register list query: the fixed select of each card with its holder under a description
// of the list (data/list_description.h: its filters and its order), with the fixed field list,
// the lookups from NOM, the row number as the display text of CARD_ID and a current row that
// every window takes as the current card. Opening fetches only the ordered card keys (with
// their registration numbers, ListKeyIndex), which give the count and the order; a row's other
// fields come in blocks when the row is first asked for and a bounded number of blocks is kept
// (ListBlockReader), so the memory a list takes does not grow with the register beyond its
// keys. Of a long list only the first keys are fetched at the opening; the rest come in the
// background (or at once, when a caller asks for the count or a card), so that the first screen
// shows without waiting for them. A list whose keys are not unique (a card on several rows) or
// that runs a record filter is fetched whole, as it comes (ListWholeFetch).
// Saving one card puts that card's row in place (RereadCard) instead of fetching the whole
// register again; cards are found by key through a sorted key list, not by walking the rows.
// The parts fetch as readers ask: the list's const reads reach them through their pointers.
#pragma once

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "data/firebird/statement.h"
#include "data/firebird/transaction.h"
#include "data/list_block_reader.h"
#include "data/list_card_rows.h"
#include "data/list_description.h"
#include "data/list_fields.h"
#include "data/list_key_index.h"
#include "data/list_whole_fetch.h"

class Database;
class NomTable;

class ListQuery : public QObject, public TransactionObserver {
  Q_OBJECT
 public:
  // The fixed select, as the statement shown to the clerk begins.
  static const QString& BaseStatement();
  // Rows fetched at once when a row not kept is asked for, and the blocks kept at most: a
  // screen of rows costs one fetch, and a walk over every row reads the register in order.
  static constexpr int kBlockRows = ListBlockReader::kBlockRows;
  static constexpr int kKeptBlocks = ListBlockReader::kKeptBlocks;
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

  // What the list shows; taken at the next opening.
  const ListDescription& Description() const { return description_; }
  void SetDescription(const ListDescription& description) { description_ = description; }
  void SetCondition(const ListCondition& condition) { description_.condition = condition; }
  void SetOrder(const ListOrder& order) { description_.order = order; }
  // The statement as the clerk reads it, values quoted (ReadingStatement).
  QString ReadingText() const { return ReadingStatement(description_); }

  // A record filter applied while rows are fetched; the statement is on the row.
  using RowFilter = ListWholeFetch::RowFilter;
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
  int FetchedRowCount() const { return keyed_ ? keys_->Count() : whole_->Rows().RowCount(); }
  // False while keys of the list are still to come.
  bool KeysComplete() const { return !keyed_ || !keys_->Pending(); }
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
  void StartKeyTimer();
  void FetchKeysInBackground();
  // The keys are all in: the key look-up is made, or the list is fetched whole when a card
  // shows on more than one row.
  void KeysCame(bool announced);
  void SwitchToEveryRow();
  void FetchEveryRow();
  void TakeColumns(const Columns& columns);

  int MemberCount(int row) const;
  int ColumnOf(const QString& field) const;
  int CardIdAt(int row) const;
  int RegNumAt(int row) const;
  std::vector<int> CardIdOfEveryRow() const;
  int PlaceOfRegNum(int regNum) const;
  void InsertRow(int row, int cardId, int regNum, const unsigned char* message);
  void RemoveRow(int row);

  Database& database_;
  NomTable& nom_;
  ListDescription description_;
  std::unique_ptr<Statement> memberCount_;
  RowFilter filter_;
  // Opened with the keys (keyed_) or fetched whole.
  bool keyed_ = false;
  std::unique_ptr<ListKeyIndex> keys_;
  std::unique_ptr<ListBlockReader> blocks_;
  std::unique_ptr<ListWholeFetch> whole_;
  int openingKeys_ = kOpeningKeys;
  int keysPerTurn_ = kKeysPerTurn;
  QTimer* keyTimer_ = nullptr;
  int cardIdField_ = -1;
  int regNumField_ = -1;
  std::vector<int> columnOfField_;  // statement column of each field, -1 when not selected
  std::vector<int> lookupKeyField_;   // for lookups: the field holding the code
  std::vector<int> lookupNomColumn_;  // for lookups: NOM's column index, set when the list opens
  bool open_ = false;
  int current_ = -1;

  // The row of each card, made when every key is in (or the rows are fetched whole) and kept
  // up to date as rows move; not Unique when a card shows on more than one row.
  CardRowLookup rowOfCard_;
  std::unique_ptr<Statement> reread_;

  int keepers_ = 0;
  int transactionEnds_ = 0;     // ends the rows outlasted
  int rowsFromTransaction_ = 0;  // transactionEnds_ when the rows were fetched
};

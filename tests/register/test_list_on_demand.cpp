// The register list fetched on demand, on a register of several thousand generated cards (many
// blocks, more than the list keeps at once): every row reads as a whole fetch of the same
// statement gives it, cards are found far down, a save in the middle puts its card in place,
// memory stays bounded, and after a commit a block that finds a card gone or changed by
// another workstation shows no other card's fields.
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "card/card_save.h"
#include "card_forms.h"
#include "classification/ranking_criteria.h"
#include "core/clock.h"
#include "data/card_table.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "data/person_table.h"
#include "list_filters.h"
#include "recording_messages.h"
#include "register/register_grid_model.h"
#include "seed_writer.h"
#include "temp_register.h"
#include "test_card.h"

namespace {
constexpr int kCards = 5000;  // 40 blocks, more than twice the 16 the list keeps
const ListCondition kAll = ListCondition::AllHolders();
const ListOrder kByRegNum = ListOrder::ByRegNumAtStart();
std::vector<ListOrderTerm> RankingTerms() {
  namespace card = card_table;
  return {ListOrderTerm::Card(card::kGrupa),      ListOrderTerm::Card(card::kPoints, true),
          ListOrderTerm::Card(card::kRegDate),    ListOrderTerm::Card(card::kKids, true),
          ListOrderTerm::Card(card::kOnlyParent, true), ListOrderTerm::Card(card::kNInvalids, true)};
}
const ListOrder kRanking = RankingOrderOf(RankingTerms());
// The ranking order with the registration number named as its last term.
ListOrder RankingThenRegNum() {
  std::vector<ListOrderTerm> terms = RankingTerms();
  terms.push_back(ListOrderTerm::Card(card_table::kRegNum));
  return RankingOrderOf(terms);
}

void OpenList(ListQuery& list, const ListCondition& condition, const ListOrder& order) {
  list.Close();
  list.SetDescription({condition, order});
  list.Open();
}

// The fields a row shows, as text; the member count (a query per row) is left to the tests
// of few rows.
QString RowText(const ListQuery& list, int row) {
  QStringList cells;
  for (int field = 0; field < list.FieldCount(); ++field)
    if (list.Field(field).source != ListField::Source::MemberCount) cells << list.DisplayText(row, field);
  return cells.join(u'|');
}

// The same statement fetched whole, as the list did before it fetched on demand: a record
// filter that admits every row makes the list fetch every row at its opening.
QStringList WholeFetch(const ConnectionParams& params, const ListCondition& condition, const ListOrder& ordering) {
  TDataModule1 other;
  other.Connect(params);
  ListQuery& list = other.MainQuery();
  list.SetFilter([](const Statement&) { return true; });
  OpenList(list, condition, ordering);
  [&] { QVERIFY(!list.FetchesOnDemand()); }();
  QStringList rows;
  for (int row = 0; row < list.RowCount(); ++row) rows << RowText(list, row);
  return rows;
}
QStringList WholeFetch(const ConnectionParams& params, const ListQuery& like) {
  return WholeFetch(params, like.Description().condition, like.Description().order);
}

QStringList EveryRow(const ListQuery& list) {
  QStringList rows;
  for (int row = 0; row < list.RowCount(); ++row) rows << RowText(list, row);
  return rows;
}
}  // namespace

Q_DECLARE_METATYPE(ListCondition)
Q_DECLARE_METATYPE(ListOrder)

class TestListOnDemand : public QObject {
  Q_OBJECT

  std::unique_ptr<TempRegister> register_;
  std::unique_ptr<Clock::FixedNow> now_;
  TDataModule1& Data() { return register_->Data(); }
  ListQuery& List() { return Data().MainQuery(); }

  bool SaveAddress(int cardId, const QString& address) {
    Editing e = Load(Data(), cardId);
    e.form.address = address;
    return SaveCard(Data(), e.form, CardMode::ExistingCard, true, cardId, e.remembered).Saved();
  }

 private slots:
  void initTestCase() {
    now_ = std::make_unique<Clock::FixedNow>(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    register_ = std::make_unique<TempRegister>();
    Data().SetCurrentUser(QStringLiteral("clerk"), 1);
    SeedRequest request;
    request.cards = kCards;
    request.today = QDate(2026, 12, 10);
    SeedRegister(Data().Db(), request);
  }
  void cleanupTestCase() {
    register_.reset();
    now_.reset();
  }

  // Walking every row gives, row by row, what the whole fetch of the same statement gives:
  // the whole register, a search, and the ranking order, whose cards ranked alike come by
  // registration number.
  void walkEqualsWholeFetch_data() {
    QTest::addColumn<ListCondition>("condition");
    QTest::addColumn<ListOrder>("ordering");
    QTest::addColumn<ListOrder>("wholeOrdering");
    QTest::newRow("whole register") << kAll << kByRegNum << kByRegNum;
    QTest::newRow("search") << ListCondition{false, {HolderContains(person_table::kName, QStringLiteral("ОВ"))}}
                            << kByRegNum << kByRegNum;
    QTest::newRow("ranking") << RankedListCondition(2026) << kRanking << RankingThenRegNum();
  }
  void walkEqualsWholeFetch() {
    QFETCH(ListCondition, condition);
    QFETCH(ListOrder, ordering);
    QFETCH(ListOrder, wholeOrdering);
    OpenList(List(), condition, ordering);
    QVERIFY(List().FetchesOnDemand());
    QVERIFY(List().RowCount() > 2 * ListQuery::kBlockRows);
    const QStringList whole = WholeFetch(register_->Params(), condition, wholeOrdering);
    QCOMPARE(List().RowCount(), whole.size());
    QCOMPARE(EveryRow(List()), whole);
    // Backwards, through blocks that have given way to others meanwhile.
    for (int row = List().RowCount() - 1; row >= 0; row -= 97) QCOMPARE(RowText(List(), row), whole[row]);
  }

  // The keys and the blocks kept are all the list holds: a walk over every row takes no more
  // than a walk over the first blocks, and far less than the rows fetched whole.
  void memoryStaysBounded() {
    OpenList(List(), kAll, kByRegNum);
    const size_t atOpening = List().RowMemoryBytes();
    for (int row = 0; row < ListQuery::kBlockRows * ListQuery::kKeptBlocks; ++row) List().Value(row, QStringLiteral("NAME"));
    const size_t keptFull = List().RowMemoryBytes();
    for (int row = 0; row < List().RowCount(); ++row) List().Value(row, QStringLiteral("NAME"));
    QVERIFY2(List().RowMemoryBytes() <= keptFull + keptFull / 4,
             qPrintable(QStringLiteral("%1 after every row, %2 after the kept blocks")
                            .arg(List().RowMemoryBytes())
                            .arg(keptFull)));
    QVERIFY(atOpening < keptFull / 4);
  }

  // Locating a card far down moves to its row without reading the rows before it; the row
  // shows that card; by registration number too, and next/previous/last from there.
  void locateFarDown() {
    OpenList(List(), kAll, kByRegNum);
    RegisterGridModel grid(List());
    const QStringList whole = WholeFetch(register_->Params(), List());
    const int far = List().RowCount() - 200;
    const int cardId = List().Value(far, QStringLiteral("CARD_ID")).toInt();
    const QVariant regNum = List().Value(far - 1000, QStringLiteral("REG_NUM"));
    List().Close();
    List().Open();

    QVERIFY(List().Locate(QStringLiteral("CARD_ID"), cardId));
    QCOMPARE(List().CurrentRow(), far);
    QCOMPARE(List().RowOfCard(cardId), far);
    QCOMPARE(RowText(List(), far), whole[far]);
    QCOMPARE(grid.data(grid.index(far, 0), Qt::DisplayRole).toString(), QString::number(far + 1));
    QVERIFY(List().Locate(QStringLiteral("REG_NUM"), regNum));
    QCOMPARE(List().CurrentRow(), far - 1000);
    QCOMPARE(RowText(List(), far - 1000), whole[far - 1000]);
    List().SetCurrentRow(List().RowCount() - 1);
    QCOMPARE(RowText(List(), List().CurrentRow()), whole.last());
    QVERIFY(!List().Locate(QStringLiteral("CARD_ID"), -5));
    QCOMPARE(List().CurrentRow(), List().RowCount() - 1);
  }

  // A save in the middle of the list puts its card in place: no opening, the row shows the
  // new address, a new card lands at the end with its number and the count, and every row
  // then reads as a fresh whole fetch.
  void saveInTheMiddle() {
    RecordingMessages messages;
    OpenList(List(), kAll, kByRegNum);
    RegisterGridModel grid(List());
    const int middle = List().RowCount() / 2;
    const int cardId = List().Value(middle, QStringLiteral("CARD_ID")).toInt();
    List().SetCurrentRow(middle);
    QSignalSpy opened(&List(), &ListQuery::Opened);
    QSignalSpy counts(&Data(), &TDataModule1::RecordCountChanged);

    QVERIFY(SaveAddress(cardId, QStringLiteral("бул. Среден 12")));
    QCOMPARE(opened.count(), 0);
    QVERIFY(List().FetchesOnDemand());
    QCOMPARE(List().CurrentRow(), middle);
    QCOMPARE(List().Value(middle, QStringLiteral("ADRESS")).toString().trimmed(), QStringLiteral("бул. Среден 12"));
    QCOMPARE(grid.data(grid.index(middle, 12), Qt::DisplayRole).toString(), QStringLiteral("бул. Среден 12"));

    const int rows = List().RowCount();
    CardForm form = NewForm(Data(), QStringLiteral("Нов Титуляр"));
    const SaveOutcome added = SaveCard(Data(), form, CardMode::NewCard, true, 0, {});
    QVERIFY(added.Saved());
    QCOMPARE(opened.count(), 0);
    QCOMPARE(List().RowCount(), rows + 1);
    QCOMPARE(List().CurrentRow(), rows);
    QCOMPARE(List().RowOfCard(added.cardId), rows);
    QCOMPARE(counts.last().at(0).toString(), QStringLiteral("%1 записа").arg(rows + 1));
    QCOMPARE(EveryRow(List()), WholeFetch(register_->Params(), List()));
  }

  // Another workstation deletes a card far down and changes another. Until this workstation
  // commits, its list reads its own snapshot; after its save has committed, blocks fetched
  // afresh find the deleted card gone: its row keeps its number and key and shows nothing
  // else, the rows after it show their own cards, and the changed card shows its change.
  void staleBlockAfterACommit() {
    RecordingMessages messages;
    OpenList(List(), kAll, kByRegNum);
    const QStringList before = WholeFetch(register_->Params(), List());
    const int gone = List().RowCount() - 300;
    const int changed = gone + 2;
    const int goneId = List().Value(gone, QStringLiteral("CARD_ID")).toInt();
    const int changedId = List().Value(changed, QStringLiteral("CARD_ID")).toInt();
    const QVariant goneRegNum = List().Value(gone, QStringLiteral("REG_NUM"));
    List().Close();
    List().Open();  // nothing far down is kept

    TDataModule1 other;
    other.Connect(register_->Params());
    Exec(other, QStringLiteral("delete from RGS_PERSON where CARD_ID = ?"), {goneId});
    Exec(other, QStringLiteral("delete from RGS_CARD where CARD_ID = ?"), {goneId});
    Exec(other, QStringLiteral("update RGS_CARD set ADRESS = ? where CARD_ID = ?"), {QStringLiteral("другаде 9"), changedId});

    QCOMPARE(RowText(List(), gone), before[gone]);  // the snapshot the list opened in
    QVERIFY(SaveAddress(List().Value(0, QStringLiteral("CARD_ID")).toInt(), QStringLiteral("ул. Първа 2")));
    QVERIFY(List().FetchesOnDemand());
    QCOMPARE(List().RowCount(), before.size());
    QCOMPARE(List().Value(gone, QStringLiteral("CARD_ID")).toInt(), goneId);
    QCOMPARE(List().Value(gone, QStringLiteral("REG_NUM")), goneRegNum);
    QCOMPARE(List().DisplayText(gone, List().FieldIndex(QStringLiteral("CARD_ID"))), QString::number(gone + 1));
    QVERIFY(List().Value(gone, QStringLiteral("NAME")).isNull());
    QVERIFY(List().Value(gone, QStringLiteral("ADRESS")).isNull());
    QCOMPARE(RowText(List(), gone + 1), before[gone + 1]);
    QCOMPARE(List().Value(changed, QStringLiteral("ADRESS")).toString().trimmed(), QStringLiteral("другаде 9"));
    QCOMPARE(List().Value(changed, QStringLiteral("CARD_ID")).toInt(), changedId);
    QVERIFY(List().Locate(QStringLiteral("CARD_ID"), goneId));
    QCOMPARE(List().CurrentRow(), gone);
    // A walk down from the top reads the rows in order, as the register is now: at the deleted
    // card it parts from the keys, and every row still shows its own card.
    const QStringList walked = EveryRow(List());
    QCOMPARE(walked.size(), before.size());
    for (int row = 1; row < walked.size(); ++row) {
      if (row == gone || row == changed) continue;
      QCOMPARE(walked[row], before[row]);
    }
    QVERIFY(List().Value(gone, QStringLiteral("NAME")).isNull());
    QCOMPARE(List().Value(changed, QStringLiteral("ADRESS")).toString().trimmed(), QStringLiteral("другаде 9"));
    // F5 shows the register as it is now.
    OpenList(List(), kAll, kByRegNum);
    QCOMPARE(List().RowCount(), before.size() - 1);
    QCOMPARE(List().RowOfCard(goneId), -1);
  }

  // A card with two holders shows on two rows: that list is fetched whole, as it comes, and
  // a card is still found on its first row.
  void cardOnTwoRowsFetchedWhole() {
    const int cardId = TestCard(900001)
                           .Person(QStringLiteral("Първи Титуляр"))
                           .Person(QStringLiteral("Втори Титуляр"), QStringLiteral("8001010003"), 0)
                           .Insert(Data());
    OpenList(List(), kAll, kByRegNum);
    QVERIFY(!List().FetchesOnDemand());
    QCOMPARE(List().Value(List().RowCount() - 1, QStringLiteral("CARD_ID")).toInt(), cardId);
    QCOMPARE(List().Value(List().RowCount() - 2, QStringLiteral("CARD_ID")).toInt(), cardId);
    QCOMPARE(List().RowOfCard(cardId), List().RowCount() - 2);
    Data().Tr().Rollback();
  }

  // A list opened with its first keys only: the grid shows those rows at once and gets the
  // rest as they come in, the count shows when they are all in, and the rows are the whole
  // fetch's.
  void keysComeInTheBackground() {
    List().SetKeyFetchSizes(300, 1000);
    RegisterGridModel grid(List());
    QSignalSpy counts(&Data(), &TDataModule1::RecordCountChanged);
    OpenList(List(), kAll, kByRegNum);
    QVERIFY(!List().KeysComplete());
    QCOMPARE(grid.rowCount(), 300);
    QCOMPARE(counts.count(), 0);
    QTRY_VERIFY(List().KeysComplete());
    const QStringList whole = WholeFetch(register_->Params(), List());
    QCOMPARE(grid.rowCount(), whole.size());
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.last().at(0).toString(), QStringLiteral("%1 записа").arg(whole.size()));
    QCOMPARE(grid.data(grid.index(whole.size() - 1, 0), Qt::DisplayRole).toString(), QString::number(whole.size()));
    QCOMPARE(EveryRow(List()), whole);
  }

  // Whatever needs every key (the count, finding a card, a save's commit, which ends the key
  // statement) fetches the keys still to come first, and the grid is told of every row.
  void keysStillToComeFetchedWhenNeeded() {
    OpenList(List(), kAll, kByRegNum);
    const int farRow = List().RowCount() - 10;
    const int farCard = List().Value(farRow, QStringLiteral("CARD_ID")).toInt();
    List().SetKeyFetchSizes(300, 1000);
    RecordingMessages messages;
    RegisterGridModel grid(List());
    OpenList(List(), kAll, kByRegNum);
    QVERIFY(!List().KeysComplete());
    QSignalSpy opened(&List(), &ListQuery::Opened);

    QVERIFY(SaveAddress(farCard, QStringLiteral("ул. Последна 3")));
    QVERIFY(List().KeysComplete());
    QCOMPARE(opened.count(), 0);
    QVERIFY(List().FetchesOnDemand());
    QCOMPARE(grid.rowCount(), List().RowCount());
    QCOMPARE(List().RowOfCard(farCard), farRow);
    QCOMPARE(grid.data(grid.index(farRow, 12), Qt::DisplayRole).toString(), QStringLiteral("ул. Последна 3"));
    QCOMPARE(EveryRow(List()), WholeFetch(register_->Params(), List()));
  }

  // A card with two holders found only when the last keys come in: the list is fetched whole
  // then, the same rows, and the grid starts again from it.
  void cardOnTwoRowsFoundInTheBackground() {
    const int cardId = TestCard(900002)
        .Person(QStringLiteral("Първи Титуляр"))
        .Person(QStringLiteral("Втори Титуляр"), QStringLiteral("8001010003"), 0)
        .Insert(Data());
    List().SetKeyFetchSizes(300, 1000);
    RegisterGridModel grid(List());
    OpenList(List(), kAll, kByRegNum);
    QVERIFY(List().FetchesOnDemand());
    QSignalSpy reset(&grid, &QAbstractItemModel::modelReset);
    QTRY_VERIFY(List().KeysComplete());
    QVERIFY(!List().FetchesOnDemand());
    QCOMPARE(reset.count(), 1);
    QCOMPARE(grid.rowCount(), List().RowCount());
    QCOMPARE(List().Value(List().RowCount() - 1, QStringLiteral("CARD_ID")).toInt(), cardId);
    QCOMPARE(List().Value(List().RowCount() - 2, QStringLiteral("CARD_ID")).toInt(), cardId);
    QCOMPARE(List().RowOfCard(cardId), List().RowCount() - 2);
    Data().Tr().Rollback();
  }

  void cleanup() { List().SetKeyFetchSizes(ListQuery::kOpeningKeys, ListQuery::kKeysPerTurn); }
};

QTEST_MAIN(TestListOnDemand)
#include "test_list_on_demand.moc"

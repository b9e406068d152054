// The ranking criteria and the ranking window: the order text at first and after moves, the
// up/down bounds as a table, the place record and its group number, and the window's controls.
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "classification/ranking_criteria.h"
#include "classification/ranking_place.h"
#include "classification/ui/klas_form.h"
#include "controls.h"

namespace {
// Text comparisons are exact, so the spacing counts: a blank follows only the first comma. The
// first two terms, POINTS_YEAR and GRUPA, stay fixed in every test below.
const QString kInitialOrder = QStringLiteral(
    "order by POINTS_YEAR, GRUPA,POINTS DESC,REGDATE,KIDS DESC,ONLY_PARENT DESC,N_INVALIDS DESC,YOUNG_FAMILY DESC,"
    "HARD_LIFE DESC,KIDS_AGE DESC");
}  // namespace

class TestRankingCriteria : public QObject {
  Q_OBJECT
 private slots:
  // MoveUp returns the row's new index, and Rows() and Order() reflect the new arrangement at
  // once.
  void orderTextAtFirstAndAfterMoves() {
    RankingCriteriaList list;
    QCOMPARE(ReadingOrder(list.Order()), kInitialOrder);
    // " - брой деца до 18 г." one place up: KIDS DESC before REGDATE.
    QCOMPARE(list.MoveUp(3), 2);
    QCOMPARE(list.Rows()[2].caption, QStringLiteral(" - брой деца до 18 г."));
    QCOMPARE(ReadingOrder(list.Order()), QStringLiteral("order by POINTS_YEAR, GRUPA,POINTS DESC,KIDS DESC,REGDATE,ONLY_PARENT "
                                              "DESC,N_INVALIDS DESC,YOUNG_FAMILY DESC,HARD_LIFE DESC,KIDS_AGE DESC"));
    // The last criterion down to position 2, one step at a time; the others keep their order.
    int position = 8;
    while (list.CanMoveUp(position)) position = list.MoveUp(position);
    // The loop stops at 2 because CanMoveUp(2) is false, since rows 0 and 1 are fixed. Moving from
    // 8 to 2 takes six single steps, each pushing one criterion down by one.
    QCOMPARE(position, 2);
    QCOMPARE(ReadingOrder(list.Order()), QStringLiteral("order by POINTS_YEAR, GRUPA,POINTS DESC,KIDS_AGE DESC,KIDS DESC,REGDATE,"
                                              "ONLY_PARENT DESC,N_INVALIDS DESC,YOUNG_FAMILY DESC,HARD_LIFE DESC"));
  }

  // The list has nine rows. Rows 0 and 1 never move; 2 can only go down, 8 can only go up, and an
  // index outside 0..8, including -1 for no selection, refuses both directions.
  void moveBounds_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::newRow("0 fixed") << 0 << false << false;
    QTest::newRow("1 fixed") << 1 << false << false;
    QTest::newRow("2 first movable") << 2 << false << true;
    QTest::newRow("3") << 3 << true << true;
    QTest::newRow("7") << 7 << true << true;
    QTest::newRow("8 last") << 8 << true << false;
    QTest::newRow("9 outside") << 9 << false << false;
    QTest::newRow("-1 none selected") << -1 << false << false;
  }
  void moveBounds() {
    QFETCH(int, position);
    QFETCH(bool, up);
    QFETCH(bool, down);
    RankingCriteriaList list;
    QCOMPARE(list.CanMoveUp(position), up);
    QCOMPARE(list.CanMoveDown(position), down);
    // A refused move changes nothing.
    if (!up) QCOMPARE(list.MoveUp(position), position);
    if (!down) QCOMPARE(list.MoveDown(position), position);
    // The order is checked only when neither direction was allowed. A row that refuses one
    // direction could still move the other way, which the test does not try.
    if (!up && !down) QCOMPARE(ReadingOrder(list.Order()), kInitialOrder);
  }

  void rankedListCondition() {
    // The condition is compared as exact text, including the joins between its parts and the
    // inclusive year bound 2026.
    QCOMPARE(ReadingCondition(RankedListCondition(2026)),
             QStringLiteral("and P.PERSON_TYPE = 0 and C.STATUS = 1and C.GRUPA <> 0and C.POINTS_YEAR <= 2026"));
  }

  void placeRecord() {
    // The record is the place, the ranking date as dd.MM.yyyy, the group number and the group
    // date, then the subgroup part only when a subgroup is given. The second call passes nullopt,
    // so no suffix follows the group date.
    const QString record = RankingPlaceRecord(12, QDate(2026, 12, 9), 2, QDate(2009, 6, 15), QStringLiteral("Без подгрупа"));
    // kept spelling: docs/GLOSSARY.md
    QCOMPARE(record, QStringLiteral("12-о място от 09.12.2026 - Група 2 от 15.06.2009, oсоб.:Без подгрупа"));
    // ", oсоб.:" begins with the Latin "o", then Cyrillic.
    const qsizetype mark = record.indexOf(QStringLiteral("соб.:"));
    // The two letters look alike, so they are checked by code unit rather than by eye.
    QCOMPARE(record.at(mark - 1), QChar(u'o'));
    QCOMPARE(record.at(mark).unicode(), char16_t(0x0441));
    QCOMPARE(RankingPlaceRecord(1, QDate(2026, 12, 9), 5, QDate(2024, 1, 2), std::nullopt),
             QStringLiteral("1-о място от 09.12.2026 - Група 5 от 02.01.2024"));
  }

  void groupNumberIsTheNamesFirstDigit() {
    // The number is read from the name's first character: "3.не заемащи жил. площ" gives 3. The
    // second argument is the registration number, which is used only in the error text.
    QCOMPARE(RankingGroupNumber(QStringLiteral("3.не заемащи жил. площ"), 7), 3);
    // Each bad name lacks a digit as its first character: a prefix before the digit, an empty
    // name, or a leading blank.
    for (const QString& bad : {QStringLiteral("Гр.1"), QString(), QStringLiteral(" 2")}) {
      try {
        RankingGroupNumber(bad, 417);
        // Reached only when RankingGroupNumber returns instead of throwing.
        QFAIL("accepted");
      } catch (const std::runtime_error& error) {
        QVERIFY(QString::fromUtf8(error.what()).contains(QStringLiteral("рег. № 417")));
      }
    }
  }

  void windowShowsTheCriteriaAndMovesTheSelectedOne() {
    TKlasForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Класиране"));
    auto* list = Control<QListWidget>(form, "ClassList");
    auto* info = Control<QPlainTextEdit>(form, "KlasInfo");
    auto* refresh = Control<QCheckBox>(form, "cbRefreshInfo");
    auto* ok = Control<QPushButton>(form, "bOK");
    QCOMPARE(list->count(), 9);
    QCOMPARE(list->item(0)->text(), QStringLiteral(" - Група"));
    QVERIFY(info->isReadOnly());
    QVERIFY(info->toPlainText().contains(QStringLiteral("състояние \"вписан в картотеката\".")));
    QVERIFY(refresh->isChecked());
    // The refresh option is shown ticked and cannot be unticked from the window.
    QVERIFY(!refresh->isEnabled());
    QCOMPARE(ok->text(), QStringLiteral("Класиране >>"));
    QVERIFY(ok->isDefault());
    QCOMPARE(ReadingOrder(form.RankingOrder()), kInitialOrder);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A maximum of 0 means the text fits and nothing can scroll.
    QCOMPARE(info->verticalScrollBar()->maximum(), 0);  // the explanation is whole, no scroll bar
    // Showing the window selects row 2, the first movable criterion.
    QCOMPARE(list->currentRow(), 2);  // FormShow
    form.sbUpClick();                 // position 2 cannot move up
    QCOMPARE(ReadingOrder(form.RankingOrder()), kInitialOrder);
    list->setCurrentRow(3);
    // Row 3 moves up and the selection follows it to row 2.
    form.sbUpClick();
    QCOMPARE(list->currentRow(), 2);
    QCOMPARE(list->item(2)->text(), QStringLiteral(" - брой деца до 18 г."));
    QVERIFY(ReadingOrder(form.RankingOrder()).contains(QStringLiteral("POINTS DESC,KIDS DESC,REGDATE,")));
    // Moving the same criterion back down restores the initial order.
    form.sbDownClick();
    QCOMPARE(ReadingOrder(form.RankingOrder()), kInitialOrder);
    list->setCurrentRow(8);
    // Row 8 is last, so the move is refused and the selection stays where it was.
    form.sbDownClick();
    QCOMPARE(list->currentRow(), 8);
    list->setCurrentRow(1);
    // Row 1 is fixed, so even a downward move leaves the order unchanged.
    form.sbDownClick();
    QCOMPARE(ReadingOrder(form.RankingOrder()), kInitialOrder);
    form.close();
  }
};

// The window test creates widgets, so this needs a full GUI application rather than a core one.
QTEST_MAIN(TestRankingCriteria)
#include "test_ranking_criteria.moc"

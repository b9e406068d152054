// The members page offscreen: the placeholder row and counts, the panel's visibility, the
// enabled states of the member buttons, the disability box and the change signal.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "card/ui/members_page.h"
#include "controls.h"
#include "core/clock.h"
#include "core/egn_rules.h"
#include "data/card_table.h"
#include "data/firebird/statement.h"
#include "data/person_table.h"
#include "recording_messages.h"
#include "temp_register.h"
#include "test_card.h"
#include "ui/date_edit.h"

namespace {
// Each personal number is checked in initTestCase before any test uses it, so a bad constant fails
// there and not as a confusing rejection by the page.
const QString kHolderEgn = QStringLiteral("7501010004");
const QString kChildEgn = QStringLiteral("1046010007");

// Only fills the panel's name, type and personal number; the type is the combo index, where 0 is
// the holder. Nothing is added until the caller clicks Add.
void FillPanel(TMembersPage& page, const QString& name, int type, const QString& egn) {
  Control<QLineEdit>(page, "FirstName")->setText(name);
  Control<QComboBox>(page, "PersonType")->setCurrentIndex(type);
  Control<QLineEdit>(page, "PersonEGN")->setText(egn);
}

// A missing item gives an empty string, so a comparison against an absent cell fails with a
// readable value instead of dereferencing null.
QString Cell(const TMembersPage& page, int row, int column) {
  const QTableWidgetItem* item = Control<QTableWidget>(page, "FamilyList")->item(row, column);
  return item ? item->text() : QString();
}
}  // namespace

class TestMembersPage : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before every other slot, so later failures cannot come from an invalid personal
  // number.
  void initTestCase() { QVERIFY(EGNIsValid(kHolderEgn) && EGNIsValid(kChildEgn)); }

  void gridLayout() {
    TMembersPage page;
    // The grid has eight columns, and index 7 is the last header.
    QCOMPARE(Control<QTableWidget>(page, "FamilyList")->columnCount(), 8);
    QCOMPARE(Control<QTableWidget>(page, "FamilyList")->horizontalHeaderItem(7)->text(),
             QStringLiteral("Експертно решение на ТЕЛК"));
    // 211 is the starting width of the name column, the same floor the long-name test checks.
    QCOMPARE(Control<QTableWidget>(page, "FamilyList")->columnWidth(1), 211);
    // The grid is read-only, so any change to a member has to go through the panel and its
    // buttons.
    QCOMPARE(Control<QTableWidget>(page, "FamilyList")->editTriggers(), QAbstractItemView::NoEditTriggers);
    // kept spelling: docs/GLOSSARY.md
    QCOMPARE(Control<QPushButton>(page, "Modify")->text(), QStringLiteral("Редактирай  лицето"));
    // PersonType offers five types. Tests pick them by index, with 0 as the holder and 3 as a
    // child.
    QCOMPARE(Control<QComboBox>(page, "PersonType")->count(), 5);
  }

  // A very long name does not push the personal number and the other columns out of sight: its
  // column stops at a cap and the whole name is in the cell's tooltip.
  void longNameColumnIsCappedWithTooltip() {
    TMembersPage page;
    page.ClearForNewCard();
    // The prefix plus 40 extra letters makes sure the text is wider than any width the column is
    // allowed to reach.
    const QString name = QStringLiteral("Мария-Магдалена Антоанета Константинова-Христозова ") + QString(40, u'Я');
    FillPanel(page, name, 0, kHolderEgn);
    Control<QPushButton>(page, "Add")->click();
    auto* grid = Control<QTableWidget>(page, "FamilyList");
    QCOMPARE(Cell(page, 0, 1), name);
    QCOMPARE(grid->item(0, 1)->toolTip(), name);
    // Text wider than the column shows the name is cut in the cell, so the tooltip is the only
    // place it is seen whole.
    QVERIFY(grid->fontMetrics().horizontalAdvance(name) > grid->columnWidth(1));
    // QVERIFY2 prints the actual width on failure, and the column must stay between 211 and 320.
    QVERIFY2(grid->columnWidth(1) <= 320, qPrintable(QString::number(grid->columnWidth(1))));
    QVERIFY(grid->columnWidth(1) >= 211);
  }

  void newCardGetsItsHolderThenMembers() {
    RecordingMessages messages;
    TMembersPage page;
    page.ClearForNewCard();
    // The spy is made after ClearForNewCard, so clearing the page is not counted as a change.
    QSignalSpy modified(&page, &TMembersPage::Modified);
    // A new card shows one placeholder row labelled for the holder, yet MembersEmpty and Rows
    // report nothing. The grid's row count is therefore not the member count.
    QCOMPARE(Control<QTableWidget>(page, "FamilyList")->rowCount(), 1);
    QCOMPARE(Cell(page, 0, 0), QStringLiteral("Титуляр"));
    QVERIFY(page.MembersEmpty() && page.Rows().empty());
    QCOMPARE(Control<QLineEdit>(page, "FamilyCount")->text(), QStringLiteral("0"));
    // With no members, neither Modify nor Delete can act.
    QVERIFY(!Control<QPushButton>(page, "Modify")->isEnabled() && !Control<QPushButton>(page, "Delete")->isEnabled());

    FillPanel(page, QStringLiteral("Петър"), 3, kChildEgn);  // a child cannot be first
    Control<QPushButton>(page, "Add")->click();
    // The rejected addition shows exactly one message, emits no Modified and adds no member.
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Моля въведете валиден тип за член на домакинство")});
    QCOMPARE(modified.count(), 0);
    QVERIFY(page.MembersEmpty());

    FillPanel(page, QStringLiteral("Иван Иванов"), 0, kHolderEgn);
    Control<QPushButton>(page, "Add")->click();
    // Each accepted addition, like each deletion later on, emits Modified exactly once.
    QCOMPARE(modified.count(), 1);
    QVERIFY(!page.MembersEmpty());
    // The holder takes over the placeholder row instead of adding a second one.
    QCOMPARE(Control<QTableWidget>(page, "FamilyList")->rowCount(), 1);
    QCOMPARE(Cell(page, 0, 1), QStringLiteral("Иван Иванов"));
    QCOMPARE(Control<QLineEdit>(page, "FamilyCount")->text(), QStringLiteral("1"));
    QVERIFY(Control<QPushButton>(page, "Modify")->isEnabled());
    // Delete stays off while the holder is the only member.
    QVERIFY(!Control<QPushButton>(page, "Delete")->isEnabled());

    FillPanel(page, QStringLiteral("Петър"), 3, kChildEgn);
    Control<QPushButton>(page, "Add")->click();
    QCOMPARE(modified.count(), 2);
    QCOMPARE(Control<QLineEdit>(page, "FamilyCount")->text(), QStringLiteral("2"));
    // Compared with the page's own count and not a literal, because this test does not fix the
    // clock and the child's age depends on today.
    QCOMPARE(Control<QLineEdit>(page, "FamilyKids")->text(), QString::number(page.CountKidsUnder18()));
    QVERIFY(Control<QPushButton>(page, "Delete")->isEnabled());
    QVERIFY(Control<QLineEdit>(page, "FirstName")->text().isEmpty());  // the panel is emptied after an addition

    // Row 1 is the child; selecting it makes it the row Delete removes.
    Control<QTableWidget>(page, "FamilyList")->setCurrentCell(1, 0);
    Control<QPushButton>(page, "Delete")->click();
    QCOMPARE(modified.count(), 3);
    QCOMPARE(Control<QTableWidget>(page, "FamilyList")->rowCount(), 1);
    // Back to only the holder, Delete is disabled again.
    QVERIFY(!Control<QPushButton>(page, "Delete")->isEnabled());
  }

  void panelVisibility() {
    TMembersPage page;
    page.ClearForNewCard();
    // After ClearForNewCard the member panel starts hidden, and sbShowHide toggles it both ways.
    QVERIFY(Control<QGroupBox>(page, "gbFamilyMember")->isHidden());
    Control<QToolButton>(page, "sbShowHide")->click();
    QVERIFY(Control<QToolButton>(page, "sbShowHide")->isChecked());
    QVERIFY(!Control<QGroupBox>(page, "gbFamilyMember")->isHidden());
    Control<QToolButton>(page, "sbShowHide")->click();
    QVERIFY(Control<QGroupBox>(page, "gbFamilyMember")->isHidden());

    // Selecting a cell fills and shows the panel and puts the button down.
    Control<QTableWidget>(page, "FamilyList")->setCurrentCell(0, 2);
    QVERIFY(!Control<QGroupBox>(page, "gbFamilyMember")->isHidden());
    QVERIFY(Control<QToolButton>(page, "sbShowHide")->isChecked());
    // Row 0 is the holder's placeholder, so the panel's type is set to 0.
    QCOMPARE(Control<QComboBox>(page, "PersonType")->currentIndex(), 0);
  }

  void loadedCardAndDisabilityBox() {
    // The fixed clock makes "today" 15 May 2024, which the date checks below rely on.
    Clock::FixedNow now(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
    TempRegister reg;
    TDataModule1& data = reg.Data();
    const int cardId = TestCard(1)
                           .Set(card_table::kRegDate, QDate(2021, 2, 1))
                           .Set(card_table::kAdress, QStringLiteral("ул. Шипка 1"))
                           .Set(card_table::kGroup1, 1)
                           .Set(card_table::kAddUser, QStringLiteral("clerk"))
                           .Person(QStringLiteral("Иван Иванов"), kHolderEgn, 0,
                                   {{person_table::kSocGroup, 3},
                                    {person_table::kInvProc, 90},
                                    {person_table::kInvDate, QStringLiteral("15.05.5025")},
                                    {person_table::kTelkNum, QStringLiteral("1/2000")}})
                           .Insert(data);
    // Committed so the page, reading through the same data module, sees the inserted card and
    // person.
    data.Tr().CommitRetaining();

    TMembersPage page;
    // The social-group list is filled before the card is loaded, so the stored group index 3 has
    // an item to select.
    page.FillSocialGroups(data);
    page.SetCardContext(&data, cardId);
    page.LoadCard(data, cardId);
    QCOMPARE(page.Rows().size(), size_t(1));
    QCOMPARE(Control<QLineEdit>(page, "FamilyCount")->text(), QStringLiteral("1"));
    QVERIFY(Control<QPushButton>(page, "Modify")->isEnabled() &&
            Control<QPushButton>(page, "Delete")->isEnabled());  // every load of a stored card
    QVERIFY(Control<QGroupBox>(page, "gbFamilyMember")->isHidden());

    // Selecting the only member fills the panel from the stored person.
    Control<QTableWidget>(page, "FamilyList")->setCurrentCell(0, 1);
    QCOMPARE(Control<QComboBox>(page, "cbSocGrupa")->currentIndex(), 3);
    QVERIFY(!Control<QGroupBox>(page, "gbInvalid")->isHidden());
    // With a stored date in the year 5025, the box comes up ticked and the date edit disabled.
    QVERIFY(Control<QCheckBox>(page, "pojiz")->isChecked());
    QVERIFY(!Control<TAODateTimePicker>(page, "val_do")->isEnabled());
    QCOMPARE(Control<QLineEdit>(page, "proc_inv")->text(), QStringLiteral("90"));

    // Index 1 hides the disability box and index 3 shows it again, so its visibility follows the
    // chosen group.
    Control<QComboBox>(page, "cbSocGrupa")->setCurrentIndex(1);
    QVERIFY(Control<QGroupBox>(page, "gbInvalid")->isHidden());
    Control<QComboBox>(page, "cbSocGrupa")->setCurrentIndex(3);
    QVERIFY(!Control<QGroupBox>(page, "gbInvalid")->isHidden());

    Control<QCheckBox>(page, "pojiz")->click();  // untick: the date edit comes back with today
    QVERIFY(Control<TAODateTimePicker>(page, "val_do")->isEnabled());
    // The re-enabled date edit takes the fixed clock's date, not the stored far-off one.
    QCOMPARE(ToQDate(Control<TAODateTimePicker>(page, "val_do")->DateTime()), QDate(2024, 5, 15));

    // Unchanged EGN, new name: accepted, the change is signalled.
    RecordingMessages messages;
    QSignalSpy modified(&page, &TMembersPage::Modified);
    Control<QLineEdit>(page, "FirstName")->setText(QStringLiteral("Иван Петров"));
    Control<QPushButton>(page, "Modify")->click();
    QVERIFY(messages.shown.empty());
    QCOMPARE(modified.count(), 1);
    // Modify rewrites the selected row in place; the row's validUntil is kept as dd.MM.yyyy text
    // taken from the date edit.
    QCOMPARE(page.Rows()[0].name, QStringLiteral("Иван Петров"));
    QCOMPARE(page.Rows()[0].validUntil, QStringLiteral("15.05.2024"));
    QVERIFY(
        !Control<QPushButton>(page, "Delete")->isEnabled());  // a stored member leaves one member: nothing to remove

    // A value with quote characters is not a personal number and finds nobody, so the name stays
    // empty.
    Control<QLineEdit>(page, "PersonEGN")->setText(QStringLiteral("' or ''='"));
    Control<QLineEdit>(page, "FirstName")->clear();
    Control<QPushButton>(page, "ButtonFillPrs")->click();
    QVERIFY(Control<QLineEdit>(page, "FirstName")->text().isEmpty());
    Control<QLineEdit>(page, "PersonEGN")->setText(kHolderEgn);
    Control<QPushButton>(page, "ButtonFillPrs")->click();
    // The lookup reads the stored person, so it returns the name in the database, not the unsaved
    // "Иван Петров" in the row.
    QCOMPARE(Control<QLineEdit>(page, "FirstName")->text(), QStringLiteral("Иван Иванов"));  // the stored name
  }

  // A click on a row shows and refills the panel, also on the cell that is already current;
  // each loaded card starts with no current cell left over from the one before.
  void everyClickOfARowShowsThePanel() {
    TempRegister reg;
    TDataModule1& data = reg.Data();
    // Each card has only a holder of type 0, so row 0, column 1 holds the name the panel should
    // show.
    auto card = [&](int regNum, const QString& holder, const QString& egn) {
      return TestCard(regNum).Person(holder, egn, 0).Insert(data);
    };
    const int first = card(1, QStringLiteral("Иван Иванов"), kHolderEgn);
    const int second = card(2, QStringLiteral("Петър Петров"), kChildEgn);
    data.Tr().CommitRetaining();

    TMembersPage page;
    // The page is sized and shown so visualItemRect returns a real rectangle and the mouse click
    // lands on the cell.
    page.resize(900, 500);
    page.show();
    auto* grid = Control<QTableWidget>(page, "FamilyList");
    auto* panel = Control<QGroupBox>(page, "gbFamilyMember");
    auto clickHolder = [&] {
      // A real mouse click is used and not setCurrentCell, because clicking the cell that is
      // already current does not change the current cell.
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 1)).center());
    };
    page.SetCardContext(&data, first);
    page.LoadCard(data, first);
    clickHolder();
    QVERIFY(!panel->isHidden());
    QCOMPARE(Control<QLineEdit>(page, "FirstName")->text(), QStringLiteral("Иван Иванов"));

    // Hidden and typed over, the same cell clicked again shows the member again.
    Control<QToolButton>(page, "sbShowHide")->click();
    QVERIFY(panel->isHidden());
    // The typed text must be replaced from the stored member when the same cell is clicked again.
    Control<QLineEdit>(page, "FirstName")->setText(QStringLiteral("друго"));
    clickHolder();
    QVERIFY(!panel->isHidden());
    QCOMPARE(Control<QLineEdit>(page, "FirstName")->text(), QStringLiteral("Иван Иванов"));

    page.SetCardContext(&data, second);
    page.LoadCard(data, second);
    // Loading another card clears the current cell, so the first click on it is a new selection
    // and the panel starts hidden.
    QCOMPARE(grid->currentRow(), -1);
    QVERIFY(panel->isHidden());
    clickHolder();
    QVERIFY(!panel->isHidden());
    QCOMPARE(Control<QLineEdit>(page, "FirstName")->text(), QStringLiteral("Петър Петров"));
  }

  void makeHolderSignalsAndRecounts() {
    // The fixed clock makes the child's age, and so the kids count of 1, independent of the day
    // the test runs.
    Clock::FixedNow now(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
    TMembersPage page;
    page.ClearForNewCard();
    FillPanel(page, QStringLiteral("Иван"), 0, kHolderEgn);
    Control<QPushButton>(page, "Add")->click();
    FillPanel(page, QStringLiteral("Дете"), 3, kChildEgn);
    Control<QPushButton>(page, "Add")->click();
    QCOMPARE(Control<QLineEdit>(page, "FamilyKids")->text(), QStringLiteral("1"));
    // The spy starts after both additions, so only the holder change is counted.
    QSignalSpy modified(&page, &TMembersPage::Modified);
    Control<QTableWidget>(page, "FamilyList")->setCurrentCell(1, 0);
    // Button1 makes the selected child the holder. Row 0 keeps the holder label but now has the
    // child's personal number, and the former holder drops to row 1 as another member.
    Control<QPushButton>(page, "Button1")->click();
    QCOMPARE(modified.count(), 1);
    QCOMPARE(Cell(page, 0, 0), QStringLiteral("Титуляр"));
    QCOMPARE(Cell(page, 0, 2), kChildEgn);
    QCOMPARE(Cell(page, 1, 0), QStringLiteral("Друг"));
    // The kids count falls to 0 because the child is now counted as the holder.
    QCOMPARE(Control<QLineEdit>(page, "FamilyKids")->text(), QStringLiteral("0"));
  }
};

QTEST_MAIN(TestMembersPage)
#include "test_members_page.moc"

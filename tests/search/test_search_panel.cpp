// The search panel offscreen: ticking rules and highlight, user changes tick while filling from
// code does not, the number filters, the TELK untick, Enter and the tab order.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "controls.h"
#include "core/clock.h"
#include "data/data_module.h"
#include "search/ui/search_panel.h"
#include "temp_register.h"
#include "ui/date_edit.h"

namespace {
// Types text as key presses; unlike QTest::keyClicks it also types letters outside Latin-1.
void Type(QWidget* widget, const QString& text) {
  // Each character goes out as its own click with no key code, only the text, so the line edit
  // takes it as typed input and any per-keystroke filtering on the panel runs once per character.
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Criterion box 1..20, named CheckBox1..CheckBox20.
QCheckBox* Box(const TSearchPanel& panel, int number) {
  // Box numbers map straight to object names, for example 6 gives "CheckBox6"; the 1..20 range is
  // the caller's to keep.
  return Control<QCheckBox>(panel, QStringLiteral("CheckBox%1").arg(number));
}

// Walks the boxes in ascending order, so the expected lists in the cases below must be ascending
// too, for example {8, 9} and never {9, 8}.
QList<int> TickedBoxes(const TSearchPanel& panel) {
  QList<int> ticked;
  for (int n = 1; n <= SearchCriteria::kBoxCount; ++n)
    if (Box(panel, n)->isChecked()) ticked << n;
  return ticked;
}

// The box number that owns a control, from the criteria's layout of boxes and controls.
const QHash<QString, int>& BoxOfControl() {
  // Built once on first use. A control missing from this table is never checked by
  // VerifyHighlight. Boxes 1, 4, 5, 9, 13, 19 and 20 own two controls each; the others own one.
  static const QHash<QString, int> boxes = {
      {"sRegNum", 1},       {"sVhNom", 1},         {"sName", 2},        {"sEGN", 3},         {"sMemFrom", 4},
      {"sMemTo", 4},        {"sDateFrom", 5},      {"sDateTo", 5},      {"sGroup", 6},       {"sLData", 7},
      {"sStatus", 8},       {"dFrom", 9},          {"dTo", 9},          {"sLReason", 10},    {"sSocGrupa", 11},
      {"sNotes", 12},       {"sMemNumbFrom", 13},  {"sMemNumbTo", 13},  {"sNastVidApart", 14}, {"sNastZap", 15},
      {"sNastBuy", 16},     {"sHasFirm", 17},      {"sTelkNum", 18},    {"sIncFrom", 19},    {"sIncTo", 19},
      {"sAgeOverFrom", 20}, {"sAgeOverTo", 20},
  };
  return boxes;
}

// Every control is on the tooltip colour exactly while its box is ticked.
void VerifyHighlight(const TSearchPanel& panel) {
  for (auto it = BoxOfControl().begin(); it != BoxOfControl().end(); ++it) {
    auto* control = Control<QWidget>(panel, it.key());
    // The palette the application would give this widget, untouched by the panel, is the reference
    // for both colours.
    const QPalette normal = QApplication::palette(control);
    // If the style gave the tooltip colour and the base colour the same value, the check below
    // could not tell a ticked box from an unticked one, so the case fails here instead.
    QVERIFY(normal.color(QPalette::ToolTipBase) != normal.color(QPalette::Base));
    const bool ticked = Box(panel, it.value())->isChecked();
    const QColor expected = normal.color(ticked ? QPalette::ToolTipBase : QPalette::Base);
    // The control's name is the failure message, so a failed run says which field kept or lacked
    // the highlight.
    QVERIFY2(control->palette().color(QPalette::Base) == expected, qPrintable(it.key()));
  }
}
}  // namespace

// Each slot builds its own panel, so no tick, text or focus carries from one case to the next.
class TestSearchPanel : public QObject {
  Q_OBJECT

 private slots:
  // Each row clicks the boxes in the order given and lists the boxes left ticked. Box 1 and box 3
  // each stand alone, and box 2 clears both of them.
  void tickingKeepsExclusivityAndHighlight_data() {
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("criteria combine") << QList<int>{2, 4, 6, 20} << QList<int>{2, 4, 6, 20};
    QTest::newRow("EGN after a group stands alone") << QList<int>{6, 3} << QList<int>{3};
    // Boxes 2, 5 and 19 are ticked first and then clicked 1 clears all three, leaving {1}.
    QTest::newRow("registration number unticks everything") << QList<int>{2, 5, 19, 1} << QList<int>{1};
    QTest::newRow("name unticks registration number") << QList<int>{1, 2} << QList<int>{2};
    QTest::newRow("name unticks EGN") << QList<int>{3, 2} << QList<int>{2};
    // Box 3 is cleared by any later box, not only by box 2; here box 12 leaves {12}.
    QTest::newRow("any other unticks EGN") << QList<int>{3, 12} << QList<int>{12};
    QTest::newRow("registration number after EGN") << QList<int>{3, 1} << QList<int>{1};
  }
  void tickingKeepsExclusivityAndHighlight() {
    QFETCH(QList<int>, ticks);
    QFETCH(QList<int>, expected);
    TSearchPanel panel;
    // click() takes the user's path, so the panel's exclusivity rules run, unlike setChecked in
    // the next case.
    for (int box : ticks) Box(panel, box)->click();
    QCOMPARE(TickedBoxes(panel), expected);
    // Boxes cleared by the rules must lose their highlight as well, not only the boxes the user
    // clicked.
    VerifyHighlight(panel);
  }

  // Ticks set from code still drive the highlight, even though filling from code must not tick
  // anything itself.
  void untickingByCodeClearsHighlight() {
    TSearchPanel panel;
    Control<QCheckBox>(panel, "CheckBox6")->setChecked(true);
    Control<QCheckBox>(panel, "CheckBox9")->setChecked(true);
    VerifyHighlight(panel);
    // Boxes 6 and 9 combine, so clearing 6 leaves only 9, and sGroup must drop back to the normal
    // colour.
    Control<QCheckBox>(panel, "CheckBox6")->setChecked(false);
    QCOMPARE(TickedBoxes(panel), QList<int>{9});
    VerifyHighlight(panel);
  }

  // Each row gives the text typed and the text left. The count fields keep only ASCII digits, so
  // "-3.5" becomes "35" and the non-Latin digit in "٣x7" is dropped. The income fields also keep
  // points, however many there are. The registration number takes anything.
  void numberFieldsKeepTheirCharacters_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("box");
    QTest::newRow("members to") << "sMemNumbTo" << "1a2" << "12" << 13;
    QTest::newRow("kids from") << "sMemFrom" << "-3.5" << "35" << 4;
    QTest::newRow("kids over 18 to") << "sAgeOverTo" << "٣x7" << "7" << 20;
    // The comma and the currency letters go and the point stays: "1,5.25лв" becomes "15.25".
    QTest::newRow("income keeps the point") << "sIncFrom" << "1,5.25лв" << "15.25" << 19;
    QTest::newRow("income keeps every point") << "sIncTo" << "1.2.3" << "1.2.3" << 19;
    QTest::newRow("registration number is not filtered") << "sRegNum" << "12a" << "12a" << 1;
  }
  void numberFieldsKeepTheirCharacters() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, box);
    TSearchPanel panel;
    // Type is used rather than QTest::keyClicks because some rows hold Cyrillic or non-Latin
    // digits.
    auto* edit = Control<QLineEdit>(panel, field);
    Type(edit, typed);
    QCOMPARE(edit->text(), text);
    // Once filtering has dropped characters, the cursor must still sit at the end of what is left.
    QCOMPARE(edit->cursorPosition(), text.size());
    // Typing into a field ticks the box that owns it, and no other box.
    QCOMPARE(TickedBoxes(panel), QList<int>{box});
  }

  void filteringKeepsTheCursorWhereTheUserTypes() {
    TSearchPanel panel;
    Type(Control<QLineEdit>(panel, "sMemFrom"), QStringLiteral("1234"));
    // The cursor is placed between "12" and "34" before typing in the middle.
    Control<QLineEdit>(panel, "sMemFrom")->setCursorPosition(2);
    // The "x" is refused: the text stays "1234" and the cursor stays at 2 rather than jumping to
    // the end.
    Type(Control<QLineEdit>(panel, "sMemFrom"), QStringLiteral("x"));
    QCOMPARE(Control<QLineEdit>(panel, "sMemFrom")->text(), QStringLiteral("1234"));
    QCOMPARE(Control<QLineEdit>(panel, "sMemFrom")->cursorPosition(), 2);
    // A digit typed at position 2 goes in there, giving "12934", and the cursor moves on by one to
    // 3.
    Type(Control<QLineEdit>(panel, "sMemFrom"), QStringLiteral("9"));
    QCOMPARE(Control<QLineEdit>(panel, "sMemFrom")->text(), QStringLiteral("12934"));
    QCOMPARE(Control<QLineEdit>(panel, "sMemFrom")->cursorPosition(), 3);
  }

  void emptiedTelkUnticksItsBox() {
    TSearchPanel panel;
    // Typing one digit ticks box 18.
    Type(Control<QLineEdit>(panel, "sTelkNum"), QStringLiteral("5"));
    QCOMPARE(TickedBoxes(panel), QList<int>{18});
    // The cursor is at the end after Type, so one Backspace empties the field.
    QTest::keyClick(Control<QLineEdit>(panel, "sTelkNum"), Qt::Key_Backspace);
    QCOMPARE(Control<QLineEdit>(panel, "sTelkNum")->text(), QString());
    // An emptied TELK field clears its box; the highlight check that follows needs sTelkNum back
    // on the normal colour.
    QCOMPARE(TickedBoxes(panel), QList<int>{});
    VerifyHighlight(panel);
  }

  void fillingFromCodeTicksNothingButTheUserDoes() {
    // The temporary register supplies the nomenclature lists that FillLists reads.
    TempRegister reg;
    TDataModule1& data = reg.Data();
    // The clock is pinned for this scope, so the dates SetDatesToday sets and the dates in the
    // expected condition do not depend on when the test runs.
    Clock::FixedNow now(QDateTime(QDate(2024, 6, 7), QTime(15, 45)));
    TSearchPanel panel;
    panel.FillLists(data);
    panel.SetDatesToday();
    // Filling lists and dates from code must leave every box unticked.
    QCOMPARE(TickedBoxes(panel), QList<int>{});

    // Each list is paired with the nomenclature column it is filled from.
    const QList<std::pair<QComboBox*, QString>> lists = {
        {Control<QComboBox>(panel, "sGroup"), "GROUP1"},     {Control<QComboBox>(panel, "sLData"), "LDATA"},         {Control<QComboBox>(panel, "sStatus"), "STATUS"},
        {Control<QComboBox>(panel, "sLReason"), "LREASON"},  {Control<QComboBox>(panel, "sSocGrupa"), "SOCGRUPA"},   {Control<QComboBox>(panel, "sNastVidApart"), "NAST_VID_APART"}};
    for (const auto& [list, column] : lists) {
      QStringList expected;
      // Codes 0 to 9 are read. A code whose name comes back as the text "false" is treated as
      // having no entry and is left out of the expected list.
      for (int code = 0; code <= 9; ++code)
        if (const QString name = data.NomCodeName(column, code); name != QLatin1String("false"))
          expected << name.trimmed();  // the starting names have no leading blanks
      // Without this guard, an empty list and an empty column would compare equal and the case
      // would prove nothing.
      QVERIFY(!expected.isEmpty());
      QStringList items;
      for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
      QCOMPARE(items, expected);
      // Nothing is chosen after filling, so a list reads as empty until the user picks an entry;
      // sGroup is still empty further down.
      QCOMPARE(list->currentIndex(), -1);
    }
    // One name is checked in full, to show that the trimmed text reaches the list unchanged.
    QCOMPARE(Control<QComboBox>(panel, "sGroup")->itemText(1), QStringLiteral("2.засегнати от ново строителство"));
    for (TAODateTimePicker* date : {Control<TAODateTimePicker>(panel, "sDateFrom"), Control<TAODateTimePicker>(panel, "sDateTo"), Control<TAODateTimePicker>(panel, "dFrom"), Control<TAODateTimePicker>(panel, "dTo")})
      QCOMPARE(date->DateTime(), DateValue(QDate(2024, 6, 7)));

    // The user's changes: an entry chosen by keyboard and a date stepped.
    QTest::keyClick(Control<QComboBox>(panel, "sStatus"), Qt::Key_Down);
    // A keyboard choice counts as a user change and ticks box 8 alone.
    QCOMPARE(TickedBoxes(panel), QList<int>{8});
    // Stepping dTo moves it one day forward and ticks box 9. Boxes 8 and 9 combine, so both stay
    // ticked.
    QTest::keyClick(Control<TAODateTimePicker>(panel, "dTo"), Qt::Key_Up);
    QCOMPARE(TickedBoxes(panel), (QList<int>{8, 9}));
    // Choosing an entry from code changes the value but leaves box 14 unticked.
    Control<QComboBox>(panel, "sNastVidApart")->setCurrentIndex(2);  // code: no tick
    QCOMPARE(TickedBoxes(panel), (QList<int>{8, 9}));

    const SearchCriteria c = panel.Criteria();
    // The criteria report box 8 and box 9 as ticked. The list changed from code still reads as not
    // ticked.
    QVERIFY(c.Ticked(SearchBox::State) && c.Ticked(SearchBox::NoDeclaration) && !c.Ticked(SearchBox::PlacedIn));
    QCOMPARE(c.sStatus, Control<QComboBox>(panel, "sStatus")->currentText());
    QVERIFY(!c.sStatus.isEmpty());
    // The value of a list whose box is not ticked is still carried in the criteria.
    QCOMPARE(c.sNastVidApart, QStringLiteral("Резервно жилище"));
    // The names as shown lead back to their codes.
    const SearchOutcome outcome = BuildSearch(c, [&](const QString& l, const QString& n) { return data.NomCodeOf(l, n); });
    // Only the ticked boxes produce conditions. The status name maps back to code 0, and the
    // no-declaration condition takes a declaration date on or before dFrom, on or after dTo, or
    // none at all.
    QCOMPARE(ReadingCondition(outcome.condition), QStringLiteral("and P.PERSON_TYPE = 0 and C.STATUS = 0and(( C.LASTDEK_DATE <= '07.06.2024')"
                                               "or (C.LASTDEK_DATE >= '08.06.2024') or (C.LASTDEK_DATE is NULL) )"));
    // The tab caption names the ticked criteria in box order.
    QCOMPARE(outcome.tabCaption, QStringLiteral("Търсене:Картотекиран,Картони без подадена декларация"));
    QCOMPARE(c.sGroup, QString());
    // sDateFrom carries the pinned day even though box 5 is not ticked.
    QCOMPARE(c.sDateFrom, QDate(2024, 6, 7));
    // The Up key moved dTo to the day after the pinned one.
    QCOMPARE(c.dTo, QDate(2024, 6, 8));
  }

  // Every control of the panel falls in one of these two lists: the first must start a search on
  // Enter, the second must not.
  void enterSearchesFromExactlyTheListedControls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("searches");
    for (const char* name : {"sRegNum", "sVhNom", "sName", "sEGN", "sMemFrom", "sMemTo", "sGroup", "sStatus", "sLData",
                             "sNotes", "sMemNumbFrom", "sMemNumbTo", "sNastZap", "sNastBuy", "sHasFirm", "sTelkNum",
                             "sIncFrom", "sIncTo", "sAgeOverFrom", "sAgeOverTo"})
      QTest::newRow(name) << QString::fromLatin1(name) << true;
    // The date pickers and these three lists do not search on Enter.
    for (const char* name : {"sLReason", "sSocGrupa", "sNastVidApart", "sDateFrom", "sDateTo", "dFrom", "dTo"})
      QTest::newRow(name) << QString::fromLatin1(name) << false;
  }
  void enterSearchesFromExactlyTheListedControls() {
    QFETCH(QString, control);
    QFETCH(bool, searches);
    TSearchPanel panel;
    QSignalSpy spy(&panel, &TSearchPanel::SearchRequested);
    auto* widget = Control<QWidget>(panel, control);
    // Return and keypad Enter are separate keys, and each one should emit the signal once, giving
    // 2 for a searching control.
    QTest::keyClick(widget, Qt::Key_Return);
    QTest::keyClick(widget, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(spy.count(), searches ? 2 : 0);
    // Tab only moves focus and must never request a search, so the count stays the same.
    QTest::keyClick(widget, Qt::Key_Tab);
    QCOMPARE(spy.count(), searches ? 2 : 0);
  }

  void tabGoesRowByRow() {
    TSearchPanel panel;
    // Focus only moves in a shown, active window, so the case waits for activation before any Tab.
    panel.show();
    panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    Control<QCheckBox>(panel, "CheckBox1")->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    // Nine Tab presses plus the starting widget give the ten names compared below.
    for (int i = 0; i < 9; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    // Each row runs from its box to the box's controls from left to right, then on to the next
    // box.
    QCOMPARE(visited, (QStringList{"CheckBox1", "sRegNum", "sVhNom", "CheckBox2", "sName", "CheckBox3", "sEGN",
                                   "CheckBox4", "sMemFrom", "sMemTo"}));
    Control<QLineEdit>(panel, "sAgeOverTo")->setFocus();
    QTest::keyClick(Control<QLineEdit>(panel, "sAgeOverTo"), Qt::Key_Tab);
    // The last control of the last row hands focus to the search button.
    QCOMPARE(QApplication::focusWidget(), Control<QPushButton>(panel, "sbSearch"));
  }

  void buttonSearches() {
    TSearchPanel panel;
    QSignalSpy spy(&panel, &TSearchPanel::SearchRequested);
    QCOMPARE(Control<QPushButton>(panel, "sbSearch")->text(), QStringLiteral("Търсене"));
    QCOMPARE(Control<QPushButton>(panel, "sbSearch")->toolTip(), QStringLiteral("Търси по избраните критерии"));
    Control<QPushButton>(panel, "sbSearch")->click();
    // One click of the button gives exactly one search request.
    QCOMPARE(spy.count(), 1);
  }
};

QTEST_MAIN(TestSearchPanel)
#include "test_search_panel.moc"

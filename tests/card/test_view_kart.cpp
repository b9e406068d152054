// The card window offscreen over a small register: showing in both modes, the lists from the
// code lists, loading, the checks before a save, closing with and without the question,
// opening a card by number and with the navigator, and the printer seam.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "card/card_text_fields.h"
#include "card/ui/members_page.h"
#include "card/ui/view_kart.h"
#include "card/ui/view_kart_print.h"
#include "controls.h"
#include "core/egn_rules.h"
#include "data/firebird/statement.h"
#include "data/person_table.h"
#include "recording_messages.h"
#include "temp_register.h"
#include "ui/date_edit.h"

namespace {
// kept spelling: docs/GLOSSARY.md
const QString kMembersMessage = QStringLiteral("Моля  въведете членовете на семейството");
// The question shown when an existing card with changes is closed by someone with the right to
// save.
const QString kQuestion = QStringLiteral("Искате ли да запазите промените върху картона");

// A personal number with a valid check digit from its first nine digits.
QString ValidEgn(const QString& nine) {
  // The check digit is the weighted sum of the nine digits modulo 11, then modulo 10, so a
  // remainder of 10 gives 0. Example: "750101000" sums 14+20+0+5+0+9+0+0+0 = 48, and 48 % 11 = 4,
  // giving "7501010004".
  static const int weights[] = {2, 4, 8, 5, 10, 9, 7, 3, 6};
  int sum = 0;
  for (int i = 0; i < 9; ++i) sum += nine.at(i).digitValue() * weights[i];
  return nine + QString::number(sum % 11 % 10);
}

// One seeded card with a single holder. egnNine is completed by ValidEgn before it is stored.
struct SeedCard {
  int regNum;
  // A null QVariant binds SQL NULL, so the card has no points at all rather than zero.
  QVariant points;  // null for none
  // Stored as L_DATA, the card's value in the dwelling list.
  int lData;
  QString address;
  QString holder;
  QString egnNine;
};

int InsertCard(TDataModule1& data, const SeedCard& card) {
  // Group, status, user, income and registration date are fixed; "returning CARD_ID" gives back
  // the new key, which the person row needs.
  Statement insert(data.Db(), QStringLiteral(
      "insert into RGS_CARD (REG_NUM, REGDATE, ADRESS, GROUP1, GRUPA, GROUP2, STATUS, ADD_USER, HARD_LIFE, "
      "POINTS, L_DATA, INCOME) values (?, '15.03.2021', ?, 1, 1, 0, 1, 'clerk', 0, ?, ?, 1500.5) "
      "returning CARD_ID"));
  insert.BindAll({card.regNum, card.address, card.points, card.lData});
  insert.Execute();
  const int cardId = insert.Value(0).toInt();
  Statement person(data.Db(), QStringLiteral(
      "insert into RGS_PERSON (CARD_ID, NAME, EGN, PERSON_TYPE, SOCGRUPA) values (?, ?, ?, 0, 0)"));
  person.BindAll({cardId, card.holder, ValidEgn(card.egnNine)});
  person.Execute();
  return cardId;
}

QString StoredAddress(TDataModule1& data, int regNum) {
  Statement query(data.Db(), QStringLiteral("select ADRESS from RGS_CARD where REG_NUM = ?"));
  query.Bind(0, regNum);
  // The address is trimmed, so comparisons ignore any padding the column returns.
  return query.ScalarValue().toString().trimmed();
}
}  // namespace

class TestViewKart : public QObject {
  Q_OBJECT

 private:
  // One register and one window are shared by every test in declaration order. Tests read the data
  // earlier tests saved, such as the card count and addresses.
  std::unique_ptr<TempRegister> register_;
  // The same window is reused by every test and reopened with PrepareShow, so each opening must
  // reset what the previous test left.
  std::unique_ptr<TViewKart> window_;
  TDataModule1& Data() { return register_->Data(); }

  // The window opened as the main window opens it, without waiting for it to close.
  TViewKart& Open(CardMode mode, bool canEdit, int listRow = 0) {
    // listRow is a position in the register list sorted by REG_NUM, so 0, 1 and 2 are cards 1, 2
    // and 5.
    if (!Data().MainQuery().IsOpen()) Data().MainQuery().Open();
    Data().MainQuery().SetCurrentRow(listRow);
    // PrepareShow runs before show and without waiting for the window to close, so each test can
    // drive the open window directly.
    window_->PrepareShow(mode, canEdit);
    window_->show();
    return *window_;
  }
  void Close() {
    // Cancel is clicked only when the window is visible, so calling Close twice does nothing the
    // second time.
    if (window_->isVisible()) Control<QPushButton>(*window_, "Cancel")->click();
  }

 private slots:
  void initTestCase() {
    // A no-op printer is installed first, so no test sends a picture of the form anywhere.
    SetFormImagePrinter([](const QImage&) {});
    register_ = std::make_unique<TempRegister>();
    TDataModule1& data = Data();
    // A current user is set before any save, matching the 'clerk' stored in ADD_USER.
    data.SetCurrentUser(QStringLiteral("clerk"), 1);
    // The seed rows and the code-list change are made inside BeginTestWrite and committed
    // together.
    BeginTestWrite(data);
    InsertCard(data, {1, 42, 2, QStringLiteral("ул. Първа 1"), QStringLiteral("Иван Петров"), "750101000"});
    InsertCard(data, {2, QVariant(), 0, QStringLiteral("ул. Втора 2"), QStringLiteral("Мария Иванова"), "800202000"});
    InsertCard(data, {5, 7, 1, QStringLiteral("ул. Пета 5"), QStringLiteral("Петър Колев"), "650303000"});
    // A code list with holes: the list shows the names at 0, 1 and 3 only.
    Statement holes(data.Db(), QStringLiteral("update NOM set LDATA = NULL where N in (2, 4)"));
    holes.Execute();
    data.Tr().Commit();
    // The list is sorted by registration number so row positions map to cards 1, 2 and 5.
    data.MainQuery().SetOrder(ListOrder::ByRegNum());
    // The window is built over the seeded, committed data.
    window_ = std::make_unique<TViewKart>(data);
  }
  // A test that left changes behind is not asked about them.
  void cleanup() {
    RecordingMessages messages;
    // The recorded answer is No, so a leftover question closes the window without saving.
    messages.answers = {MessageAnswer::No};
    Close();
  }
  void cleanupTestCase() {
    SetFormImagePrinter({});
    // The window is destroyed before the register it was built over.
    window_.reset();
    register_.reset();
  }

  void newCardMode() {
    RecordingMessages messages;
    TViewKart& w = Open(CardMode::NewCard, true);
    QCOMPARE(w.windowTitle(), QStringLiteral("Картотекиране на рег. картон"));
    QCOMPARE(Control<QTabWidget>(w, "PageControl1")->currentIndex(), 0);
    QVERIFY(Control<QLineEdit>(w, "ebRegNum")->text().isEmpty());
    // A new card has no registration number to type, and Load and the navigator are hidden.
    QVERIFY(!Control<QLineEdit>(w, "ebRegNum")->isEnabled());
    QVERIFY(Control<QPushButton>(w, "Load")->isHidden());
    QVERIFY(Control<QWidget>(w, "DBNavigator1")->isHidden());
    QCOMPARE(w.CardId(), 0);
    QVERIFY(w.MembersEmpty());
    QCOMPARE(Control<QLineEdit>(w, "ebIncome")->text(), QStringLiteral("0"));
    QCOMPARE(Control<QLineEdit>(w, "edYearsNoDeclr")->text(), QStringLiteral("0"));
    QVERIFY(Control<QLineEdit>(w, "ebAdress")->text().isEmpty() &&
            Control<QLineEdit>(w, "edPoints")->text().isEmpty() &&
            Control<QPlainTextEdit>(w, "mNotes")->toPlainText().isEmpty());
    // Every list starts on its first item.
    for (QComboBox* list :
         {Control<QComboBox>(w, "cbGroup"), Control<QComboBox>(w, "cbsubGroup"), Control<QComboBox>(w, "cbStatus"),
          Control<QComboBox>(w, "cbLData"), Control<QComboBox>(w, "cbTerm")})
      QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(Control<QLabel>(w, "lbIncome")->text(), QStringLiteral("Нетен годишен доход:"));
    QCOMPARE(Control<QLabel>(w, "lbIncomeHalfYear")->text(), QStringLiteral("Нетен доход за 6 месеца"));
    // Hidden controls are there, never shown.
    QVERIFY(Control<QCheckBox>(w, "HardLife")->isHidden() && Control<QCheckBox>(w, "CheckBoxAloneParent")->isHidden() &&
            Control<QLineEdit>(w, "edYearsNoDeclr")->isHidden());
    QVERIFY(!Control<QLineEdit>(w, "edPoints")->isEnabled() && !Control<QLineEdit>(w, "edPointsDescr")->isEnabled() &&
            Control<QLineEdit>(w, "edYear")->isEnabled());
    // The N1 action is disabled for a new card.
    QVERIFY(!Control<QAction>(w, "N1")->isEnabled());

    // Closing a new card never asks, whatever was typed.
    QTest::keyClicks(Control<QLineEdit>(w, "ebAdress"), QStringLiteral("x"));
    QVERIFY(w.Modified());
    Close();
    QVERIFY(messages.shown.empty());
  }

  // Group missing and no members at once: only the members message, and nothing saved.
  void validationShowsOnlyTheLastMessage() {
    RecordingMessages messages;
    TViewKart& w = Open(CardMode::NewCard, true);
    // Index -1 leaves no group selected, so two checks fail at once.
    Control<QComboBox>(w, "cbGroup")->setCurrentIndex(-1);
    Control<QPushButton>(w, "OK")->click();
    // Only the members message appears, so the checks report only the last failure.
    QCOMPARE(messages.Texts(), QStringList{kMembersMessage});
    QCOMPARE(messages.shown.front().caption, QStringLiteral("Грешка при запис"));
    QCOMPARE(messages.shown.front().buttons, MessageButtons::Ok);
    Statement count(Data().Db(), QStringLiteral("select count(*) from RGS_CARD"));
    // The count stays at the three seeded cards.
    QCOMPARE(count.ScalarValue().toInt(), 3);
  }

  void listsComeFromTheCodeLists() {
    TViewKart& w = Open(CardMode::ExistingCard, true, 0);  // card 1 stores L_DATA 2
    // The code list lost two names in initTestCase, so the dwelling list has three items.
    QCOMPARE(Control<QComboBox>(w, "cbLData")->count(), 3);
    QCOMPARE(Control<QComboBox>(w, "cbLData")->itemText(2), QStringLiteral("3.Къща"));
    // Card 1's stored L_DATA of 2 selects the third item, and ToForm reports that choice as a
    // ListChoice.
    QCOMPARE(Control<QComboBox>(w, "cbLData")->currentIndex(), 2);
    QCOMPARE(w.ToForm().dwelling, (ListChoice{2, QStringLiteral("3.Къща")}));
    QCOMPARE(Control<QComboBox>(w, "cbGroup")->count(), 5);
    QCOMPARE(Control<QComboBox>(w, "cbStatus")->itemText(4), QStringLiteral("Получил жилище"));
    QCOMPARE(Control<QComboBox>(w, "cbSocGrupa")->count(), 6);
    // "Картотекиран за" shows its longest name whole.
    auto* kart = Control<QComboBox>(w, "cbKart");
    // The window is resized and exposed so the combo has its real laid-out width.
    w.resize(1060, 700);  // the window's own size, which a clerk's screen of 1 280 × 720 holds
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(kart->itemText(2), QStringLiteral("Наемане на резервно жилище"));
    // The 20 pixels leave room beyond the text width for the combo's own decoration.
    QVERIFY(kart->width() > kart->fontMetrics().horizontalAdvance(kart->itemText(2)) + 20);
  }

  void loadsTheListsCurrentCard() {
    TViewKart& w = Open(CardMode::ExistingCard, true, 0);
    QCOMPARE(w.windowTitle(), QStringLiteral("Разглеждане/промяна на рег.картон"));
    QCOMPARE(Control<QLineEdit>(w, "ebRegNum")->text(), QStringLiteral("1"));
    QVERIFY(Control<QLineEdit>(w, "ebRegNum")->isEnabled() && !Control<QPushButton>(w, "Load")->isHidden() &&
            !Control<QWidget>(w, "DBNavigator1")->isHidden());
    QCOMPARE(Control<QLineEdit>(w, "ebAdress")->text(), QStringLiteral("ул. Първа 1"));
    QCOMPARE(Control<QLineEdit>(w, "edPoints")->text(), QStringLiteral("42"));
    QCOMPARE(Control<QTableWidget>(w, "FamilyList")->rowCount(), 1);
    QVERIFY(!w.MembersEmpty());
    // Card 1 stores GROUP1 = 1, which the window remembers as groupPosition 1.
    QCOMPARE(w.RememberedState().groupPosition, 1);
    QCOMPARE(Control<QLabel>(w, "lbIncome")->text(), QStringLiteral("Нетен годишен доход:"));
    // A freshly loaded card is not modified.
    QVERIFY(!w.Modified());
  }

  // Moving on drops the previous card's points even when the next card has none.
  void navigatorLoadsTheNextCard() {
    TViewKart& w = Open(CardMode::ExistingCard, true, 0);
    QCOMPARE(Control<QToolButton>(w, "nbNext")->toolTip(), QStringLiteral("Следващ картон"));
    // At row 0 there is no first card to move to, and at the last row Next is disabled.
    QVERIFY(!Control<QToolButton>(w, "nbFirst")->isEnabled());
    QCOMPARE(Control<QLineEdit>(w, "edPoints")->text(), QStringLiteral("42"));
    QTest::keyClicks(Control<QLineEdit>(w, "ebAdress"), QStringLiteral("x"));
    // Moving on loads card 2 from row 1, and the typed address does not leave it modified.
    Control<QToolButton>(w, "nbNext")->click();
    QCOMPARE(Data().MainQuery().CurrentRow(), 1);
    QCOMPARE(Control<QLineEdit>(w, "ebRegNum")->text(), QStringLiteral("2"));
    // Card 2 has NULL points, so the field must be emptied rather than keep card 1's 42.
    QVERIFY(Control<QLineEdit>(w, "edPoints")->text().isEmpty());
    QVERIFY(!w.Modified());
    Control<QToolButton>(w, "nbLast")->click();
    QCOMPARE(Control<QLineEdit>(w, "ebRegNum")->text(), QStringLiteral("5"));
    QVERIFY(!Control<QToolButton>(w, "nbNext")->isEnabled());
    Control<QToolButton>(w, "nbPrior")->click();
    QCOMPARE(Control<QLineEdit>(w, "ebRegNum")->text(), QStringLiteral("2"));
  }

  void readOnlyOpeningDisablesSaving() {
    RecordingMessages messages;
    TViewKart& w = Open(CardMode::ExistingCard, false, 0);
    QVERIFY(!Control<QPushButton>(w, "OK")->isEnabled());
    QTest::keyClicks(Control<QLineEdit>(w, "ebAdress"), QStringLiteral(" 3"));
    // Typing still marks the card modified without the right to save, but closing does not ask.
    QVERIFY(w.Modified());
    Close();
    QVERIFY(messages.shown.empty());  // no question without the right to save
    // Reopening with the right to edit must re-enable OK on the reused window.
    Open(CardMode::ExistingCard, true, 0);
    QVERIFY(Control<QPushButton>(w, "OK")->isEnabled());
  }

  void closingAsksAndNoKeepsTheDatabase() {
    RecordingMessages messages;
    messages.answers = {MessageAnswer::No};
    TViewKart& w = Open(CardMode::ExistingCard, true, 0);
    QTest::keyClicks(Control<QLineEdit>(w, "ebAdress"), QStringLiteral(" 3"));
    Close();
    QCOMPARE(messages.Texts(), QStringList{kQuestion});
    QCOMPARE(messages.shown.front().caption, QStringLiteral("Потвърждение"));
    QCOMPARE(messages.shown.front().buttons, MessageButtons::YesNo);
    // No is the default answer, so accepting the default keeps the database unchanged.
    QCOMPARE(messages.shown.front().defaultAnswer, MessageAnswer::No);
    QCOMPARE(StoredAddress(Data(), 1), QStringLiteral("ул. Първа 1"));
    // Closing without saving leaves the register list open.
    QVERIFY(Data().MainQuery().IsOpen());
  }

  // A save from "Запис" keeps the window on the card, with the register list open on it so the
  // navigator and "Зареждане" go on working.
  void savingKeepsTheCardAndTheList() {
    RecordingMessages messages;
    TViewKart& w = Open(CardMode::ExistingCard, true, 1);  // card 2
    QTest::keyClicks(Control<QLineEdit>(w, "ebAdress"), QStringLiteral(" 7"));
    Control<QPushButton>(w, "OK")->click();
    // No validation error is shown, whatever other messages there are.
    for (const MessageRequest& shown : messages.shown) QVERIFY(shown.caption != QStringLiteral("Грешка при запис"));
    QVERIFY(!w.Modified());
    QCOMPARE(StoredAddress(Data(), 2), QStringLiteral("ул. Втора 2 7"));
    QCOMPARE(Control<QLineEdit>(w, "ebRegNum")->text(), QStringLiteral("2"));
    QVERIFY(Data().MainQuery().IsOpen());
    // After the save the list is still open and positioned on card 2, which is why Next goes to
    // card 5.
    QCOMPARE(Data().MainQuery().CurrentValue(QStringLiteral("REG_NUM")).toInt(), 2);
    Control<QToolButton>(w, "nbNext")->click();
    QCOMPARE(Control<QLineEdit>(w, "ebRegNum")->text(), QStringLiteral("5"));
  }

  // "Yes" to the question saves at once, without the checks of "Запис".
  void closingWithYesSavesWithoutTheChecks() {
    RecordingMessages messages;
    messages.answers = {MessageAnswer::Yes};
    TViewKart& w = Open(CardMode::ExistingCard, true, 2);  // card 5
    QTest::keyClicks(Control<QLineEdit>(w, "ebAdress"), QStringLiteral(" 9"));
    // Income that is not a number would fail the checks of "Запис", but "Yes" saves without them.
    Control<QLineEdit>(w, "ebIncome")->setText(QStringLiteral("not a number"));
    Close();
    QCOMPARE(messages.shown.front().text, kQuestion);
    for (const MessageRequest& shown : messages.shown) QVERIFY(shown.caption != QStringLiteral("Грешка при запис"));
    QCOMPARE(StoredAddress(Data(), 5), QStringLiteral("ул. Пета 5 9"));
    QVERIFY(Data().MainQuery().IsOpen());
  }

  // A failed save keeps what was typed and the changes: closing asks again, and a save that
  // fails on closing keeps the window open rather than lose the typing.
  void failedSaveKeepsTheTyping() {
    RecordingMessages messages;
    TViewKart& w = Open(CardMode::ExistingCard, true, 0);
    // Only spaces make the database refuse the card, so the error comes from the save and not from
    // the checks.
    Control<QLineEdit>(w, "ebAdress")->setText(QStringLiteral("   "));  // the register refuses an empty address
    // The protocol number typed into pr must survive the failed save and be stored by the final
    // one.
    QTest::keyClicks(Control<QLineEdit>(w, "pr"), QStringLiteral("P-9"));
    Control<QPushButton>(w, "OK")->click();
    QCOMPARE(messages.shown.size(), size_t(1));
    QCOMPARE(messages.shown.front().caption, QStringLiteral("Грешка"));
    QVERIFY(w.Modified());
    QCOMPARE(Control<QLineEdit>(w, "pr")->text(), QStringLiteral("P-9"));

    messages.answers = {MessageAnswer::Yes};
    Close();
    QCOMPARE(messages.Texts().at(1), kQuestion);
    // The first error, then the question, then the failure reason: three messages in all, and the
    // window stays open.
    QCOMPARE(messages.shown.size(), size_t(3));  // the question, then why the save failed
    QVERIFY(w.isVisible());
    QCOMPARE(Control<QLineEdit>(w, "pr")->text(), QStringLiteral("P-9"));

    Control<QLineEdit>(w, "ebAdress")->setText(QStringLiteral("ул. Първа 1"));
    // The answers are set again before each Close.
    messages.answers = {MessageAnswer::Yes};
    Close();
    QVERIFY(!w.isVisible());
    Statement stored(Data().Db(), QStringLiteral("select PROT_ID from RGS_CARD where REG_NUM = 1"));
    // The successful save on closing stored the protocol number typed before both failures.
    QCOMPARE(stored.ScalarValue().toString(), QStringLiteral("P-9"));
  }

  // Every text field of the card and the member panel holds no more than its column.
  void textFieldsTakeTheirColumnsLength() {
    TViewKart& w = Open(CardMode::ExistingCard, true, 0);
    for (const CardTextField& field : CardTextFields()) {
      // A length of 0 means the field has no limit to check.
      if (field.length == 0) continue;
      auto* edit = w.findChild<QLineEdit*>(QString::fromLatin1(field.control));
      // QVERIFY2 names the control on failure; a missing control fails too.
      QVERIFY2(edit && edit->maxLength() == field.length, field.control);
    }
    for (const MemberTextField& field : MemberTextFields()) {
      // The disability date is a date edit, not a QLineEdit with a maxLength.
      if (field.column == person_table::kInvDate) continue;  // a date field
      auto* edit = w.findChild<QLineEdit*>(QString::fromLatin1(field.control));
      QVERIFY2(edit && edit->maxLength() == field.length, field.control);
    }
  }

  // Which user actions count as a change of the card.
  void changeTracking_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("modifies");
    QTest::newRow("typing in the income") << "ebIncome" << true;
    QTest::newRow("typing in the notes") << "mNotes" << true;
    // The half-year income, year, subgroup and term do not mark the card modified.
    QTest::newRow("typing in the half-year income") << "ebIncomeHalfYear" << false;
    QTest::newRow("typing in the year of the list") << "edYear" << false;
    QTest::newRow("choosing a group") << "cbGroup" << true;
    QTest::newRow("choosing a state") << "cbStatus" << true;
    QTest::newRow("choosing a subgroup") << "cbsubGroup" << false;
    QTest::newRow("choosing a term") << "cbTerm" << false;
    QTest::newRow("a member command") << "members" << true;
  }
  void changeTracking() {
    QFETCH(QString, control);
    QFETCH(bool, modifies);
    TViewKart& w = Open(CardMode::ExistingCard, true, 0);
    // Controls are found by object name; "members" is the members page itself.
    QWidget* widget = w.findChild<QWidget*>(control);
    QVERIFY(widget);
    if (auto* members = qobject_cast<TMembersPage*>(widget)) {
      // The members page is represented by its Modified signal, as a member button would emit it.
      emit members->Modified();
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      list->setCurrentIndex(1);
      // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
      // activated is emitted by hand.
      emit list->activated(1);
    } else {
      // Any other control receives the typed digit 5.
      QTest::keyClicks(widget, QStringLiteral("5"));
    }
    QCOMPARE(w.Modified(), modifies);
  }

  void loadByRegistrationNumber() {
    RecordingMessages messages;
    TViewKart& w = Open(CardMode::ExistingCard, true, 0);
    Control<QLineEdit>(w, "ebRegNum")->setText(QStringLiteral("5"));
    // Return in the number field loads the card, as Load does, and moves the list to it.
    QTest::keyClick(Control<QLineEdit>(w, "ebRegNum"), Qt::Key_Return);
    QCOMPARE(Control<QLineEdit>(w, "ebAdress")->text(), StoredAddress(Data(), 5));
    QCOMPARE(Data().MainQuery().CurrentValue(QStringLiteral("REG_NUM")).toInt(), 5);
    QVERIFY(messages.shown.empty());

    Control<QLineEdit>(w, "ebRegNum")->setText(QStringLiteral("999"));
    Control<QPushButton>(w, "Load")->click();
    // kept spelling: docs/GLOSSARY.md
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Не същетсвува запис с този регистрационен номер")});
    QCOMPARE(messages.shown.back().caption, QStringLiteral("Грешка"));
    // An unknown number puts the current card's number back and keeps its data.
    QCOMPARE(Control<QLineEdit>(w, "ebRegNum")->text(), QStringLiteral("5"));
    QCOMPARE(Control<QLineEdit>(w, "ebAdress")->text(), StoredAddress(Data(), 5));

    // The Cyrillic letter makes the number invalid, and the message quotes what was typed.
    Control<QLineEdit>(w, "ebRegNum")->setText(QStringLiteral("5а"));
    Control<QPushButton>(w, "Load")->click();
    // Two messages in all: the earlier not-found error and this one.
    QCOMPARE(messages.shown.size(), size_t(2));
    QVERIFY(messages.shown.back().text.contains(QStringLiteral("5а")));
    QCOMPARE(Control<QLineEdit>(w, "ebAdress")->text(), StoredAddress(Data(), 5));
  }

  // A failed save keeps what was typed; a saved new card leaves an empty new card behind.
  void savingANewCard() {
    RecordingMessages messages;
    TViewKart& w = Open(CardMode::NewCard, true);
    Control<QLineEdit>(w, "FirstName")->setText(QStringLiteral("Стоян Стоянов"));
    Control<QComboBox>(w, "PersonType")->setCurrentIndex(0);
    Control<QLineEdit>(w, "PersonEGN")->setText(ValidEgn(QStringLiteral("770707000")));
    Control<QPushButton>(w, "Add")->click();
    QVERIFY(!w.MembersEmpty());
    // The income uses the locale's decimal point, so it is read in the same locale the window
    // parses.
    const QString income = QStringLiteral("1234") + QLocale().decimalPoint() + QStringLiteral("50");
    Control<QLineEdit>(w, "ebIncome")->setText(income);
    Statement count(Data().Db(), QStringLiteral("select count(*) from RGS_CARD"));

    Control<QPushButton>(w, "OK")->click();  // no address: the database refuses the card
    QCOMPARE(messages.shown.size(), size_t(1));
    // The refusal comes from the database, not from the checks, so the caption is not the
    // validation one.
    QVERIFY(messages.shown.front().caption != QStringLiteral("Грешка при запис"));
    QCOMPARE(count.ScalarValue().toInt(), 3);
    QVERIFY(!w.MembersEmpty());
    QCOMPARE(Control<TMembersPage>(w, "members")->Rows().front().name, QStringLiteral("Стоян Стоянов"));
    // After the failed save the members and income are kept as typed.
    QCOMPARE(Control<QLineEdit>(w, "ebIncome")->text(), income);

    Control<QLineEdit>(w, "ebAdress")->setText(QStringLiteral("ул. Нова 8"));
    messages.shown.clear();
    Control<QPushButton>(w, "OK")->click();
    QCOMPARE(count.ScalarValue().toInt(), 4);
    // The new card gets the next number after the seeded 5, so it is found at 6.
    QCOMPARE(StoredAddress(Data(), 6), QStringLiteral("ул. Нова 8"));
    // The window stays in new-card mode, emptied for the next card, with income back at "0".
    QCOMPARE(w.Mode(), CardMode::NewCard);
    QVERIFY(w.MembersEmpty());
    QVERIFY(Control<QLineEdit>(w, "ebAdress")->text().isEmpty() && Control<QLineEdit>(w, "ebRegNum")->text().isEmpty());
    QCOMPARE(Control<QLineEdit>(w, "ebIncome")->text(), QStringLiteral("0"));
    QVERIFY(!w.Modified());
  }

  void printingTheFormHandsItsPictureToThePrinter() {
    TViewKart& w = Open(CardMode::ExistingCard, true, 0);
    QImage printed;
    SetFormImagePrinter([&](const QImage& image) { printed = image; });
    Control<QToolButton>(w, "sbPrintForm")->click();
    QVERIFY(!printed.isNull());
    // The picture is a grab of the whole window at the screen's pixel ratio.
    QCOMPARE(printed.size(), w.size() * w.devicePixelRatio());
    // The no-op printer is put back so later tests do not write into the local image.
    SetFormImagePrinter([](const QImage&) {});

    QSignalSpy print(&w, &TViewKart::PrintCardRequested);
    // ButtonPrint only emits PrintCardRequested, once per click.
    Control<QPushButton>(w, "ButtonPrint")->click();
    QCOMPARE(print.count(), 1);
  }
};

QTEST_MAIN(TestViewKart)
#include "test_view_kart.moc"

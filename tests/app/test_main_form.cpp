// The main window over a real register, offscreen: opening the work and signing in, the
// refusal of an unknown user, searching from the panel, opening cards by rights, the status
// menu, refresh and signing out.
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QStyledItemDelegate>
#include <QtTest>
#include <optional>

#include "app/main_form.h"
#include "controls.h"
#include "data/data_module.h"
#include "data/firebird/db_error.h"
#include "data/firebird/statement.h"
#include "list_filters.h"
#include "recording_messages.h"
#include "search/ui/search_panel.h"
#include "session/login_record.h"
#include "temp_register.h"

namespace {
// The main window's controls, reached by their object names.
QTableView& Grid(TMainForm& form) { return *Control<QTableView>(form, "FamilyGrid"); }
QTabBar& TabStrip(TMainForm& form) { return *Control<QTabBar>(form, "TabSet1"); }
QMenu& StatusMenu(TMainForm& form) { return *Control<QMenu>(form, "pm_s"); }
// Inserts one card and takes its CARD_ID from the returning clause for one person of type 0. Every
// card gets the same address and groups, and every person the same EGN.
void AddCard(Database& db, int regNum, int status, const QString& name) {
  Statement card(db, QStringLiteral("insert into RGS_CARD (REG_NUM, REGDATE, ADRESS, GROUP1, GRUPA, GROUP2, STATUS, "
                                    "ADD_USER) values (?,?,'ул. Роза 5',2,1,0,?,'Default') returning CARD_ID"));
  // The values bind to the placeholders in order: REG_NUM, REGDATE, STATUS.
  card.BindAll({regNum, QDate(2020, 1, 1), status});
  card.Execute();
  Statement person(db, QStringLiteral("insert into RGS_PERSON (CARD_ID, NAME, EGN, PERSON_TYPE) values (?,?,?,0)"));
  person.BindAll({card.Value(0), name, QStringLiteral("7501010004")});
  person.Execute();
}

// Attaches a connection of its own on every call and returns the single value of the query as an
// int. The result does not depend on the form's connection.
int Count(const ConnectionParams& params, const QString& sql) {
  Database db;
  db.Attach(params);
  Statement count(db, sql);
  return count.ScalarValue().toInt();
}

// Types text the way a user does, one key event per character (Cyrillic included).
void TypeText(QWidget* widget, const QString& text) {
  // With Qt::Key_unknown only the event's text carries the character, so letters without a key
  // code of their own are typed as well.
  for (QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Records what the replaced showCard window received. mode stays empty and calls stays 0 until the
// first call.
struct Opened {
  std::optional<CardMode> mode;
  bool canEdit = false;
  int calls = 0;
};
}  // namespace

// init builds a fresh register for every test function and every data row. It holds one user,
// 'clerk', and three cards, and cleanup drops it.
class TestMainForm : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir userFolder_;
  std::unique_ptr<TempRegister> reg_;
  // Shared by the tests; SignAs clears it first so nothing from an earlier test carries over.
  TLogInfoRec record_;

  // The connection fields come from the temporary register. The given user is both name and login,
  // and rights is a group string such as "USER1".
  void SignAs(const QString& user, const QString& rights) {
    record_.Clear();
    record_.SetDatabasePath(reg_->Params().path);
    record_.SetDatabaseUser(reg_->Params().user);
    record_.SetDatabasePassword(reg_->Params().password);
    record_.SetUserName(user);
    record_.SetUserLogin(user);
    record_.SetRightsGroup(rights);
  }

 private slots:
  void initTestCase() { qputenv("USERPROFILE", userFolder_.path().toUtf8()); }

  void init() {
    reg_ = std::make_unique<TempRegister>();
    Database db;
    db.Attach(reg_->Params());
    db.ExecuteImmediate(QStringLiteral("insert into USERS (NAME) values ('clerk')"));
    // The cards are inserted out of order (2, 1, 3); the grid's first row showing "1" proves that
    // the list sorts by REG_NUM. The apostrophe in the third name is what the search test looks
    // for.
    AddCard(db, 2, 1, QStringLiteral("Иванова Мария"));
    AddCard(db, 1, 2, QStringLiteral("Петров Петър"));
    AddCard(db, 3, 1, QStringLiteral("Д'Арк Жана"));
    db.Detach();
  }
  void cleanup() { reg_.reset(); }

  void opensTheWorkAndSignsInAndOut() {
    SignAs(QStringLiteral("clerk"), QStringLiteral("USER1"));
    {
      TDataModule1 data;
      TMainForm form(data, record_);
      QVERIFY(form.FormShow());
      QCOMPARE(form.Rights(), RightsLevel::User1);
      QCOMPARE(form.StatusText(0), QStringLiteral("3 записа"));
      QCOMPARE(Grid(form).model()->rowCount(), 3);
      QCOMPARE(Grid(form).model()->index(0, 0).data().toString(), QStringLiteral("1"));
      QCOMPARE(Grid(form).model()->index(2, 3).data().toString(), QStringLiteral("Д'Арк Жана"));
      QCOMPARE(TabStrip(form).count(), 2);
      QCOMPARE(TabStrip(form).tabText(0), QStringLiteral("Всички"));
      form.tbExitClick();
      QVERIFY(!data.IsConnected());
    }
    // FormShow followed by tbExitClick must leave exactly two SYSTEM rows in the log.
    QCOMPARE(Count(reg_->Params(), QStringLiteral("select count(*) from INF_LOG where TYPE_T = 'SYSTEM'")), 2);
    QVERIFY(QFile::exists(userFolder_.filePath(QStringLiteral("tesaro.ini"))));
  }

  // From row 1 000 up the row number needs more than the column's first width: it widens so that
  // the largest number is shown whole, not cut to "10…".
  void rowNumberColumnFitsTheLargestNumber() {
    Database db;
    db.Attach(reg_->Params());
    // Cards 4 to 1200 are added to the three from init, giving 1200 rows, with the largest number
    // on the last row.
    for (int regNum = 4; regNum <= 1200; ++regNum) AddCard(db, regNum, 1, QStringLiteral("Титуляр"));
    db.Detach();
    SignAs(QStringLiteral("clerk"), QStringLiteral("USER1"));
    TDataModule1 data;
    TMainForm form(data, record_);
    QVERIFY(form.FormShow());
    QTableView& grid = Grid(form);
    const QModelIndex last = grid.model()->index(grid.model()->rowCount() - 1, 0);
    QCOMPARE(last.data().toString(), QStringLiteral("1200"));
    QStyleOptionViewItem option;
    // Initialising the option from the grid makes the delegate's size hint use the grid's font and
    // style.
    option.initFrom(&grid);
    QVERIFY(grid.columnWidth(0) >= grid.itemDelegate()->sizeHint(option, last).width());
    // The column must also be wider than the bare text of "1200", which rules out a width that
    // only fits a cut "10…".
    QVERIFY(grid.columnWidth(0) > grid.fontMetrics().horizontalAdvance(QStringLiteral("1200")));
    form.tbExitClick();
  }

  // Until the amounts of a register are converted to euro the administrator is told at start,
  // once, with the command; other clerks, and everyone once it is converted, are not.
  void amountsInLevaAreNoticedToTheAdministrator_data() {
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("converted");
    QTest::addColumn<int>("notices");
    // The rows cover the administrator (USER1) with amounts in leva and in euro, and an ordinary
    // clerk (USER2) with amounts in leva.
    QTest::newRow("administrator, leva") << "USER1" << false << 1;
    QTest::newRow("administrator, euro") << "USER1" << true << 0;
    QTest::newRow("clerk, leva") << "USER2" << false << 0;
  }
  void amountsInLevaAreNoticedToTheAdministrator() {
    QFETCH(QString, rights);
    QFETCH(bool, converted);
    QFETCH(int, notices);
    // Clearing S_INFO of NOM row 4 and emptying REGISTER_CURRENCY puts the register back to leva.
    // The converted rows use the fresh register unchanged.
    if (!converted) {
      Database db;
      db.Attach(reg_->Params());
      db.ExecuteImmediate(QStringLiteral("update NOM set S_INFO = null where N = 4"));
      db.ExecuteImmediate(QStringLiteral("delete from REGISTER_CURRENCY"));
      // Committed so that the form's own connection sees the change.
      db.DefaultTransaction().Commit();
      db.Detach();
    }
    SignAs(QStringLiteral("clerk"), rights);
    RecordingMessages messages;
    TDataModule1 data;
    TMainForm form(data, record_);
    QVERIFY(form.FormShow());
    // Only messages containing the command "tesaro-admin euro" count as the notice.
    const QStringList noticed = messages.Texts().filter(QStringLiteral("tesaro-admin euro"));
    QCOMPARE(noticed.size(), notices);
    if (notices > 0) {
      QVERIFY(!noticed.first().contains(u'\n'));
      QVERIFY(noticed.first().contains(QStringLiteral("в лева")));
    }
    form.tbExitClick();
  }

  void unknownUserIsRefusedWithoutHistory() {
    // "stranger" is not in USERS; init inserts only 'clerk'.
    SignAs(QStringLiteral("stranger"), QStringLiteral("USER1"));
    RecordingMessages messages;
    TDataModule1 data;
    TMainForm form(data, record_);
    QVERIFY(!form.FormShow());
    QVERIFY(messages.Texts().contains(
        QStringLiteral("На потребителя не са предоставени коректни права! Моля предупредете администратора!")));
    data.Disconnect();
    // Not even a SYSTEM row may be written for a refused user.
    QCOMPARE(Count(reg_->Params(), QStringLiteral("select count(*) from INF_LOG")), 0);
  }

  // A server that cannot be reached, or that refuses the credentials, stops the start with
  // the server's own message; nothing is written and the settings file is not touched.
  void serverRefusalStopsTheStart_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("password");
    // The first row points at a port on the loopback address. The second row has an empty path, so
    // it is built from the loopback server and the real register, and fails on the password.
    QTest::newRow("nothing listens") << QStringLiteral("127.0.0.1/3099:/srv/register.fdb") << QString();
    QTest::newRow("wrong password") << QString() << QStringLiteral("wrong-password");
  }
  void serverRefusalStopsTheStart() {
    QFETCH(QString, path);
    QFETCH(QString, password);
    const std::optional<TestServerLogin> server = LoopbackServer();
    if (path.isEmpty()) {
      // Without a loopback server the wrong-password row cannot run and is skipped with the reason
      // given.
      if (!server) QSKIP(qPrintable(LoopbackServerMissingReason()));
      path = server->host + QStringLiteral(":") + reg_->Params().path;
    }
    // The settings file is removed first, so its absence afterwards shows that the failed start
    // did not write it.
    QFile::remove(userFolder_.filePath(QStringLiteral("tesaro.ini")));
    SignAs(QStringLiteral("clerk"), QStringLiteral("USER1"));
    record_.SetDatabasePath(path);
    record_.SetDatabaseUser(QStringLiteral("SYSDBA"));
    record_.SetDatabasePassword(password);
    TDataModule1 data;
    TMainForm form(data, record_);
    // FormShow has to throw DbError; if it returns at all, QFAIL ends the test.
    try {
      form.FormShow();
      QFAIL("the start went on without a register");
    } catch (const DbError& error) {
      // The error must carry the server's message and a non-zero GDS code.
      QVERIFY2(!error.Message().isEmpty() && error.GdsCode() != 0, qPrintable(error.Message()));
    }
    QVERIFY(!data.IsConnected());
    QVERIFY(!QFile::exists(userFolder_.filePath(QStringLiteral("tesaro.ini"))));
    QCOMPARE(Count(reg_->Params(), QStringLiteral("select count(*) from INF_LOG")), 0);
  }

  void searchFromThePanelAndBackToTheWholeRegister() {
    SignAs(QStringLiteral("clerk"), QStringLiteral("USER1"));
    TDataModule1 data;
    TMainForm form(data, record_);
    QVERIFY(form.FormShow());
    auto* name = Control<QLineEdit>(form.SearchPanel(), "sName");
    // Typed in lower case; the tab caption shows the text in upper case, "Д'АРК".
    TypeText(name, QStringLiteral("д'арк"));
    QTest::keyClick(name, Qt::Key_Return);
    // The search opens as tab 1, next to "Всички".
    QCOMPARE(form.Tabs().Current(), 1);
    QCOMPARE(TabStrip(form).currentIndex(), 1);
    QCOMPARE(TabStrip(form).tabText(1), QStringLiteral("Търсене:Д'АРК"));
    QCOMPARE(Grid(form).model()->rowCount(), 1);  // the apostrophe is searched for, not an SQL error
    QCOMPARE(form.StatusText(0), QStringLiteral("1 записа"));

    // Every way of choosing a tab switches the list: a click, the arrow keys, the mouse wheel.
    QTabBar& strip = TabStrip(form);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tabRect(0).center());
    QCOMPARE(form.Tabs().Current(), 0);
    QCOMPARE(Grid(form).model()->rowCount(), 3);
    // The steps follow each other: the click leaves tab 0 current, so Right moves to tab 1, and
    // the wheel then moves back to tab 0.
    QTest::keyClick(&strip, Qt::Key_Right);
    QCOMPARE(strip.currentIndex(), 1);
    QCOMPARE(form.Tabs().Current(), 1);
    QCOMPARE(Grid(form).model()->rowCount(), 1);
    const QPointF at = strip.tabRect(1).center();
    // A positive vertical delta of 120 is one notch of the wheel; here it must move from tab 1
    // back to tab 0.
    QWheelEvent wheel(at, strip.mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&strip, &wheel);
    QCOMPARE(strip.currentIndex(), 0);
    QCOMPARE(form.Tabs().Current(), 0);
    QCOMPARE(Grid(form).model()->rowCount(), 3);
  }

  void openingCardsFollowsTheRights_data() {
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("canEdit");
    QTest::addColumn<bool>("mayRegister");
    // USER1 may edit and register, USER3 opens cards read-only but may register, and USER6 may do
    // neither.
    QTest::newRow("USER1") << "USER1" << true << true;
    QTest::newRow("USER3") << "USER3" << false << true;
    QTest::newRow("USER6") << "USER6" << false << false;
  }
  void openingCardsFollowsTheRights() {
    QFETCH(QString, rights);
    QFETCH(bool, canEdit);
    QFETCH(bool, mayRegister);
    SignAs(QStringLiteral("clerk"), rights);
    Opened opened;
    MainFormWindows windows;
    // The recorder replaces the card window, so no real card is built and each call is only
    // counted.
    windows.showCard = [&](QWidget*, CardMode mode, bool edit) {
      opened.mode = mode;
      opened.canEdit = edit;
      ++opened.calls;
    };
    RecordingMessages messages;
    TDataModule1 data;
    TMainForm form(data, record_, windows);
    QVERIFY(form.FormShow());
    Grid(form).setFocus();
    // Enter on the focused grid opens the current card as an existing one, editable only if the
    // rights allow it.
    QTest::keyClick(&Grid(form), Qt::Key_Enter);
    QCOMPARE(opened.calls, 1);
    QVERIFY(opened.mode == CardMode::ExistingCard);
    QCOMPARE(opened.canEdit, canEdit);

    form.tbRegisterClick();
    // Without the right to register, showCard is not called again and the refusal message is shown
    // instead.
    QCOMPARE(opened.calls, mayRegister ? 2 : 1);
    if (mayRegister) QVERIFY(opened.mode == CardMode::NewCard);
    QCOMPARE(messages.Texts().contains(QStringLiteral("Потребителят не разполага с достатъчно права")), !mayRegister);
    QVERIFY(data.MainQuery().IsOpen());  // refreshed in every case
  }

  void statusMenuAndRefreshKeepTheCard() {
    SignAs(QStringLiteral("clerk"), QStringLiteral("USER1"));
    TDataModule1 data;
    TMainForm form(data, record_);
    QVERIFY(form.FormShow());
    data.MainQuery().SetCurrentRow(1);  // REG_NUM 2, state 1
    // Builds the status menu for the current card; the checked action is that card's state.
    form.GetSTATUS();
    QStringList captions;
    QString checked;
    for (QAction* action : StatusMenu(form).actions()) {
      captions << action->text();
      if (action->isChecked()) checked = action->text();
    }
    QVERIFY(captions.contains(QStringLiteral("За Всички - Получил жилище")));
    QCOMPARE(checked, QStringLiteral("Включен в списъка"));

    // "За Всички - …" asks first; "Не", the default, leaves every card as it was.
    QAction* forAll = nullptr;
    // The action is found by its caption; the check on captions above ensures it exists.
    for (QAction* action : StatusMenu(form).actions())
      if (action->text() == QStringLiteral("За Всички - Получил жилище")) forAll = action;
    const QString received = QStringLiteral("select count(*) from RGS_CARD where STATUS = 4");
    {
      RecordingMessages messages;
      // No answer is queued, so the question takes its default, "Не", and no card changes. After
      // Yes is queued the second trigger moves all 3 cards to STATUS 4.
      forAll->trigger();
      QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Ще бъдат променени 3 картона: Получил жилище. Продължаване?")});
      QCOMPARE(Count(reg_->Params(), received), 0);
      messages.answers = {MessageAnswer::Yes};
      forAll->trigger();
      QCOMPARE(Count(reg_->Params(), received), 3);
    }
    // The menu is rebuilt and row 1 selected again after the change.
    form.GetSTATUS();
    data.MainQuery().SetCurrentRow(1);

    // In descending order the cards run 3, 2, 1. After the refresh the current card must still be
    // REG_NUM 2, and the grid's current row must match the query's.
    data.MainQuery().SetOrder(ByRegNumDown());
    form.tbRefreshClick();
    QCOMPARE(data.MainQuery().CurrentValue(QStringLiteral("REG_NUM")).toInt(), 2);
    QCOMPARE(Grid(form).currentIndex().row(), data.MainQuery().CurrentRow());
  }

  void refreshOfTheInvalidEgnViewCountsAgain() {
    SignAs(QStringLiteral("clerk"), QStringLiteral("USER1"));
    TDataModule1 data;
    TMainForm form(data, record_);
    QVERIFY(form.FormShow());
    {
      Database other;  // another workstation's change, seen after the refresh's full commit
      other.Attach(reg_->Params());
      AddCard(other, 4, 1, QStringLiteral("Грешно ЕГН"));
      // Replacing the EGN shared by every card makes this one card the only invalid one.
      other.ExecuteImmediate(QStringLiteral("update RGS_PERSON set EGN = '1234567890' where NAME = 'Грешно ЕГН'"));
    }
    // The third tab is shown with the invalid-EGN caption and the filter attached before the
    // refresh recounts the list.
    QVERIFY(form.Tabs().ShowThirdTab(RegisterTabs::kInvalidEgnCaption));
    data.AttachInvalidEgnFilter();
    form.tbRefreshClick();
    QCOMPARE(form.StatusText(0), QStringLiteral("1 невалидни ЕГН-та"));
    // After the refresh InvalidCount is left at -1.
    QCOMPARE(data.InvalidCount, -1);
    QCOMPARE(Grid(form).model()->rowCount(), 1);
  }
};

QTEST_MAIN(TestMainForm)
#include "test_main_form.moc"

// The invalid-EGN view through the main window: the view, its count, the tabs, and the
// grid's click and Enter by rights.
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/main_form.h"
#include "controls.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "data/person_table.h"
#include "egn/invalid_egn.h"
#include "invalid_egn_cards.h"
#include "list_filters.h"
#include "register/register_tabs.h"
#include "session/login_record.h"
#include "temp_register.h"

namespace {
// The main window's controls, reached by their object names.
QTableView& Grid(TMainForm& form) { return *Control<QTableView>(form, "FamilyGrid"); }
QTabBar& TabStrip(TMainForm& form) { return *Control<QTabBar>(form, "TabSet1"); }
}  // namespace

// One register serves all test functions. init restores the invalid-EGN cards with
// ResetInvalidEgnCards and zeroes the counters that the replaced windows increment.
class TestMainFormInvalidEgn : public QObject {
  Q_OBJECT

  QTemporaryDir userFolder_;
  std::unique_ptr<TempRegister> reg_;
  TLogInfoRec record_;
  int corrections_ = 0;
  int cardsOpened_ = 0;

 private slots:
  void initTestCase() {
    qputenv("USERPROFILE", userFolder_.path().toUtf8());
    reg_ = std::make_unique<TempRegister>();
  }
  void cleanupTestCase() { reg_.reset(); }
  void init() {
    ResetInvalidEgnCards(reg_->Data());
    corrections_ = 0;
    cardsOpened_ = 0;
  }

  void viewListsTheHoldersWithoutAValidDate() {
    TDataModule1 data;
    MainFormWindows windows;
    // The pointer is set once the form exists, so the invalidEgn window must not be called before
    // that.
    RegisterTabs* tabs = nullptr;
    windows.invalidEgn = [&](QWidget*) { ShowInvalidEgnView(data, *tabs); };
    SetRecord(QStringLiteral("USER1"));
    TMainForm form(data, record_, windows);
    tabs = &form.Tabs();
    QVERIFY(form.FormShow());
    // A search tab is opened first, so the view must replace a list that already has a condition;
    // the check below expects an empty condition.
    form.Tabs().Search(HoldersWhere(HolderContains(person_table::kName, QStringLiteral("НУЛИ"))),
                       QStringLiteral("Търсене:НУЛИ"), true);

    // Showing the view twice must not add a fourth tab or change the count.
    for (int run = 0; run < 2; ++run) {
      windows.invalidEgn(&form);
      QCOMPARE(TabStrip(form).count(), 3);
      QCOMPARE(TabStrip(form).tabText(2), QStringLiteral("Невалидни ЕГН-та"));
      QCOMPARE(TabStrip(form).currentIndex(), 2);
      QCOMPARE(data.MainQuery().Description().condition, ListCondition{});
      QCOMPARE(data.MainQuery().RowCount(), 4);
      QCOMPARE(form.StatusText(0), QStringLiteral("4 невалидни ЕГН-та"));
      QCOMPARE(data.InvalidCount, -1);
    }
    QStringList names;
    for (int row = 0; row < data.MainQuery().RowCount(); ++row)
      names << data.MainQuery().Value(row, QStringLiteral("NAME")).toString().trimmed();
    // The four invalid holders come in exactly this order.
    QCOMPARE(names, (QStringList{"Нули Нулев", "Девет Цифри", "С Интервал", "Грешна Контролна"}));

    // Another tab restores the ordinary list.
    QTest::mouseClick(&TabStrip(form), Qt::LeftButton, {}, TabStrip(form).tabRect(0).center());
    // Back on tab 0 the list shows all 5 rows again, without a filter.
    QCOMPARE(data.MainQuery().RowCount(), 5);
    QVERIFY(!data.MainQuery().IsFiltered());
  }

  void clickAndEnterFollowTheRights_data() {
    QTest::addColumn<QString>("rights");
    QTest::addColumn<int>("corrections");  // after a click and an Enter
    QTest::addColumn<int>("cards");
    // For USER2 the click and the Enter each call egnCorrection, giving 2 corrections. For USER3
    // only the Enter does anything, and it opens the card once.
    QTest::newRow("USER2 corrects") << "USER2" << 2 << 0;
    QTest::newRow("USER3 opens the card on Enter") << "USER3" << 0 << 1;
  }
  void clickAndEnterFollowTheRights() {
    QFETCH(QString, rights);
    TDataModule1 data;
    MainFormWindows windows;
    RegisterTabs* tabs = nullptr;
    windows.invalidEgn = [&](QWidget*) { ShowInvalidEgnView(data, *tabs); };
    windows.egnCorrection = [this](QWidget*) { ++corrections_; };
    windows.showCard = [this](QWidget*, CardMode, bool) { ++cardsOpened_; };
    SetRecord(rights);
    TMainForm form(data, record_, windows);
    tabs = &form.Tabs();
    QVERIFY(form.FormShow());
    windows.invalidEgn(&form);
    // Shown so that the grid is laid out and visualRect gives the cell where the click lands.
    form.show();
    QTableView& grid = Grid(form);
    const QRect cell = grid.visualRect(grid.model()->index(1, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(&grid, Qt::Key_Return);
    QTEST(corrections_, "corrections");
    QTEST(cardsOpened_, "cards");
  }

 private:
  // Fills the record for the user 'clerk' with the temporary register's connection. Clear comes
  // first so that no earlier test's values remain.
  void SetRecord(const QString& rights) {
    record_.Clear();
    record_.SetDatabasePath(reg_->Params().path);
    record_.SetDatabaseUser(reg_->Params().user);
    record_.SetDatabasePassword(reg_->Params().password);
    record_.SetUserName(QStringLiteral("clerk"));
    record_.SetUserLogin(QStringLiteral("clerk"));
    record_.SetRightsGroup(rights);
  }
};

QTEST_MAIN(TestMainFormInvalidEgn)
#include "test_main_form_invalid_egn.moc"

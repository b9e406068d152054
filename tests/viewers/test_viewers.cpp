// The nomenclature viewer and the action history viewer offscreen: the walk through the code
// lists, read-only cells and deletion on confirmation; the cut action text, the double-click
// rules and the text window.
#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "controls.h"
#include "data/card_table.h"
#include "data/firebird/statement.h"
#include "data/person_table.h"
#include "recording_messages.h"
#include "temp_register.h"
#include "test_card.h"
#include "viewers/ui/log_form.h"
#include "viewers/ui/memo_form.h"
#include "viewers/ui/nom_form.h"

namespace {
// Collects the indices of the grid columns that are not hidden. Every check compares against {0,
// N}: column 0, titled "Номер", stays shown beside the one column of the list being walked.
QList<int> VisibleColumns(const TNomForm& form) {
  QList<int> visible;
  auto* grid = Control<QTableView>(form, "NomGrid");
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    if (!grid->isColumnHidden(c)) visible << c;
  return visible;
}

// Counts NOM rows over a connection of its own, so it sees only committed rows. That is why each
// test commits the form's shared transaction before it calls this.
int NomRows(const ConnectionParams& params) {
  Database db;
  db.Attach(params);
  Statement count(db, QStringLiteral("select count(*) from NOM"));
  return count.ScalarValue().toInt();
}

// The two placeholders take the text and then the user, in that order. The fixed creation and save
// times are the ones historyList expects in columns 2 and 3. The row goes into the shared
// transaction, so callers call BeginTestWrite before and commit after.
void AddHistory(TDataModule1& data, const QString& user, const QString& text) {
  Statement insert(data.Db(), QStringLiteral(
      "insert into INF_LOG (USER_ID, TYPE_T, T_ID, T_TEXT, C_DATE, S_DATE, U_NAME) "
      "values (1, 'RGS_CARD', 7, ?, '01.02.2024 10:11:12', '01.02.2024 10:11:13', ?)"));
  insert.BindAll({text, user});
  insert.Execute();
}
}  // namespace

// Most tests share one register for the whole run. nomenclatureKeepsSettingsAndCodesInUse makes
// its own, because it inserts cards and deletes rows the others would notice.
class TestViewers : public QObject {
  Q_OBJECT

  std::unique_ptr<TempRegister> reg_;

 private slots:
  void initTestCase() { reg_ = std::make_unique<TempRegister>(); }
  void cleanupTestCase() { reg_.reset(); }

  // The form starts on list 1 and shows only the column whose index equals ListIndex beside column
  // 0. Closing and reopening the form sends it back to list 1.
  void nomenclatureWalk() {
    TNomForm form(reg_->Data());
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Номенклатури"));
    const QStringList titles = {"Номер", "Група", "Особености", "Състояние", "Социална Група", "Данни за жилището",
                                "Основание за обитаване", "Картотекиран за "};
    auto* grid = Control<QTableView>(form, "NomGrid");
    for (int c = 0; c < titles.size(); ++c)
      QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
    QCOMPARE(VisibleColumns(form), (QList<int>{0, 1}));
    QVERIFY(grid->model()->rowCount() > 0);

    Control<QPushButton>(form, "bPrev")->click();  // no wrapping below the first list
    QCOMPARE(form.ListIndex(), 1);
    // From list 1, six clicks reach list 7. The seventh still leaves it at 7, so the walk also
    // stops at the last list instead of wrapping.
    for (int i = 0; i < 7; ++i) Control<QPushButton>(form, "bNext")->click();
    QCOMPARE(form.ListIndex(), 7);
    QCOMPARE(VisibleColumns(form), (QList<int>{0, 7}));
    Control<QPushButton>(form, "bPrev")->click();
    QCOMPARE(VisibleColumns(form), (QList<int>{0, 6}));

    // Closed on "Състояние", opened again: "Група" alone.
    while (form.ListIndex() > 3) Control<QPushButton>(form, "bPrev")->click();
    QCOMPARE(VisibleColumns(form), (QList<int>{0, 3}));
    // SpeedButton3 closes the form; the next show starts again on list 1, whatever list was open
    // before.
    Control<QPushButton>(form, "SpeedButton3")->click();
    QVERIFY(!form.isVisible());
    form.show();
    QCOMPARE(VisibleColumns(form), (QList<int>{0, 1}));
  }

  // The grid refuses edits three ways: the model offers no editable flag, setData returns false,
  // and typing or F2 opens no editor.
  void nomenclatureIsReadOnlyButDeletesOnOk() {
    TDataModule1& data = reg_->Data();
    TNomForm form(data);
    form.show();
    auto* grid = Control<QTableView>(form, "NomGrid");
    QAbstractItemModel* model = grid->model();
    const QModelIndex cell = model->index(0, 1);
    const QString before = cell.data().toString();
    QVERIFY(!(model->flags(cell) & Qt::ItemIsEditable));
    QVERIFY(!model->setData(cell, QStringLiteral("друго")));
    grid->setCurrentIndex(cell);
    QTest::keyClicks(grid, QStringLiteral("xyz"));
    QTest::keyClick(grid, Qt::Key_F2);
    QCOMPARE(model->index(0, 1).data().toString(), before);

    const int rows = model->rowCount();
    // Counted before anything is deleted, so the later check can expect exactly one row fewer once
    // the transaction is committed.
    const int stored = NomRows(reg_->Params());
    RecordingMessages messages;
    // Answers are used in order, one for each message shown; the first Ctrl+Delete gets Cancel.
    messages.answers = {MessageAnswer::Cancel};
    grid->setCurrentIndex(model->index(9, 1));  // code 9: no setting, no card uses it
    QTest::keyClick(grid, Qt::Key_Delete);  // without Ctrl: nothing
    QVERIFY(messages.shown.empty());
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Delete record?")});
    QCOMPARE(messages.shown.back().buttons, MessageButtons::OkCancel);
    // Cancel leaves the model's rows as they were.
    QCOMPARE(model->rowCount(), rows);

    messages.answers = {MessageAnswer::Ok};
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    // With Ok the row leaves the model at once, but the stored count drops only after the commit
    // below.
    QCOMPARE(model->rowCount(), rows - 1);
    QCOMPARE(VisibleColumns(form), (QList<int>{0, 1}));
    // In the shared transaction: committed with the program's next commit.
    data.Tr().Commit();
    QCOMPARE(NomRows(reg_->Params()), stored - 1);
  }

  // Each row holds code N of every list, and rows 0 to 4 the register's settings too: such a row,
  // and one whose code a card or a member uses, is refused with the reason before anything is
  // asked, and stays. Once no card uses the code the row is deleted as any other.
  void nomenclatureKeepsSettingsAndCodesInUse_data() {
    // code is the grid row to delete; refusal is a part that the warning's text must contain.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("municipality") << 0 << "Редът с код 0 не може да бъде изтрит: в него е записана и настройка на "
                                          "регистъра (общината, изписвана във всеки документ).";
    QTest::newRow("years, and a code in use") << 3 << "(годините адресна регистрация), а кодът се използва в "
                                                      "„Данни за жилището“ – 1 картон.";
    QTest::newRow("currency") << 4 << "(валутата на сумите)";
    QTest::newRow("cards and members") << 5 << "Редът с код 5 не може да бъде изтрит: кодът се използва в "
                                               "„Особености“ – 2 картона; „Основание за обитаване“ – 1 картон; "
                                               "„Срок на настаняване“ – 1 картон; "
                                               "„Социална Група“ – 1 картон (чрез членовете им).";
  }
  // Card 1 uses code 5 in three fields and code 3 in "Данни за жилището". Card 2 uses code 5 in
  // two fields and through two members. That gives the counts in the data rows, such as
  // "Особености" – 2 картона.
  void nomenclatureKeepsSettingsAndCodesInUse() {
    QFETCH(int, code);
    QFETCH(QString, refusal);
    TempRegister reg;
    TDataModule1& data = reg.Data();
    TestCard(1)
        .Set(card_table::kGroup2, 5)
        .Set(card_table::kLReason, 5)
        .Set(card_table::kLData, 3)
        .Person(QStringLiteral("Първи"))
        .Insert(data);
    // Two members of one card with social group 5 count that card once.
    TestCard(2)
        .Set(card_table::kGroup2, 5)
        .Set(card_table::kNastTerm, 5)
        .Person(QStringLiteral("Втори"), QStringLiteral("7501010004"), 0, {{person_table::kSocGroup, 5}})
        .Person(QStringLiteral("Дете"), QStringLiteral("1050010004"), 3, {{person_table::kSocGroup, 5}})
        .Insert(data);
    data.Tr().Commit();

    TNomForm form(data);
    form.show();
    auto* grid = Control<QTableView>(form, "NomGrid");
    const int rows = grid->model()->rowCount();
    grid->setCurrentIndex(grid->model()->index(code, 1));
    RecordingMessages messages;
    // Two Ok answers are queued, yet only one message may appear. This shows that the refusal
    // comes before the confirmation question and that nothing is asked after it.
    messages.answers = {MessageAnswer::Ok, MessageAnswer::Ok};
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(messages.shown.size(), size_t(1));
    QVERIFY2(messages.shown[0].text.contains(refusal), qPrintable(messages.shown[0].text));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Warning);
    data.Tr().Commit();
    // The model's row count still equals the stored count, so the refused row was neither removed
    // on screen nor deleted.
    QCOMPARE(NomRows(reg.Params()), rows);

    // Codes 0 to 4 also hold register settings, so they stay refused even with no card using them;
    // only code 5 goes on to the second part.
    if (code < 5) return;
    // Once no card or member keeps the code, the row goes.
    BeginTestWrite(data);
    data.Db().ExecuteImmediate(QStringLiteral("update RGS_CARD set GROUP2 = 0, L_REASON = 0, NAST_TERM = null"));
    data.Db().ExecuteImmediate(QStringLiteral("update RGS_PERSON set SOCGRUPA = null"));
    data.Tr().Commit();
    // FormShow reloads the rows, so the form sees the cleared cards before the second try.
    form.FormShow();
    grid->setCurrentIndex(grid->model()->index(code, 1));
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    // This time the question is asked, and the second queued Ok answers it.
    QCOMPARE(messages.Texts().last(), QStringLiteral("Delete record?"));
    data.Tr().Commit();
    QCOMPARE(NomRows(reg.Params()), rows - 1);
  }

  void historyList() {
    TDataModule1& data = reg_->Data();
    // Exactly 150 characters stays whole in the grid. longText has more, and a line break after
    // the 150th, and is shown cut to its first 150 characters.
    const QString exact = QString(150, u'а');
    const QString longText = QString(150, u'б') + QStringLiteral("край\nвтори ред");
    BeginTestWrite(data);
    AddHistory(data, QStringLiteral("clerk"), QStringLiteral("Вход в системата"));
    AddHistory(data, QStringLiteral("clerk"), exact);
    AddHistory(data, QStringLiteral("admin"), longText);
    data.Tr().Commit();

    TLogF viewer(data);
    QCOMPARE(viewer.windowTitle(), QStringLiteral("История на действията"));
    QCOMPARE(viewer.size(), QSize(696, 480));
    QTableWidget* grid = Control<QTableWidget>(viewer, "DBGrid1");
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Извършено действие"));
    // The user and the times are never cut, nor their titles; the action fills the rest.
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // Columns 0, 2 and 3 must be wider than their widest cell and no narrower than their header's
    // size hint.
    for (int column : {0, 2, 3}) {
      int widest = 0;
      for (int row = 0; row < grid->rowCount(); ++row)
        widest = std::max(widest, grid->fontMetrics().horizontalAdvance(grid->item(row, column)->text()));
      QVERIFY2(grid->columnWidth(column) > widest, qPrintable(QString::number(column)));
      QVERIFY2(grid->columnWidth(column) >= grid->horizontalHeader()->sectionSizeHint(column),
               qPrintable(QString::number(column)));
    }
    int total = 0;
    for (int column = 0; column < 4; ++column) total += grid->columnWidth(column);
    // The four widths fill the viewport exactly, so the action column takes whatever the other
    // three leave.
    QCOMPARE(total, grid->viewport()->width());
    QVERIFY(grid->columnWidth(1) > grid->columnWidth(2));
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("clerk"));
    QCOMPARE(grid->item(1, 1)->text(), exact);
    // Rows follow the order of insertion: the admin entry, added third, is row 2, and its cell
    // ends where the 150 'б' end.
    QCOMPARE(grid->item(2, 1)->text(), QString(150, u'б'));
    QCOMPARE(grid->item(2, 2)->text(), QStringLiteral("01.02.2024 10:11:12"));
    QCOMPARE(grid->item(2, 3)->text(), QStringLiteral("01.02.2024 10:11:13"));
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    QStringList opened;
    SetActionTextShower([&](QWidget*, const QString& text) { opened << text; });
    // The guard restores the default shower even when a failed QCOMPARE returns from the test
    // early.
    const auto restoreShower = qScopeGuard([] { SetActionTextShower({}); });
    // Double-clicks on the user or time columns open nothing.
    for (int column : {0, 2, 3}) emit grid->cellDoubleClicked(2, column);
    QVERIFY(opened.isEmpty());
    emit grid->cellDoubleClicked(2, 1);
    // The action column hands over the full stored text, line break included, not the cut cell.
    QCOMPARE(opened, QStringList{longText});
  }

  // The text window shows the whole text in lines; what is typed there goes nowhere.
  void textWindow() {
    TDataModule1& data = reg_->Data();
    BeginTestWrite(data);
    AddHistory(data, QStringLiteral("clerk"), QStringLiteral("първи ред\nвтори ред"));
    data.Tr().Commit();
    TLogF viewer(data);
    auto* grid = Control<QTableWidget>(viewer, "DBGrid1");
    // The entry just added is the last row, after the ones historyList left in the shared
    // register.
    const int row = grid->rowCount() - 1;
    QString shown;
    int lines = 0;
    // The double-click below runs the memo window modally and blocks. This zero-delay timer fires
    // inside that window's event loop, checks the window, types into it and closes it.
    QTimer::singleShot(0, [&] {
      auto* memo = qobject_cast<TfrmuMemo*>(QApplication::activeModalWidget());
      QVERIFY(memo);
      QVERIFY(memo->windowTitle().isEmpty());
      auto* text = Control<QPlainTextEdit>(memo, "ml");
      QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
      QVERIFY(memo->isSizeGripEnabled());
      QVERIFY(memo->width() >= 400);
      shown = text->toPlainText();
      lines = text->document()->blockCount();
      // The typed text must not reach the log; the second viewer below reads the row back
      // unchanged.
      QTest::keyClicks(text, QStringLiteral("typed"));
      memo->close();
    });
    emit grid->cellDoubleClicked(row, TLogF::kActionColumn);
    QCOMPARE(shown, QStringLiteral("първи ред\nвтори ред"));
    QCOMPARE(lines, 2);
    TLogF again(data);
    QCOMPARE(again.Rows().back().text, QStringLiteral("първи ред\nвтори ред"));
  }
};

// QTEST_MAIN makes a QApplication, which the forms and their widgets need.
QTEST_MAIN(TestViewers)
#include "test_viewers.moc"

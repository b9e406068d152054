// The export dialog offscreen over a real register list: controls and defaults, the column
// list from the grid, ticking and dragging, the format options, writing each format through
// the prompts seam, every refusal, and the four saved-view operations.
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>

#include "classification/ranking_criteria.h"
#include "controls.h"
#include "core/app_error.h"
#include "core/code_page_1251.h"
#include "core/desktop.h"
#include "data/card_table.h"
#include "data/firebird/statement.h"
#include "export_cards.h"
#include "export_package_reader.h"
#include "recording_messages.h"
#include "core/clock.h"
#include "core/date_time.h"
#include "data/register_settings.h"
#include "register/register_grid_model.h"
#include "register/register_tabs.h"
#include "reports/annual_list_layout.h"
#include "reports/docx_table_fit.h"
#include "reports/export_list_source.h"
#include "reports/ui/save_rep_dialog.h"
#include "reports/ui/save_rep_prompts.h"
#include "temp_register.h"

namespace {
// Answers the export dialog's prompts from queues and records what they were asked.
class RecordingPrompts {
 public:
  // The constructor points both prompt seams at this object through lambdas that capture `this`,
  // so every file-name or text question the dialog asks while the object lives is answered from
  // the queues below and recorded.
  RecordingPrompts() {
    SetSaveFileNameAsker([this](QWidget*, const SaveFileRequest& request) { return SaveFileName(request); });
    SetTextAsker([this](QWidget*, const QString& caption, const QString& prompt, const QString&) {
      return Text(caption, prompt);
    });
  }
  // Resetting both seams to empty functions keeps later tests from calling into a destroyed object
  // through the captured `this`.
  ~RecordingPrompts() {
    SetSaveFileNameAsker({});
    SetTextAsker({});
  }
  // A copy would share seams that still point at the original, so copying and assignment are
  // removed.
  RecordingPrompts(const RecordingPrompts&) = delete;
  RecordingPrompts& operator=(const RecordingPrompts&) = delete;

  // Every request is recorded, even when no answer is queued. An empty queue yields an empty name,
  // which the dialog takes as a cancelled file dialog: in refusalsKeepTheDialogOpen nothing is
  // written and the result stays Rejected.
  QString SaveFileName(const SaveFileRequest& request) {
    requests.push_back(request);
    if (files.empty()) return {};
    const QString f = files.front();
    files.pop_front();
    return f;
  }
  // The caption and prompt are recorded joined by '|'. An empty queue yields nullopt, and a queued
  // entry may itself be nullopt. Answers are consumed front first, one per question.
  std::optional<QString> Text(const QString& caption, const QString& prompt) {
    textPrompts << caption + u'|' + prompt;
    if (texts.empty()) return std::nullopt;
    const auto t = texts.front();
    texts.pop_front();
    return t;
  }
  // Answers to file-name questions, consumed in order; one entry is needed for each Save that gets
  // past the checks made before the file prompt.
  std::deque<QString> files;
  // Answers to text questions, such as view names, consumed in order.
  std::deque<std::optional<QString>> texts;
  // Each save-file request as the dialog built it, with its filter and default extension.
  std::vector<SaveFileRequest> requests;
  // Each text question as "caption|prompt", in order.
  QStringList textPrompts;
};

// Reads a written text export, decodes it from code page 1251 and splits it on CRLF. A missing
// file gives an empty list. A final CRLF gives a trailing empty element, which is why the expected
// lists end with "".
QStringList TextLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString text = FromCp1251(f.readAll());
  return text.split(QStringLiteral("\r\n"));
}
}  // namespace

// Offscreen tests of the export dialog. One register with three cards is shared by all test
// functions, while a fresh temporary directory and opener seam are set up for each one.
class TestSaveRepDialog : public QObject {
  Q_OBJECT

 private:
  // Created once in initTestCase. source_ reads its main list, so cleanupTestCase resets source_
  // before the register.
  std::unique_ptr<TempRegister> register_;
  std::unique_ptr<ListExportSource> source_;
  // Recreated in init, so the views file inside it starts empty in each test function. A second
  // Open within one test reads the same file, which is how the saved-view tests see views written
  // by an earlier dialog.
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<TfrmSaveRep> dialog_;
  // Paths handed to the associated-program seam instead of being launched.
  QStringList opened_;

  // Each call destroys the previous dialog, so a reference returned by an earlier Open must not be
  // used afterwards. The dialog gets a fixed title, optional totals, the views file in the
  // temporary directory and a user name.
  TfrmSaveRep& Open(const QString& totals = QString()) {
    dialog_ = std::make_unique<TfrmSaveRep>(*source_, QStringLiteral("Списък на картотеката - 10.12.2026"), QString(),
                                            totals, dir_->filePath(QStringLiteral("tesaro_views.ini")),
                                            QStringLiteral("clerk"));
    return *dialog_;
  }
  QString FilePath(const char* name) { return dir_->filePath(QString::fromLatin1(name)); }
  // Sets each column's tick by whether its caption is listed, so every unlisted column is
  // unticked. A listed caption that no column has ticks nothing.
  static void TickOnly(TfrmSaveRep& d, const QStringList& captions) {
    auto columns = d.Columns();
    for (ExportColumn& c : columns) c.ticked = captions.contains(c.caption);
    d.SetColumns(columns);
  }

 private slots:
  // Cards 1 to 3 are inserted, and the list is ordered by registration number, so row r holds card
  // r+1. Card 2's name contains "|", the default text delimiter, which the text-export tests rely
  // on.
  void initTestCase() {
    register_ = std::make_unique<TempRegister>();
    TDataModule1& data = register_->Data();
    InsertExportCard(data, 1, QStringLiteral("Иван Петров"), QStringLiteral("8001010000"));
    InsertExportCard(data, 2, QStringLiteral("Мария | Георгиева"), QStringLiteral("8202020000"));
    InsertExportCard(data, 3, QStringLiteral("Петър Иванов"), QStringLiteral("8303030000"));
    ListQuery& list = data.MainQuery();
    list.SetDescription({ListCondition::AllHolders(), ListOrder::ByRegNum()});
    list.Open();
    source_ = std::make_unique<ListExportSource>(list, RegisterExportColumns());
  }
  // source_ reads the register's list, so it is released before the register itself.
  void cleanupTestCase() {
    source_.reset();
    register_.reset();
  }
  // A text export leaves the list on its last row, so each test starts again from row 0. The
  // opener seam records paths so no program is started.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    register_->Data().MainQuery().SetCurrentRow(0);
    opened_.clear();
    SetAssociatedProgramOpener([this](const QString& path) {
      opened_ << path;
      return true;
    });
  }
  // The dialog is destroyed before the opener seam is cleared.
  void cleanup() {
    dialog_.reset();
    SetAssociatedProgramOpener({});
  }

  // Checks the defaults: Word format, landscape, the default font entry, "|" as delimiter and no
  // saved view. The font list holds 14 entries: the default one first and "20" last.
  void controlsAndDefaults() {
    TfrmSaveRep& d = Open();
    auto* excel = Control<QRadioButton>(d, "MSExcel_RB");
    auto* word = Control<QRadioButton>(d, "MSWord_RB");
    auto* delimiter = Control<QLineEdit>(d, "Delim_ed");
    auto* layout = Control<QComboBox>(d, "Layout_CB");
    auto* font = Control<QComboBox>(d, "Font_CB");
    QCOMPARE(d.windowTitle(), QStringLiteral("Избор на колони за запис"));
    QCOMPARE(Control<QPlainTextEdit>(d, "Memo1")->toPlainText(), QStringLiteral("Списък на картотеката - 10.12.2026"));
    QVERIFY(word->isChecked());
    QCOMPARE(word->text(), QStringLiteral("MS Word"));
    QCOMPARE(excel->text(), QStringLiteral("MS Excel"));
    QCOMPARE(layout->currentText(), QStringLiteral("Пейзаж"));
    QCOMPARE(font->currentText(), QStringLiteral("По подразбиране"));
    QCOMPARE(font->count(), 14);
    QCOMPARE(font->itemText(13), QStringLiteral("20"));
    QCOMPARE(delimiter->text(), QStringLiteral("|"));
    QCOMPARE(Control<QComboBox>(d, "cbSavedViews")->currentText(), QStringLiteral("Няма"));

    // The grid's 18 visible columns: "  №" unticked, every other one ticked; hidden ones not offered.
    const auto columns = d.Columns();
    // 18 columns are offered, and only the first, "  №", starts unticked.
    QCOMPARE(columns.size(), size_t(18));
    QCOMPARE(columns[0].caption, QStringLiteral("  №"));
    QVERIFY(!columns[0].ticked);
    for (size_t i = 1; i < columns.size(); ++i) QVERIFY2(columns[i].ticked, qPrintable(columns[i].caption));
    for (const ExportColumn& c : columns) QVERIFY(c.caption != QStringLiteral("Протокол N:"));

    // Options follow the format, their captions with them.
    const auto shownCaptions = [&d] {
      QStringList shown;
      for (const char* name : {"Delim_L", "Layout_L", "Font_L"})
        if (Control<QLabel>(d, QString::fromLatin1(name))->isVisible()) shown << QString::fromLatin1(name);
      return shown;
    };
    d.show();
    QVERIFY(layout->isVisible() && font->isVisible() && !delimiter->isVisible());
    QCOMPARE(shownCaptions(), (QStringList{"Layout_L", "Font_L"}));
    // Toggling a format swaps the shown options at once, with no event loop run in between, as the
    // checks that follow show.
    Control<QRadioButton>(d, "rbTextFile")->setChecked(true);
    QVERIFY(!layout->isVisible() && !font->isVisible() && delimiter->isVisible());
    QCOMPARE(shownCaptions(), QStringList{"Delim_L"});
    excel->setChecked(true);
    QVERIFY(layout->isVisible() && !delimiter->isVisible());
    QCOMPARE(shownCaptions(), (QStringList{"Layout_L", "Font_L"}));
  }

  // The grid as the main window shows it: a column the user hid is not offered, a moved one
  // is offered where it stands.
  void columnsFollowTheGrid() {
    // Applies the grid's default hidden flags, then hides "ЕГН" and shows the normally hidden
    // "Протокол N:". The count stays at 18 because one column is hidden and one is shown.
    RegisterGridModel model(register_->Data().MainQuery());
    QTableView grid;
    grid.setModel(&model);
    for (int c = 0; c < model.columnCount(); ++c) grid.setColumnHidden(c, RegisterGridColumns()[c].hidden);
    grid.setColumnHidden(4, true);               // "ЕГН"
    grid.setColumnHidden(15, false);             // "Протокол N:", hidden by default
    // moveSection changes only the visual order, and the export columns follow it: "Име" comes
    // first, and "  №" moves to index 1 still unticked.
    grid.horizontalHeader()->moveSection(3, 0);  // "Име" first
    const auto source = RegisterGridSource(grid, register_->Data());
    const auto columns = ExportColumnsFromSource(*source);
    QCOMPARE(columns.size(), size_t(18));
    QVERIFY(std::any_of(columns.begin(), columns.end(), [](const ExportColumn& c) { return c.caption == "Протокол N:"; }));
    QCOMPARE(columns[0].caption, QStringLiteral("Име"));
    QCOMPARE(columns[1].caption, QStringLiteral("  №"));
    QVERIFY(!columns[1].ticked);
    for (const ExportColumn& c : columns) QVERIFY(c.caption != QStringLiteral("ЕГН"));
    // CellText takes a row and an export-column index. Row 1 is card 2, so column 0 now holds its
    // name and column 1 its number "2".
    QCOMPARE(source->CellText(1, 0), QStringLiteral("Мария | Георгиева"));
    QCOMPARE(source->CellText(1, 1), QStringLiteral("2"));
  }

  // Inverting the default ticks (17 of 18) leaves only "  №" ticked; select-all and deselect-all
  // then give 18 and 0.
  void tickButtons() {
    TfrmSaveRep& d = Open();
    d.InvertSel_SBClick();
    QCOMPARE(TickedCount(d.Columns()), 1);
    QVERIFY(d.Columns()[0].ticked);
    d.SelectAll_SBClick();
    QCOMPARE(TickedCount(d.Columns()), 18);
    d.DeselectAll_SBClick();
    QCOMPARE(TickedCount(d.Columns()), 0);
  }

  // Dropping below the last entry moves the dragged entry to the top, keeping its tick.
  void dragToTop() {
    // The totals "a;b;c;" give three entries; the trailing separator adds none.
    TfrmSaveRep& d = Open(QStringLiteral("a;b;c;"));
    d.show();
    // Item rectangles and the viewport height are only laid out once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* list = Control<ColumnListWidget>(d, "CLB");
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    // A point below the last item, inside the viewport, maps to -1; a point on item 1 maps to row
    // 1.
    QCOMPARE(list->DropRow(QPoint(last.center().x(), list->viewport()->height() - 1)), -1);
    QCOMPARE(list->DropRow(list->visualItemRect(list->item(1)).center()), 1);
    // Moving row 3 ("Име") to -1 puts it first with its field and tick. The totals keep the order
    // a, b, c because only positions 0 to 2 have entries.
    d.CLBDragDrop(3, -1);
    const auto columns = d.Columns();
    QCOMPARE(columns[0].caption, QStringLiteral("Име"));
    QCOMPARE(columns[0].field, QStringLiteral("NAME"));
    QVERIFY(columns[0].ticked);
    QCOMPARE(columns[1].caption, QStringLiteral("  №"));
    QCOMPARE(d.Totals(), (QStringList{"a", "b", "c"}));  // position 3 has no totals entry
    // Row 1 moved to 0 carries its totals entry along: "a" and "b" change places.
    d.CLBDragDrop(1, 0);
    QCOMPARE(d.Totals(), (QStringList{"b", "a", "c"}));
  }

  // Two file answers are queued because the first save is refused only after the file has been
  // asked for. The bare name "register" gets the default extension ".txt".
  void textExportLinesAndMessage() {
    TfrmSaveRep& d = Open();
    Control<QRadioButton>(d, "rbTextFile")->setChecked(true);
    TickOnly(d, {QStringLiteral("Рег.номер"), QStringLiteral("Име")});
    RecordingPrompts prompts;
    prompts.files = {FilePath("register"), FilePath("register")};  // the default extension is added
    RecordingMessages messages;
    // A name that holds the delimiter would shift its row's columns: refused, naming the card,
    // the field and a delimiter to choose; nothing is written and the dialog stays open.
    d.Save_SBClick();
    // One request shows that the delimiter check runs after the file prompt; the filter alternates
    // a description and a pattern.
    QCOMPARE(prompts.requests.size(), size_t(1));
    QCOMPARE(prompts.requests[0].filter, QStringLiteral("Текстов файл|*.txt|Всички|*.*"));
    QCOMPARE(messages.Texts(),
             QStringList{QString::fromUtf8(kWriteFailedMessage) + u'\n' +
                         QStringLiteral("Файлът „%1“ не е записан: в картона с рег. № 2 полето „Име“ съдържа "
                                        "разделителя „|“ и би разместило колоните. Изберете друг разделител, "
                                        "например „;“.")
                             .arg(QDir::toNativeSeparators(FilePath("register.txt")))});
    QVERIFY(!QFileInfo::exists(FilePath("register.txt")));
    // The refusal leaves the dialog unaccepted, so it stays open.
    QCOMPARE(d.result(), int(QDialog::Rejected));
    // Clears the refusal so that only the second save's message is compared.
    messages.shown.clear();
    Control<QLineEdit>(d, "Delim_ed")->setText(QStringLiteral(";"));
    d.Save_SBClick();
    // The header joins the ticked captions with ";". Card 2's name is written unchanged because
    // ";" does not occur in it.
    QCOMPARE(TextLines(FilePath("register.txt")),
             (QStringList{"Рег.номер;Име", "1;Иван Петров", "2;Мария | Георгиева", "3;Петър Иванов", ""}));
    QCOMPARE(messages.Texts(), QStringList{QString::fromUtf8(kSavedMessage)});
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // Writing walks the list, leaving it on row 2; init moves it back for the next test.
    QCOMPARE(register_->Data().MainQuery().CurrentRow(), 2);  // left on the last row
    // The progress bar ends at the number of rows written, 3.
    QCOMPARE(Control<QProgressBar>(d, "FillProgress")->value(), 3);
    // Text exports are not handed to a program, unlike the Word document below.
    QVERIFY(opened_.isEmpty());
  }

  // Formats are passed as int so QFETCH needs no registered enum type.
  void refusalsKeepTheDialogOpen_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("word") << int(ExportFormat::Word);
    QTest::newRow("excel") << int(ExportFormat::Excel);
    QTest::newRow("text") << int(ExportFormat::Text);
  }
  // With no ticks the save stops at the no-columns message before any file is asked for. With
  // ticks and an empty file queue the file dialog counts as cancelled: no second message, still
  // Rejected, and the directory stays empty.
  void refusalsKeepTheDialogOpen() {
    QFETCH(int, format);
    TfrmSaveRep& d = Open();
    const char* button = format == int(ExportFormat::Excel)  ? "MSExcel_RB"
                         : format == int(ExportFormat::Text) ? "rbTextFile"
                                                             : "MSWord_RB";
    Control<QRadioButton>(d, QString::fromLatin1(button))->setChecked(true);
    RecordingPrompts prompts;
    RecordingMessages messages;
    d.DeselectAll_SBClick();
    d.Save_SBClick();
    QCOMPARE(messages.Texts(), QStringList{QString::fromUtf8(kNoColumnsMessage)});
    QVERIFY(prompts.requests.empty());  // no file is asked for
    d.SelectAll_SBClick();
    d.Save_SBClick();  // the file dialog cancelled
    QCOMPARE(prompts.requests.size(), size_t(1));
    QCOMPARE(messages.shown.size(), size_t(1));
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(QDir(dir_->path()).isEmpty());
  }

  // "old.txt" is written with "keep" first. ";" is chosen so the name holding "|" does not refuse
  // the save before the overwrite question.
  void overwriteQuestion() {
    TfrmSaveRep& d = Open();
    Control<QRadioButton>(d, "rbTextFile")->setChecked(true);
    QFile old(FilePath("old.txt"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("keep");
    old.close();
    Control<QLineEdit>(d, "Delim_ed")->setText(QStringLiteral(";"));  // a name holds "|"
    RecordingPrompts prompts;
    prompts.files = {FilePath("old.txt"), FilePath("old.txt")};
    RecordingMessages messages;
    messages.answers = {MessageAnswer::No};
    // Answering No to the Yes/No question leaves the file untouched. Answering Yes rewrites it as
    // a header, three rows and a trailing "" (five lines), using the second queued name.
    d.Save_SBClick();
    QCOMPARE(TextLines(FilePath("old.txt")), QStringList{"keep"});
    QCOMPARE(messages.shown.size(), size_t(1));
    QCOMPARE(messages.shown[0].buttons, MessageButtons::YesNo);
    messages.answers = {MessageAnswer::Yes};
    d.Save_SBClick();
    QCOMPARE(TextLines(FilePath("old.txt")).size(), 5);
  }

  // The documents are written as the dialog says and opened with their program.
  void wordAndExcelExports() {
    // Three columns, a footer, portrait and 10 pt. A Word save that succeeds shows no message and
    // hands the file to the opener.
    TfrmSaveRep& d = Open();
    TickOnly(d, {QStringLiteral("Рег.номер"), QStringLiteral("Име"), QStringLiteral("ЕГН")});
    Control<QPlainTextEdit>(d, "Footer_M")->setPlainText(QStringLiteral("Край"));
    Control<QComboBox>(d, "Layout_CB")->setCurrentIndex(0);
    Control<QComboBox>(d, "Font_CB")->setCurrentText(QStringLiteral("10"));
    RecordingPrompts prompts;
    RecordingMessages messages;
    prompts.files = {FilePath("list.docx")};
    d.Save_SBClick();
    QCOMPARE(opened_, QStringList{FilePath("list.docx")});
    QVERIFY(messages.shown.empty());
    const DocxBody body = ReadDocxBody(ReadPackagePart(FilePath("list.docx"), QStringLiteral("word/document.xml")));
    // A header row plus three cards gives four rows. Card 2's "|" is kept as is, since the
    // delimiter matters only for text.
    QCOMPARE(body.rows.size(), size_t(4));
    QCOMPARE(body.rows[2][1].text, QStringLiteral("Мария | Георгиева"));
    QCOMPARE(body.before[0].text, QStringLiteral("Списък на картотеката - 10.12.2026"));
    QCOMPARE(body.after.back().text, QStringLiteral("Край"));

    // Opening again destroys d. The bare name "list" is asked for with the default extension
    // "xlsx", and the file appears as "list.xlsx".
    TfrmSaveRep& e = Open();
    TickOnly(e, {QStringLiteral("Име"), QStringLiteral("ЕГН")});
    Control<QRadioButton>(e, "MSExcel_RB")->setChecked(true);
    prompts.files = {FilePath("list")};
    e.Save_SBClick();
    QCOMPARE(prompts.requests.back().defaultExtension, QStringLiteral("xlsx"));
    const SheetCells cells =
        ReadSheetCells(ReadPackagePart(FilePath("list.xlsx"), QStringLiteral("xl/worksheets/sheet1.xml")));
    // The header sits on row 3 and cards 1 to 3 fill rows 4 to 6, so B6 holds card 3's ЕГН. A1:B1
    // is merged across the two ticked columns.
    QCOMPARE(cells.text.value("A3"), QStringLiteral("Име"));
    QCOMPARE(cells.text.value("B6"), QStringLiteral("8303030000"));
    QVERIFY(cells.merges.contains(QStringLiteral("A1:B1")));
  }

  // A document whose columns cannot keep their words whole even at 7 pt is refused before a
  // file is asked for, and the dialog stays open; a chosen size too large for the table is
  // named with the one the table gets.
  void wordTableMustFitThePage() {
    // All 18 columns do not fit a portrait page, so a warning naming "Пейзаж" is shown before any
    // file is asked for. The result stays 0 and nothing is written.
    TfrmSaveRep& d = Open();
    d.SelectAll_SBClick();
    Control<QComboBox>(d, "Layout_CB")->setCurrentIndex(0);  // "Портрет"
    RecordingPrompts prompts;
    RecordingMessages messages;
    prompts.files = {FilePath("all.docx")};
    d.Save_SBClick();
    QCOMPARE(messages.Texts(), QStringList{DocxTooWideMessage(false)});
    QVERIFY(messages.Texts().first().contains(QStringLiteral("„Пейзаж“")));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Warning);
    QVERIFY(prompts.requests.empty());
    QCOMPARE(d.result(), 0);
    QVERIFY(QDir(dir_->path()).isEmpty());

    // Landscape fits only at a smaller size than 20 pt. The informational message names 20, and
    // the export goes on with the still-queued "all.docx", which is then opened.
    Control<QComboBox>(d, "Layout_CB")->setCurrentIndex(1);  // "Пейзаж"
    Control<QComboBox>(d, "Font_CB")->setCurrentText(QStringLiteral("20"));
    messages.shown.clear();
    d.Save_SBClick();
    QCOMPARE(messages.shown.size(), size_t(1));
    QVERIFY2(messages.Texts().first().startsWith(QStringLiteral("С шрифт 20 пункта избраните колони не се събират")),
             qPrintable(messages.Texts().first()));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Information);
    QCOMPARE(opened_, QStringList{FilePath("all.docx")});
  }

  // The annual list's title needs the register: when it is out of reach the export says why in
  // the error display instead of opening nothing without a word.
  void exportThatCannotOpenReachesTheErrorDisplay() {
    // Uses its own register so that closing and disconnecting it leaves the shared one intact.
    TempRegister reg;
    TDataModule1& data = reg.Data();
    RegisterGridModel model(data.MainQuery());
    QTableView grid;
    grid.setModel(&model);
    RegisterTabs tabs(data);
    tabs.RankingOrder = RankingOrderOf({ListOrderTerm::Card(card_table::kRegNum, true)});
    QVERIFY(tabs.ShowThirdTab(RegisterTabs::kRankingCaption));
    // With the data closed and disconnected, MunicipalityName throws. Its message is captured to
    // compare with what the export shows.
    data.Nom().Close();
    data.Disconnect();
    QString why;
    try {
      MunicipalityName(data);
    } catch (const AppError& error) {
      why = error.Message();
    }
    QVERIFY(!why.isEmpty());  // else the dialog would open and wait for a clerk

    RecordingMessages messages;
    // With a null parent, the export shows exactly that message as an error titled "Грешка".
    ExportRegisterList(nullptr, grid, data, tabs);
    QCOMPARE(messages.Texts(), QStringList{why});
    QCOMPARE(messages.shown[0].caption, QStringLiteral("Грешка"));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Error);
  }

  // On the ranking tab the export offers the ranked list as the annual list: its title and the
  // place column "№" (the row number) ticked; on the other tabs the register list as before.
  void rankingTabExportsTheAnnualList() {
    // Gives every card annual points so the ranking tab lists them. The end of the test resets
    // them and returns to tab 0, because later tests share this register.
    TDataModule1& data = register_->Data();
    Statement(data.Db(), QStringLiteral("update RGS_CARD set POINTS_YEAR = 2020")).Execute();
    RegisterGridModel model(data.MainQuery());
    QTableView grid;
    grid.setModel(&model);
    for (int c = 0; c < model.columnCount(); ++c) grid.setColumnHidden(c, RegisterGridColumns()[c].hidden);
    RegisterTabs tabs(data);

    // Outside the ranking tab the title is the list caption with today's short date, and "  №"
    // stays unticked.
    RegisterExportDialog plain = MakeRegisterExportDialog(nullptr, grid, data, tabs);
    QCOMPARE(Control<QPlainTextEdit>(*plain.dialog, "Memo1")->toPlainText(),
             QStringLiteral("Списък на картотеката - ") + FormatShortDate(Clock::Now().date()));
    QCOMPARE(plain.dialog->Columns()[0], (ExportColumn{QStringLiteral("  №"), QStringLiteral("CARD_ID"), false}));

    tabs.RankingOrder = RankingOrderOf({ListOrderTerm::Card(card_table::kRegNum, true)});
    QVERIFY(tabs.ShowThirdTab(RegisterTabs::kRankingCaption));
    RegisterExportDialog ranked = MakeRegisterExportDialog(nullptr, grid, data, tabs);
    TfrmSaveRep& d = *ranked.dialog;
    const QString title = Control<QPlainTextEdit>(d, "Memo1")->toPlainText();
    QCOMPARE(title, AnnualListTitle(Clock::Now().date().year(), MunicipalityName(data)));
    QVERIFY(title.contains(QString::number(Clock::Now().date().year())));
    // On the ranking tab the first column is captioned "№", ticked, and all 18 columns are ticked.
    QCOMPARE(d.Columns()[0], (ExportColumn{QStringLiteral("№"), QStringLiteral("CARD_ID"), true}));
    QCOMPARE(TickedCount(d.Columns()), 18);

    auto columns = d.Columns();
    for (ExportColumn& c : columns) c.ticked = c.caption == QStringLiteral("№") || c.caption == QStringLiteral("Рег.номер");
    d.SetColumns(columns);
    Control<QRadioButton>(d, "rbTextFile")->setChecked(true);
    RecordingPrompts prompts;
    RecordingMessages messages;
    prompts.files = {FilePath("ranked.txt")};
    d.Save_SBClick();
    // The "№" column holds the place, 1 to 3, not the card id in its field. The ranking lists
    // registration numbers 3, 2 and 1, and the default "|" is used as delimiter.
    QCOMPARE(TextLines(FilePath("ranked.txt")), (QStringList{"№|Рег.номер", "1|3", "2|2", "3|1", ""}));

    QVERIFY(tabs.SetCurrent(0));  // the list as the other tests know it
    Statement(data.Db(), QStringLiteral("update RGS_CARD set POINTS_YEAR = null")).Execute();
  }

  // The directory "missing" does not exist, so writing fails. The message starts with the
  // write-failed text and a newline, the dialog stays Rejected, and nothing is opened.
  void writeFailureIsReported() {
    TfrmSaveRep& d = Open();
    RecordingPrompts prompts;
    RecordingMessages messages;
    prompts.files = {FilePath("missing/list.docx")};
    d.Save_SBClick();
    QCOMPARE(messages.shown.size(), size_t(1));
    QVERIFY(messages.shown[0].text.startsWith(QString::fromUtf8(kWriteFailedMessage) + u'\n'));
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(opened_.isEmpty());
  }

  // A name too long or with a line break is refused, saying why, and asked for again; any
  // other text is kept exactly, also by a dialog that reads the views file again.
  void viewNamesKeptOrRefused() {
    // 101 letters are refused with the limit and the length, and a line break is refused. The
    // third name is accepted, giving three prompts and two messages.
    TfrmSaveRep& d = Open();
    RecordingPrompts prompts;
    RecordingMessages messages;
    const QString hostile = QStringLiteral("Имена с ' \" % _ \\ {} [x] =1 😀");
    prompts.texts = {QString(101, u'И'), QStringLiteral("ред\nред"), hostile};
    d.NewView_SBClick();
    QCOMPARE(prompts.textPrompts.size(), 3);
    QCOMPARE(messages.Texts(),
             (QStringList{QStringLiteral("Името на изгледа може да съдържа най-много 100 знака, а съдържа 101."),
                          QStringLiteral("Името на изгледа не може да съдържа нов ред или друг управляващ знак.")}));
    // A new dialog reads the views file again. It offers "Няма" plus the view, spelled exactly as
    // entered, including quotes, percent, backslash, braces and emoji.
    TfrmSaveRep& again = Open();
    auto* views = Control<QComboBox>(again, "cbSavedViews");
    QCOMPARE(views->count(), 2);
    QCOMPARE(views->itemText(1), hostile);
  }

  void savedViewOperations() {
    TfrmSaveRep& d = Open();
    auto* views = Control<QComboBox>(d, "cbSavedViews");
    RecordingPrompts prompts;
    RecordingMessages messages;
    // An empty name asks again; the view takes the current ticks.
    TickOnly(d, {QStringLiteral("Име")});
    // "  " counts as empty and the same question is asked again. The view is created from the
    // current ticks and gets id 1.
    prompts.texts = {QStringLiteral("  "), QStringLiteral("Само имена")};
    d.NewView_SBClick();
    QCOMPARE(prompts.textPrompts, (QStringList{"Създаване на нов изглед|Име на изглед",
                                               "Създаване на нов изглед|Име на изглед"}));
    QCOMPARE(views->currentText(), QStringLiteral("Само имена"));
    const int id = views->currentData().toInt();
    QCOMPARE(id, 1);

    // "Няма" ticks everything; choosing the view again brings its ticks back.
    views->setCurrentIndex(0);
    // The test calls the change handler itself after setting the index. "Няма" ticks all 18
    // columns; index 1 restores the view's single tick.
    d.cbSavedViewsChange();
    QCOMPARE(TickedCount(d.Columns()), 18);
    views->setCurrentIndex(1);
    d.cbSavedViewsChange();
    QCOMPARE(TickedCount(d.Columns()), 1);

    // Saving stores the current ticks into the chosen view; a new dialog offers it.
    TickOnly(d, {QStringLiteral("Име"), QStringLiteral("ЕГН")});
    // Stores the two current ticks into view 1, and a dialog opened on the same file gets them
    // back.
    d.SaveView_SBClick();
    TfrmSaveRep& again = Open();
    auto* againViews = Control<QComboBox>(again, "cbSavedViews");
    QCOMPARE(againViews->count(), 2);
    againViews->setCurrentIndex(1);
    again.cbSavedViewsChange();
    QCOMPARE(TickedCount(again.Columns()), 2);

    // Erasing asks first; No keeps the view, Yes removes it and ticks every column.
    messages.answers = {MessageAnswer::No, MessageAnswer::Yes};
    again.EraseView_SBClick();
    QCOMPARE(againViews->count(), 2);
    // kept spelling: docs/GLOSSARY.md
    QCOMPARE(messages.shown.back().text, QStringLiteral("Сигурнили сте, че изкате да изтриете избрания поглед?"));
    again.EraseView_SBClick();
    QCOMPARE(againViews->count(), 1);
    QCOMPARE(againViews->currentText(), QStringLiteral("Няма"));
    QCOMPARE(TickedCount(again.Columns()), 18);

    // With "Няма" chosen, saving makes a new view; its id is never the erased one.
    prompts.texts = {QStringLiteral("Втори")};
    again.SaveView_SBClick();
    QCOMPARE(againViews->currentData().toInt(), 2);
  }
};

// Provides main and the application object; the moc include supplies the code for Q_OBJECT.
QTEST_MAIN(TestSaveRepDialog)
#include "test_save_rep_dialog.moc"

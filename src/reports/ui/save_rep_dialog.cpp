// The export dialog's window: controls, their captions and defaults, and the handlers that
// copy the controls into plain values for the column list, the views and the writers.
#include "reports/ui/save_rep_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/error_display.h"
#include "core/messages.h"
#include "data/data_module.h"
#include "reports/export_list_source.h"
#include "reports/export_source.h"
#include "reports/register_export_request.h"
#include "reports/ui/save_rep_prompts.h"
#include "ui/field_label.h"

namespace {
// Each list entry carries its source field under this role and its floating flag under the next;
// SetColumns writes both and Columns reads them back, so the two must keep using the same roles.
constexpr int kFieldRole = Qt::UserRole;
constexpr int kFloatingRole = Qt::UserRole + 1;
// kept spelling: docs/GLOSSARY.md
const QString kEraseQuestion = QStringLiteral("Сигурнили сте, че изкате да изтриете избрания поглед?");
}  // namespace

// Single selection with drag and drop inside the list only; the drop handler below decides what a
// drop actually does, so the default move action never removes an entry by itself.
ColumnListWidget::ColumnListWidget(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("CLB"));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::MoveAction);
}

// indexAt gives an invalid index for a point past the last entry or in empty space, which becomes
// -1.
int ColumnListWidget::DropRow(const QPoint& position) const {
  const QModelIndex at = indexAt(position);
  return at.isValid() ? at.row() : -1;
}

// Only drags that started in this list are accepted; anything dragged in from another widget is
// refused, so no foreign data can land in the column list.
void ColumnListWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (event->source() == this)
    event->acceptProposedAction();
  else
    event->ignore();
}

void ColumnListWidget::dropEvent(QDropEvent* event) {
  if (event->source() != this) {
    event->ignore();
    return;
  }
  // The owner moves the entry; a copy action keeps the view from removing the dragged one.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // The current row stands for the dragged entry; the owner gets both rows and rebuilds the list
  // in the new order.
  emit EntryDropped(currentRow(), DropRow(event->position().toPoint()));
}

// BuildControls must run first, since every later step touches its controls; then the columns come
// from the source, the title, footer and totals are set, and the format defaults are chosen before
// the views are loaded.
TfrmSaveRep::TfrmSaveRep(ExportSource& source, const QString& title, const QString& footer, const QString& totals,
                         const QString& viewsFile, const QString& userName, QWidget* parent)
    : QDialog(parent), source_(source) {
  setObjectName(QStringLiteral("frmSaveRep"));
  setWindowTitle(QStringLiteral("Избор на колони за запис"));
  BuildControls();

  SetColumns(ExportColumnsFromSource(source_));
  Memo1->setPlainText(title);
  Footer_M->setPlainText(footer);
  totals_ = SplitTotals(totals);

  Layout_CB->setCurrentIndex(1);  // "Пейзаж"
  Font_CB->setCurrentIndex(0);    // "По подразбиране"
  MSWord_RB->setChecked(true);
  // Shows only the options the checked format takes (page layout and font, or the delimiter).
  DocTypeRBClick();
  pcColList->setCurrentIndex(0);

  // An empty views file leaves the four view controls disabled; FillViewList still runs, over a
  // store that was never loaded.
  viewsAvailable_ = !viewsFile.isEmpty();
  if (viewsAvailable_) views_.LoadViews(viewsFile, userName);
  for (QWidget* w : std::initializer_list<QWidget*>{NewView_SB, SaveView_SB, EraseView_SB, cbSavedViews})
    w->setEnabled(viewsAvailable_);
  FillViewList(-1);

  // The dialog keeps the size its layout asks for and is centred on the primary screen's free
  // area; without a screen it stays where Qt placed it.
  setFixedSize(sizeHint());
  if (const QScreen* screen = QApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

TfrmSaveRep::~TfrmSaveRep() = default;

// Lays the controls out top to bottom: selection buttons, saved views, title, the column list on
// its single tab, footer, format choice, format options, Save and progress. Each widget is
// parented to the dialog or one of its pages, so Qt deletes them with it; the connections come
// last, once every control exists.
void TfrmSaveRep::BuildControls() {
  auto* root = new QVBoxLayout(this);

  auto* buttons = new QHBoxLayout;
  SelectAll_SB = new QPushButton(QStringLiteral("Избор на всички"), this);
  SelectAll_SB->setObjectName(QStringLiteral("SelectAll_SB"));
  DeselectAll_SB = new QPushButton(QStringLiteral("Отказ на всички"), this);
  DeselectAll_SB->setObjectName(QStringLiteral("DeselectAll_SB"));
  InvertSel_SB = new QPushButton(QStringLiteral("Обратно "), this);
  InvertSel_SB->setObjectName(QStringLiteral("InvertSel_SB"));
  // kept spelling: docs/GLOSSARY.md
  InvertSel_SB->setToolTip(QStringLiteral("Избира елементите които не избрани"));
  Quit_SB = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this);
  Quit_SB->setObjectName(QStringLiteral("Quit_SB"));
  Quit_SB->setToolTip(QStringLiteral("Затваряне"));
  buttons->addWidget(SelectAll_SB);
  buttons->addWidget(DeselectAll_SB);
  buttons->addWidget(InvertSel_SB);
  buttons->addStretch();
  buttons->addWidget(Quit_SB);
  root->addLayout(buttons);

  auto* viewsRow = new QHBoxLayout;
  Label1 = new QLabel(QStringLiteral("&Записани изгледи"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  cbSavedViews = new QComboBox(this);
  cbSavedViews->setObjectName(QStringLiteral("cbSavedViews"));
  cbSavedViews->setMinimumWidth(200);
  LabelField(Label1, cbSavedViews);
  // Makes a small icon button parented to the dialog, with its object name and tooltip.
  auto tool = [this](const char* name, QStyle::StandardPixmap icon, const char* hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(style()->standardIcon(icon));
    b->setToolTip(QString::fromUtf8(hint));
    return b;
  };
  NewView_SB = tool("NewView_SB", QStyle::SP_FileDialogNewFolder, "Нов изглед");
  SaveView_SB = tool("SaveView_SB", QStyle::SP_DialogSaveButton, "Запазване на текущия изглед");
  EraseView_SB = tool("EraseView_SB", QStyle::SP_TrashIcon, "Изтриване на изглед");
  viewsRow->addWidget(Label1);
  viewsRow->addWidget(cbSavedViews, 1);
  viewsRow->addWidget(NewView_SB);
  viewsRow->addWidget(SaveView_SB);
  viewsRow->addWidget(EraseView_SB);
  root->addLayout(viewsRow);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setFixedHeight(60);
  NameControl(Memo1, QStringLiteral("Заглавие"));
  root->addWidget(Memo1);

  pcColList = new QTabWidget(this);
  pcColList->setObjectName(QStringLiteral("pcColList"));
  tsMasterColList = new QWidget(pcColList);
  tsMasterColList->setObjectName(QStringLiteral("tsMasterColList"));
  auto* pageLayout = new QVBoxLayout(tsMasterColList);
  CLB = new ColumnListWidget(tsMasterColList);
  CLB->setMinimumHeight(260);
  NameControl(CLB, QStringLiteral("Колони"));
  pageLayout->addWidget(CLB);
  pcColList->addTab(tsMasterColList, QStringLiteral("Главна таблица"));
  root->addWidget(pcColList, 1);

  Footer_M = new QPlainTextEdit(this);
  Footer_M->setObjectName(QStringLiteral("Footer_M"));
  Footer_M->setFixedHeight(44);
  NameControl(Footer_M, QStringLiteral("Текст под таблицата"));
  root->addWidget(Footer_M);

  auto* formats = new QHBoxLayout;
  MSWord_RB = new QRadioButton(QStringLiteral("MS Word"), this);
  MSWord_RB->setObjectName(QStringLiteral("MSWord_RB"));
  MSExcel_RB = new QRadioButton(QStringLiteral("MS Excel"), this);
  MSExcel_RB->setObjectName(QStringLiteral("MSExcel_RB"));
  rbTextFile = new QRadioButton(QStringLiteral("Текстов файл"), this);
  rbTextFile->setObjectName(QStringLiteral("rbTextFile"));
  formats->addWidget(MSWord_RB);
  formats->addWidget(MSExcel_RB);
  formats->addWidget(rbTextFile);
  root->addLayout(formats);

  auto* options = new QGridLayout;
  Delim_L = new QLabel(QStringLiteral("&Разделител"), this);
  Delim_L->setObjectName(QStringLiteral("Delim_L"));
  Delim_ed = new QLineEdit(QStringLiteral("|"), this);
  Delim_ed->setObjectName(QStringLiteral("Delim_ed"));
  Layout_L = new QLabel(QStringLiteral("&Оформление"), this);
  Layout_L->setObjectName(QStringLiteral("Layout_L"));
  Layout_CB = new QComboBox(this);
  Layout_CB->setObjectName(QStringLiteral("Layout_CB"));
  Layout_CB->addItems({QStringLiteral("Портрет"), QStringLiteral("Пейзаж")});
  Font_L = new QLabel(QStringLiteral("&Големина на шрифта"), this);
  Font_L->setObjectName(QStringLiteral("Font_L"));
  Font_CB = new QComboBox(this);
  Font_CB->setObjectName(QStringLiteral("Font_CB"));
  Font_CB->addItem(QStringLiteral("По подразбиране"));
  // Index 0 is the default size and the indexes after it hold 8 to 20; Choice turns index 0 into
  // size 0 and any other into the number shown.
  for (int size = 8; size <= 20; ++size) Font_CB->addItem(QString::number(size));
  LabelField(Delim_L, Delim_ed);
  LabelField(Layout_L, Layout_CB);
  LabelField(Font_L, Font_CB);
  options->addWidget(Delim_L, 0, 0);
  options->addWidget(Delim_ed, 0, 1);
  options->addWidget(Layout_L, 1, 0);
  options->addWidget(Layout_CB, 1, 1);
  options->addWidget(Font_L, 2, 0);
  options->addWidget(Font_CB, 2, 1);
  root->addLayout(options);

  Save_SB = new QPushButton(QStringLiteral("Запис"), this);
  Save_SB->setObjectName(QStringLiteral("Save_SB"));
  root->addWidget(Save_SB);
  FillProgress = new QProgressBar(this);
  FillProgress->setObjectName(QStringLiteral("FillProgress"));
  FillProgress->setValue(0);
  root->addWidget(FillProgress);

  connect(SelectAll_SB, &QPushButton::clicked, this, &TfrmSaveRep::SelectAll_SBClick);
  connect(DeselectAll_SB, &QPushButton::clicked, this, &TfrmSaveRep::DeselectAll_SBClick);
  connect(InvertSel_SB, &QPushButton::clicked, this, &TfrmSaveRep::InvertSel_SBClick);
  connect(Quit_SB, &QPushButton::clicked, this, &QDialog::reject);
  connect(CLB, &ColumnListWidget::EntryDropped, this, &TfrmSaveRep::CLBDragDrop);
  // toggled fires for the button turning off as well as the one turning on; reacting only to "on"
  // runs DocTypeRBClick once per switch.
  for (QRadioButton* b : {MSWord_RB, MSExcel_RB, rbTextFile})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) DocTypeRBClick();
    });
  connect(Save_SB, &QPushButton::clicked, this, &TfrmSaveRep::Save_SBClick);
  // activated fires only on the clerk's own choice, not on the setCurrentIndex calls in
  // FillViewList, so refilling the list never applies a view by itself.
  connect(cbSavedViews, &QComboBox::activated, this, &TfrmSaveRep::cbSavedViewsChange);
  connect(NewView_SB, &QToolButton::clicked, this, &TfrmSaveRep::NewView_SBClick);
  connect(SaveView_SB, &QToolButton::clicked, this, &TfrmSaveRep::SaveView_SBClick);
  connect(EraseView_SB, &QToolButton::clicked, this, &TfrmSaveRep::EraseView_SBClick);
}

// Reads the entries top to bottom, so the vector's order is the export order; each entry gives
// caption, field, tick and floating flag.
std::vector<ExportColumn> TfrmSaveRep::Columns() const {
  std::vector<ExportColumn> columns;
  for (int i = 0; i < CLB->count(); ++i) {
    const QListWidgetItem* item = CLB->item(i);
    columns.push_back({item->text(), item->data(kFieldRole).toString(), item->checkState() == Qt::Checked,
                       item->data(kFloatingRole).toBool()});
  }
  return columns;
}

// Rebuilds every entry from the values and puts the current row back when that row still exists.
void TfrmSaveRep::SetColumns(const std::vector<ExportColumn>& columns) {
  const int current = CLB->currentRow();
  CLB->clear();
  for (const ExportColumn& c : columns) {
    auto* item = new QListWidgetItem(c.caption, CLB);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    item->setCheckState(c.ticked ? Qt::Checked : Qt::Unchecked);
    item->setData(kFieldRole, c.field);
    item->setData(kFloatingRole, c.floating);
  }
  if (current >= 0 && current < CLB->count()) CLB->setCurrentRow(current);
}

// The tick buttons round-trip through plain values, so the tick rules stay in widget-free code and
// the list is rebuilt from the result.
void TfrmSaveRep::SelectAll_SBClick() {
  auto columns = Columns();
  TickAll(columns);
  SetColumns(columns);
}

void TfrmSaveRep::DeselectAll_SBClick() {
  auto columns = Columns();
  UntickAll(columns);
  SetColumns(columns);
}

void TfrmSaveRep::InvertSel_SBClick() {
  auto columns = Columns();
  InvertTicks(columns);
  SetColumns(columns);
}

// totals_ goes in with the columns, so the move can carry the totals along with its column. A drop
// below the last entry (to = -1) leaves the first row current.
void TfrmSaveRep::CLBDragDrop(int from, int to) {
  auto columns = Columns();
  MoveExportColumn(columns, totals_, from, to);
  SetColumns(columns);
  const int landed = (to < 0 || to >= CLB->count()) ? 0 : to;
  CLB->setCurrentRow(landed);
}

// Word is the answer whenever neither Excel nor text is checked.
ExportFormat TfrmSaveRep::Format() const {
  if (MSExcel_RB->isChecked()) return ExportFormat::Excel;
  if (rbTextFile->isChecked()) return ExportFormat::Text;
  return ExportFormat::Word;
}

void TfrmSaveRep::DocTypeRBClick() {
  const ExportFormatInfo info = FormatInfo(Format());
  for (QWidget* w : std::initializer_list<QWidget*>{Layout_L, Layout_CB, Font_L, Font_CB}) w->setVisible(info.pageOptions);
  Delim_L->setVisible(info.delimiterOption);
  Delim_ed->setVisible(info.delimiterOption);
}

// An empty title gives no lines rather than one empty line; "a\nb" gives two. Index 1 of the
// layout box is landscape. Font index 3 reads "10" and gives size 10; index 0 gives 0.
ExportChoice TfrmSaveRep::Choice() const {
  ExportChoice choice;
  choice.format = Format();
  choice.columns = Columns();
  choice.totals = totals_;
  choice.delimiter = Delim_ed->text();
  QString title = Memo1->toPlainText();
  choice.layout.title = title.isEmpty() ? QStringList() : title.split(u'\n');
  choice.layout.footer = Footer_M->toPlainText();
  choice.layout.landscape = Layout_CB->currentIndex() == 1;
  choice.layout.fontSize = Font_CB->currentIndex() == 0 ? 0 : Font_CB->currentText().toInt();
  return choice;
}

void TfrmSaveRep::Save_SBClick() {
  // A maximum of at least 1 keeps an empty source from setting both ends to 0, which QProgressBar
  // draws as a busy indicator.
  FillProgress->setMaximum(std::max(1, source_.RowCount()));
  FillProgress->setValue(0);
  // The row walk lets the window repaint and stay responsive, but no second command may start
  // while it runs: the dialog's controls are off until it ends.
  setEnabled(false);
  QElapsedTimer sinceEvents;
  sinceEvents.start();
  const bool written = SaveExport(this, source_, Choice(), [this, &sinceEvents](int rows) {
    FillProgress->setValue(rows);
    // Events are processed at most every 50 ms, so repainting costs little next to writing the
    // rows themselves.
    if (sinceEvents.elapsed() >= 50) {
      QCoreApplication::processEvents();
      sinceEvents.restart();
    }
  });
  setEnabled(true);
  // Only a written export closes the dialog; otherwise it stays open with the clerk's choices for
  // another try.
  if (written) accept();
}

// The key is built from the source's owner, parent and grid names, the user and the number of
// entries in the list.
QString TfrmSaveRep::ViewKey() const {
  return GridKey(source_.OwnerName(), source_.ParentName(), source_.GridName(), QString(), views_.UserName(),
                 CLB->count(), 0);
}

// Lists this user's views for the key; an id not among them, such as -1, chooses the first entry.
// With no views the box is empty, its index stays -1, and ChosenViewId gives -1.
void TfrmSaveRep::FillViewList(int chooseId) {
  cbSavedViews->clear();
  for (const ViewListEntry& e : views_.ViewsForKey(ViewKey(), views_.UserName())) cbSavedViews->addItem(e.name, e.id);
  const int at = cbSavedViews->findData(chooseId);
  cbSavedViews->setCurrentIndex(at < 0 ? 0 : at);
}

int TfrmSaveRep::ChosenViewId() const {
  return cbSavedViews->currentIndex() < 0 ? -1 : cbSavedViews->currentData().toInt();
}

// No chosen view ticks every column. A found view is applied to the current columns, and when
// ApplyView refuses, the list stays as it was. An id with no stored view rewrites the list
// unchanged.
void TfrmSaveRep::cbSavedViewsChange() {
  auto columns = Columns();
  const int id = ChosenViewId();
  if (id < 0) {
    TickAll(columns);
  } else if (const TSaveRepView* view = views_.FindView(id)) {
    if (!ApplyView(*view, columns)) return;
  }
  SetColumns(columns);
}

void TfrmSaveRep::NewView_SBClick() {
  // An empty name is asked for again; one that cannot be kept as typed is asked for again
  // after saying why, with the typing to put right.
  QString name;
  for (;;) {
    const std::optional<QString> typed =
        AskText(this, QStringLiteral("Създаване на нов изглед"), QStringLiteral("Име на изглед"), name);
    // Cancel ends the command with no view made.
    if (!typed) return;
    name = *typed;
    if (name.trimmed().isEmpty()) continue;
    const QString problem = ViewNameProblem(name);
    if (problem.isEmpty()) break;
    ShowMessage(this, problem, QStringLiteral("Грешка"), MessageIcon::Error);
  }
  // The view stores the list as it stands; it is appended to the box and chosen, without refilling
  // the list.
  const int id = views_.CreateView(name, source_.GridName(), source_.ParentName(), source_.OwnerName(),
                                   views_.UserName(), ViewColumnsOf(Columns()));
  cbSavedViews->addItem(name, id);
  cbSavedViews->setCurrentIndex(cbSavedViews->count() - 1);
}

void TfrmSaveRep::SaveView_SBClick() {
  // With no stored view chosen, saving turns into creating a new one, name prompt included.
  TSaveRepView* view = views_.FindView(ChosenViewId());
  if (!view) {
    NewView_SBClick();
    return;
  }
  views_.UpdateView(*view, ViewColumnsOf(Columns()));
}

void TfrmSaveRep::EraseView_SBClick() {
  const int id = ChosenViewId();
  if (!views_.FindView(id)) return;
  // The default answer is No, so a stray Enter keeps the view.
  if (AskMessage(this, {kEraseQuestion, QStringLiteral("Потвърждение"), MessageIcon::Question, MessageButtons::YesNo,
                        MessageAnswer::No}) == MessageAnswer::No)
    return;
  views_.EraseView(id);
  // After erasing, the first remaining view is chosen and applied, or every column is ticked when
  // none is left.
  FillViewList(-1);
  cbSavedViewsChange();
}

void ShowExportDialog(ExportSource& source, const QString& title, const QString& footer, const QString& totals,
                      const QString& viewsFile, const QString& userName, QWidget* parent) {
  // The dialog lives only in this function: it is destroyed once exec returns, whether the clerk
  // saved or closed it.
  std::unique_ptr<TfrmSaveRep> dialog;
  try {
    dialog = std::make_unique<TfrmSaveRep>(source, title, footer, totals, viewsFile, userName, parent);
  } catch (const std::exception& error) {
    ShowErrorDisplay(parent, error);  // the dialog cannot open; the clerk reads why
    return;
  }
  dialog->exec();
}

// order maps each on-screen position to its model column, and hidden is indexed by model column.
// Example: with the third column dragged to the front, order is {2, 0, 1}. A grid without a model
// gives no columns.
std::unique_ptr<ListExportSource> RegisterGridSource(QTableView& grid, TDataModule1& data, bool rankedList) {
  std::vector<int> order;
  std::vector<bool> hidden;
  const QHeaderView* header = grid.horizontalHeader();
  const int count = grid.model() ? grid.model()->columnCount() : 0;
  for (int visual = 0; visual < count; ++visual) order.push_back(header->logicalIndex(visual));
  for (int logical = 0; logical < count; ++logical) hidden.push_back(grid.isColumnHidden(logical));
  std::vector<ExportSourceColumn> columns = RegisterExportColumns(order, hidden);
  if (rankedList) OfferPlaceColumn(columns);
  return std::make_unique<ListExportSource>(data.MainQuery(), std::move(columns));
}

// The source is made first because the dialog keeps a reference to it; the struct's member order
// destroys the dialog before the source.
RegisterExportDialog MakeRegisterExportDialog(QWidget* parent, QTableView& grid, TDataModule1& data,
                                              const RegisterTabs& tabs) {
  const RegisterExportRequest request = RegisterExportRequestFor(tabs, data);
  RegisterExportDialog made;
  made.source = RegisterGridSource(grid, data, request.rankedList);
  made.dialog = std::make_unique<TfrmSaveRep>(*made.source, request.title, QString(), QString(), ExportViewsFile(),
                                              data.CurrentUserName(), parent);
  return made;
}

void ExportRegisterList(QWidget* parent, QTableView& grid, TDataModule1& data, const RegisterTabs& tabs) {
  // Declared outside the try block so that both source and dialog stay alive while the dialog
  // runs.
  RegisterExportDialog made;
  try {
    made = MakeRegisterExportDialog(parent, grid, data, tabs);
  } catch (const std::exception& error) {
    ShowErrorDisplay(parent, error);  // the dialog cannot open; the clerk reads why
    return;
  }
  made.dialog->exec();
}

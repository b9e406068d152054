// The card window's controls and their arrangement: the header, the four pages and the
// bottom row of buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "card/card_text_fields.h"
#include "card/ui/members_page.h"
#include "card/ui/view_kart.h"
#include "ui/date_edit.h"
#include "ui/field_label.h"

namespace {
// Makes a right-aligned caption tied to its field through LabelField. LabelField hands back the
// label it was given, so the caption can be placed in a layout straight away.
QLabel* Caption(const QString& text, QWidget* buddy) {
  auto* label = LabelField(new QLabel(text), buddy);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// The "от" before a date that belongs to the field before it: the date is named after that
// field ("Група от"), as "от" alone would tell a screen reader's user nothing.
QLabel* DateCaption(const QString& text, QWidget* date, const QString& ofCaption) {
  QLabel* label = Caption(text, date);
  // This runs after Caption has linked the label to the date. The joined name is therefore the
  // last one given to the date, for example "Група" followed by "от".
  NameControl(date, AccessibleNameOf(ofCaption) + u' ' + AccessibleNameOf(text));
  return label;
}

// Sets the object name from a Latin-1 string and returns the same widget, so one expression
// creates, names and stores a control. BuildControls later looks up text fields by these names
// with findChild.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Creates a named line edit owned by parent.
QLineEdit* Edit(QWidget* parent, const char* name) { return Named(new QLineEdit(parent), name); }
// A page scrolls when the screen is smaller than it (the member panel open on a 1 280 × 720
// screen), so the window always fits the screen.
QScrollArea* Scrolled(QWidget* page) {
  auto* area = new QScrollArea;
  area->setWidget(page);
  // The page stretches to fill the area when there is room. When there is not, it keeps its own
  // size and the area shows scroll bars.
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  // The tab's own pane shows through, as it does behind a page without scrolling.
  area->viewport()->setAutoFillBackground(false);
  // The page itself is not filled either, or its own background would cover the tab pane.
  page->setAutoFillBackground(false);
  return area;
}
// A list starts about 18 characters wide, whatever it holds. FillFromNomenclature later widens it
// to its longest name, capped at kWidestList, and then puts this policy back.
QComboBox* List(QWidget* parent, const char* name) {
  auto* list = Named(new QComboBox(parent), name);
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->setMinimumContentsLength(18);
  return list;
}
// The width stays between 110 and 140 pixels, so a date keeps about its own size even in a column
// that stretches.
TAODateTimePicker* DateField(QWidget* parent, const char* name) {
  auto* field = Named(new TAODateTimePicker(parent), name);
  field->setMinimumWidth(110);
  field->setMaximumWidth(140);
  return field;
}
// Creates a named multi-line text box owned by parent.
QPlainTextEdit* Memo(QWidget* parent, const char* name) { return Named(new QPlainTextEdit(parent), name); }

// A grid of captions in even columns and fields in odd ones, the fields taking the width.
QGridLayout* FieldGrid(QWidget* owner, int pairs) {
  auto* grid = new QGridLayout(owner);
  // With two pairs, columns 1 and 3 get a stretch of 1. Caption columns 0 and 2 keep a stretch of
  // 0 and stay as wide as their labels.
  for (int pair = 0; pair < pairs; ++pair) grid->setColumnStretch(pair * 2 + 1, 1);
  return grid;
}
}  // namespace

// Creates every control and stores it in its member. The constructor calls this before
// ConnectChangeTracking and before the button connections, which use these pointers, so it must
// run first.
void TViewKart::BuildControls() {
  auto* layout = new QVBoxLayout(this);

  // The header above the pages.
  auto* header = new QHBoxLayout;
  // LoadCard disables this field for a new card and enables it for a stored one. In ExistingCard
  // mode, Enter here loads by number through the event filter.
  ebRegNum = Edit(this, "ebRegNum");
  ebRegNum->setMaximumWidth(90);
  Load = Named(new QPushButton(QStringLiteral("Зареждане"), this), "Load");
  doctxt = Edit(this, "doctxt");
  AddDate = DateField(this, "AddDate");
  header->addWidget(Caption(QStringLiteral("Регистрационен номер:"), ebRegNum));
  header->addWidget(ebRegNum);
  header->addWidget(Load);
  header->addSpacing(24);
  header->addWidget(Caption(QStringLiteral("Заявление входящ. № :"), doctxt));
  header->addWidget(doctxt, 1);
  // The date's accessible name joins the request-number caption with "от".
  header->addWidget(DateCaption(QStringLiteral("от"), AddDate, QStringLiteral("Заявление входящ. №")));
  header->addWidget(AddDate);
  layout->addLayout(header);

  // PrepareShow returns to index 0 on every show, so the family page has to stay the first tab.
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  // Each page goes inside its own scroll area, so a small screen scrolls the page rather than
  // cutting it off.
  PageControl1->addTab(Scrolled(BuildFamilyPage()), QStringLiteral("Данни за семейството и класиране"));
  PageControl1->addTab(Scrolled(BuildAddressPage()), QStringLiteral("Местоживеене и материално състояние"));
  PageControl1->addTab(Scrolled(BuildNotesPage()), QStringLiteral("Бележки"));
  PageControl1->addTab(Scrolled(BuildPlacementPage()), QStringLiteral("Данни за настаняване"));
  layout->addWidget(PageControl1, 1);

  auto* bottom = new QHBoxLayout;
  BuildBottomRow(bottom);
  layout->addLayout(bottom);
  // This is the starting size, set once all the controls exist.
  resize(1060, 740);

  // Each text field takes its column's length: a longer text could never be saved.
  for (const CardTextField& field : CardTextFields())
    if (auto* edit = findChild<QLineEdit*>(QString::fromLatin1(field.control)); edit && field.length > 0)
      edit->setMaxLength(field.length);
}

// Two group boxes sit side by side in a 3:1 width ratio, and the members page below them takes the
// spare height.
QWidget* TViewKart::BuildFamilyPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;

  auto* features = Named(new QGroupBox(QStringLiteral("Особености при класиране"), page), "GroupBox1");
  // FieldGrid gives columns 1 and 3 a stretch of 1 each. The two lines below replace these with 3
  // and 2.
  auto* grid = FieldGrid(features, 2);
  grid->setColumnStretch(1, 3);  // the group names are long; the right column holds dates and short lists
  grid->setColumnStretch(3, 2);
  cbGroup = List(features, "cbGroup");
  dtGrupaDate = DateField(features, "dtGrupaDate");
  cbsubGroup = List(features, "cbsubGroup");
  cbStatus = List(features, "cbStatus");
  ebGot = Edit(features, "ebGot");
  pr = Edit(features, "pr");
  protDate = DateField(features, "protDate");
  dek_id = Edit(features, "dek_id");
  dek_dat = DateField(features, "dek_dat");
  cbKart = List(features, "cbKart");
  // Each grid row holds two caption–field pairs, in columns 0–1 and 2–3.
  grid->addWidget(Caption(QStringLiteral("Група"), cbGroup), 0, 0);
  grid->addWidget(cbGroup, 0, 1);
  // The date after the group is named "Група" followed by "от" for a screen reader.
  grid->addWidget(DateCaption(QStringLiteral("от "), dtGrupaDate, QStringLiteral("Група")), 0, 2);
  grid->addWidget(dtGrupaDate, 0, 3);
  grid->addWidget(Caption(QStringLiteral("Подгрупа"), cbsubGroup), 1, 0);
  grid->addWidget(cbsubGroup, 1, 1);
  grid->addWidget(Caption(QStringLiteral("Картотекиран за:"), cbKart), 1, 2);
  grid->addWidget(cbKart, 1, 3);
  grid->addWidget(Caption(QStringLiteral("Съст. на картона"), cbStatus), 2, 0);
  grid->addWidget(cbStatus, 2, 1);
  grid->addWidget(Caption(QStringLiteral("Инф. за състоянието"), ebGot), 2, 2);
  grid->addWidget(ebGot, 2, 3);
  grid->addWidget(Caption(QStringLiteral("Прот.от комисия №"), pr), 3, 0);
  grid->addWidget(pr, 3, 1);
  grid->addWidget(DateCaption(QStringLiteral("от "), protDate, QStringLiteral("Прот.от комисия №")), 3, 2);
  grid->addWidget(protDate, 3, 3);
  grid->addWidget(Caption(QStringLiteral("Последнa дек. №"), dek_id), 4, 0);  // kept spelling: docs/GLOSSARY.md
  grid->addWidget(dek_id, 4, 1);
  // kept spelling: docs/GLOSSARY.md
  grid->addWidget(DateCaption(QStringLiteral("от "), dek_dat, QStringLiteral("Последнa дек. №")), 4, 2);
  grid->addWidget(dek_dat, 4, 3);

  // Kept on the card and written back unchanged, never shown.
  HardLife = Named(new QCheckBox(QStringLiteral("Тежки жилищни условия"), features), "HardLife");
  CheckBoxAloneParent = Named(new QCheckBox(QStringLiteral("Самотен родител"), features), "CheckBoxAloneParent");
  edYearsNoDeclr = Edit(features, "edYearsNoDeclr");
  // kept spelling: docs/GLOSSARY.md
  lbYearBezDeklr = Named(Caption(QStringLiteral("Бр. гoдини без подадена декл."), edYearsNoDeclr), "lbYearBezDeklr");
  lbYearBezDeklr->setParent(features);  // in no layout, so the box must own it
  // These widgets exist and hold their values, but they stay hidden.
  for (QWidget* hidden : std::initializer_list<QWidget*>{HardLife, CheckBoxAloneParent, lbYearBezDeklr, edYearsNoDeclr})
    hidden->hide();
  top->addWidget(features, 3);

  gbClassInfo = Named(new QGroupBox(QStringLiteral("Информация за класиране"), page), "gbClassInfo");
  // The #gbClassInfo selector matches only this box, which is what the red bold style applies to.
  gbClassInfo->setStyleSheet(QStringLiteral("QGroupBox#gbClassInfo { color: red; font-weight: bold; }"));
  gbClassInfo->setToolTip(QStringLiteral(
      "Информация за класиране се попълва ръчно само за стари картони, за нови се попълва автоматично при "
      "класиране!!!"));
  // The menu is parented to the box, so it is deleted together with the box.
  PopupMenu1 = Named(new QMenu(gbClassInfo), "PopupMenu1");
  N1 = PopupMenu1->addAction(QStringLiteral("Изчисти информация за класиране"));
  N1->setObjectName(QStringLiteral("N1"));
  N1->setEnabled(false);
  // With CustomContextMenu, a right click emits customContextMenuRequested with a point in the
  // box's own coordinates. mapToGlobal turns that point into the screen position that popup needs.
  gbClassInfo->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(gbClassInfo, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(gbClassInfo->mapToGlobal(at)); });
  auto* classGrid = new QGridLayout(gbClassInfo);
  edYear = Edit(gbClassInfo, "edYear");
  // The BuildControls length loop runs after this. If CardTextFields lists edYear with a positive
  // length, that length replaces 4.
  edYear->setMaxLength(4);
  edYear->setMaximumWidth(60);
  edPoints = Edit(gbClassInfo, "edPoints");
  // The points and their explanation are shown but cannot be typed into.
  edPoints->setEnabled(false);
  edPointsDescr = Edit(gbClassInfo, "edPointsDescr");
  edPointsDescr->setEnabled(false);
  // The field is at least wide enough for the sample text "Подгрупа 2, група 5" in the current
  // font.
  edPointsDescr->setMinimumWidth(edPointsDescr->fontMetrics().horizontalAdvance(QStringLiteral("Подгрупа 2, група 5")));
  auto* yearRow = new QHBoxLayout;
  yearRow->addWidget(edYear);
  yearRow->addWidget(new QLabel(QStringLiteral("г.")));
  // The stretch keeps the year and its "г." together at the left of the cell.
  yearRow->addStretch(1);
  classGrid->addWidget(Caption(QStringLiteral("Вкл. в списъка за:"), edYear), 0, 0);
  classGrid->addLayout(yearRow, 0, 1);
  classGrid->addWidget(Caption(QStringLiteral("Тежест/точки:"), edPoints), 1, 0);
  classGrid->addWidget(edPoints, 1, 1);
  classGrid->addWidget(Caption(QStringLiteral("Пояснения:"), edPointsDescr), 2, 0);
  classGrid->addWidget(edPointsDescr, 2, 1);
  // The empty row 3 takes the spare height, which keeps the three fields at the top of the box.
  classGrid->setRowStretch(3, 1);
  top->addWidget(gbClassInfo, 1);
  layout->addLayout(top);

  // The members page holds the household. The window reaches it only through its methods and its
  // Modified and LbdRequested signals, which the constructor and ConnectChangeTracking connect.
  members = Named(new TMembersPage(page), "members");
  layout->addWidget(members, 1);
  return page;
}

// Stacks the residence box above the income box, with a stretch below so both keep their natural
// height.
QWidget* TViewKart::BuildAddressPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);

  auto* residence = Named(new QGroupBox(QStringLiteral("Местоживеене:"), page), "GroupBox3");
  auto* grid = FieldGrid(residence, 2);
  dtAdress = DateField(residence, "dtAdress");
  ebAdress = Edit(residence, "ebAdress");
  cbLData = List(residence, "cbLData");
  ebLCond = Edit(residence, "ebLCond");
  cbLReason = List(residence, "cbLReason");
  edReasonComment = Edit(residence, "edReasonComment");
  dtCheck = DateField(residence, "dtCheck");
  ebCheck = Edit(residence, "ebCheck");
  auto* firstRegistration = new QHBoxLayout;
  firstRegistration->addWidget(dtAdress);
  firstRegistration->addStretch(1);
  // The long caption spans columns 0–2, and the date gets column 3 by itself.
  grid->addWidget(
      Caption(QStringLiteral("Дата на първа постоянна регистрация на територията на общината:"), dtAdress), 0, 0, 1,
      3);
  // The stretch in the row keeps the date at its own width at the left of column 3.
  grid->addLayout(firstRegistration, 0, 3);
  grid->addWidget(Caption(QStringLiteral("Настоящ адрес:"), ebAdress), 1, 0);
  // The address spans columns 1–3, the full width to the right of its caption.
  grid->addWidget(ebAdress, 1, 1, 1, 3);
  grid->addWidget(Caption(QStringLiteral("Вид на жилището:"), cbLData), 2, 0);
  grid->addWidget(cbLData, 2, 1);
  grid->addWidget(Caption(QStringLiteral("Основание за обит.:"), cbLReason), 2, 2);
  grid->addWidget(cbLReason, 2, 3);
  grid->addWidget(Caption(QStringLiteral("Коментар за жилището"), ebLCond), 3, 0);
  grid->addWidget(ebLCond, 3, 1, 1, 3);
  grid->addWidget(Caption(QStringLiteral("Комент. към основание"), edReasonComment), 4, 0);
  grid->addWidget(edReasonComment, 4, 1, 1, 3);
  grid->addWidget(Caption(QStringLiteral("Проверка на място:"), dtCheck), 5, 0);
  auto* checkRow = new QHBoxLayout;
  checkRow->addWidget(dtCheck);
  checkRow->addStretch(1);
  // The check date is wrapped in a stretching row, so it stays narrow instead of filling the field
  // column.
  grid->addLayout(checkRow, 5, 1);
  grid->addWidget(Caption(QStringLiteral("Проверил:"), ebCheck), 5, 2);
  grid->addWidget(ebCheck, 5, 3);
  layout->addWidget(residence);

  auto* wealth = Named(new QGroupBox(QStringLiteral("Материално състояние"), page), "GroupBox4");
  auto* money = FieldGrid(wealth, 2);
  ebIncome = Edit(wealth, "ebIncome");
  ebIncomeHalfYear = Edit(wealth, "ebIncomeHalfYear");
  ebIncPerPerson = Edit(wealth, "ebIncPerPerson");
  ebAssets = Edit(wealth, "ebAssets");
  ebDeals = Edit(wealth, "ebDeals");
  edHasFirm = Edit(wealth, "edHasFirm");
  // The design's texts; every load puts the net-income texts in their place.
  lbIncome = Named(Caption(QStringLiteral("Брутен годишен доход:"), ebIncome), "lbIncome");
  lbIncomeHalfYear = Named(Caption(QStringLiteral("Брутен доход за 6 месеца: "), ebIncomeHalfYear), "lbIncomeHalfYear");
  // lbIncome and lbIncomeHalfYear are kept as members because SetNetIncomeLabels rewrites their
  // text and links them to their fields again on each load.
  money->addWidget(lbIncome, 0, 0);
  money->addWidget(ebIncome, 0, 1);
  money->addWidget(lbIncomeHalfYear, 0, 2);
  money->addWidget(ebIncomeHalfYear, 0, 3);
  money->addWidget(Caption(QStringLiteral("Доход на член от семейството: "), ebIncPerPerson), 1, 0);
  money->addWidget(ebIncPerPerson, 1, 1);
  money->addWidget(Caption(QStringLiteral("Собств. и/или др. вещни права:"), ebAssets), 2, 0);
  // Long text fields span columns 1–3.
  money->addWidget(ebAssets, 2, 1, 1, 3);
  // kept spelling: docs/GLOSSARY.md
  money->addWidget(Caption(QStringLiteral("Сделки с недвиж. имоти,  отказ от наследство:"), ebDeals), 3, 0);
  money->addWidget(ebDeals, 3, 1, 1, 3);
  money->addWidget(Caption(QStringLiteral("Участие в търг. друж. или ЕТ:"), edHasFirm), 4, 0);
  money->addWidget(edHasFirm, 4, 1, 1, 3);
  layout->addWidget(wealth);
  layout->addStretch(1);
  return page;
}

// The editable notes sit above the read-only system messages and get twice their height.
QWidget* TViewKart::BuildNotesPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* notes = Named(new QGroupBox(QStringLiteral("Бележки"), page), "GroupBox6");
  mNotes = Memo(notes, "mNotes");
  // The box's title becomes the memo's accessible name, since no caption label is linked to it.
  NameControl(mNotes, notes->title());
  (new QVBoxLayout(notes))->addWidget(mNotes);
  auto* system = Named(new QGroupBox(QStringLiteral("Системни съобщения"), page), "GroupBox7");
  mSYSNotes = Memo(system, "mSYSNotes");
  // This memo is read-only and is not among the boxes whose keys mark the card as changed.
  mSYSNotes->setReadOnly(true);
  NameControl(mSYSNotes, system->title());
  (new QVBoxLayout(system))->addWidget(mSYSNotes);
  layout->addWidget(notes, 2);
  layout->addWidget(system, 1);
  return page;
}

// The grid is laid directly on the page, with no group box.
QWidget* TViewKart::BuildPlacementPage() {
  auto* page = new QWidget;
  auto* grid = FieldGrid(page, 2);
  edNastZap = Edit(page, "edNastZap");
  dtNastZap = DateField(page, "dtNastZap");
  cbNastVidApart = List(page, "cbNastVidApart");
  edNasAdrApart = Edit(page, "edNasAdrApart");
  cbTerm = List(page, "cbTerm");
  edIskaKupi = Edit(page, "edIskaKupi");
  edZapOut = Edit(page, "edZapOut");
  mZapHistory = Memo(page, "mZapHistory");
  mZapHistory->setReadOnly(true);

  grid->addWidget(Caption(QStringLiteral("Наст. заповед № :"), edNastZap), 0, 0);
  grid->addWidget(edNastZap, 0, 1);
  grid->addWidget(DateCaption(QStringLiteral("от "), dtNastZap, QStringLiteral("Наст. заповед №")), 0, 2);
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(dtNastZap);
  dateRow->addStretch(1);
  grid->addLayout(dateRow, 0, 3);
  grid->addWidget(Caption(QStringLiteral("Настанен в жилище :"), cbNastVidApart), 1, 0);
  grid->addWidget(cbNastVidApart, 1, 1);
  // The address shares row 1 with the list and has no caption. The next line names it for a screen
  // reader instead.
  grid->addWidget(edNasAdrApart, 1, 2, 1, 2);
  NameControl(edNasAdrApart, QStringLiteral("Адрес на жилището за настаняване"));
  grid->addWidget(Caption(QStringLiteral("Срок:"), cbTerm), 2, 0);
  grid->addWidget(cbTerm, 2, 1);
  grid->addWidget(Caption(QStringLiteral("Искане за покупка:"), edIskaKupi), 3, 0);
  grid->addWidget(edIskaKupi, 3, 1, 1, 3);
  grid->addWidget(Caption(QStringLiteral("Зап. за прекратяване:"), edZapOut), 4, 0);
  grid->addWidget(edZapOut, 4, 1, 1, 3);
  auto* historyCaption = Caption(QStringLiteral("История на наст.зап. :"), mZapHistory);
  // The caption sits at the top because the memo beside it is several lines tall.
  historyCaption->setAlignment(Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(historyCaption, 5, 0);
  grid->addWidget(mZapHistory, 5, 1, 1, 3);
  // Row 5 takes the spare height, so the history memo grows with the window.
  grid->setRowStretch(5, 1);
  return page;
}

void TViewKart::BuildBottomRow(QHBoxLayout* row) {
  // LoadCard shows or hides this widget and its four buttons as a whole: hidden for a new card,
  // shown for a stored one.
  DBNavigator1 = Named(new QWidget(this), "DBNavigator1");
  auto* navigator = new QHBoxLayout(DBNavigator1);
  navigator->setContentsMargins(0, 0, 0, 0);
  navigator->setSpacing(2);
  // The three arrays below are indexed by the Navigate values 0 to 3. Their entries must stay in
  // the enum's order, or a button would get the wrong icon, hint or name.
  const QStyle::StandardPixmap icons[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                          QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
  const QString hints[] = {QStringLiteral("Пръв картон"), QStringLiteral("Предишен картон"),
                           QStringLiteral("Следващ картон"), QStringLiteral("Последен картон")};
  const char* const names[] = {"nbFirst", "nbPrior", "nbNext", "nbLast"};
  for (int button = nbFirst; button <= nbLast; ++button) {
    navButtons[button] = Named(new QToolButton(DBNavigator1), names[button]);
    navButtons[button]->setIcon(style()->standardIcon(icons[button]));
    navButtons[button]->setToolTip(hints[button]);
    navigator->addWidget(navButtons[button]);
    // The lambda captures button by value, so each click passes its own Navigate value to the
    // switch in DBNavigator1Click.
    connect(navButtons[button], &QToolButton::clicked, this, [this, button] { DBNavigator1Click(button); });
  }
  row->addWidget(DBNavigator1);
  row->addStretch(1);

  ButtonPrint = Named(new QPushButton(QStringLiteral("Бланка"), this), "ButtonPrint");
  ButtonPrint->setToolTip(QStringLiteral("Извеждане на бланка с информация от картона"));
  sbPrintForm = Named(new QToolButton(this), "sbPrintForm");
  sbPrintForm->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
  sbPrintForm->setToolTip(QStringLiteral("Разпечатва екранна снимка на формата"));
  // As the default button, OK is pressed by Enter in any field except mNotes. The event filter
  // does not count that Enter as a change, and FormShow enables OK only when editing is allowed.
  OK = Named(new QPushButton(QStringLiteral("Запис"), this), "OK");
  OK->setDefault(true);
  OK->setToolTip(QStringLiteral("Запис на промените по картона"));
  // Cancel calls reject, which goes through done and so through FormClose's offer to save changes.
  Cancel = Named(new QPushButton(QStringLiteral("Изход"), this), "Cancel");
  row->addWidget(ButtonPrint);
  row->addWidget(sbPrintForm);
  row->addSpacing(16);
  row->addWidget(OK);
  row->addWidget(Cancel);
}

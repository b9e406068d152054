/*
 * A small tool dialog for correcting the EGN of the holder at the register list's current row. It
 * reads the name from the list and the number afresh from the database. Its arrow buttons and keys
 * move the list's current row and reload after each move, and saving runs CheckCorrectedEgn, then
 * SavePersonEgn. personId_ is -1 when no holder could be loaded, which blocks saving. Accepting
 * with OK asks the caller to open the card; ShowEgnRepair runs the dialog modally and acts on
 * that.
 */
#include "egn/ui/egn_repair.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/error_display.h"
#include "core/messages.h"
#include "data/data_module.h"
#include "data/person_table.h"
#include "egn/egn_repair_rules.h"
#include "ui/field_label.h"

namespace {
const QString kCaption = QStringLiteral("Редактиране на ЕГН");
const QString kInvalidCaption = QStringLiteral("Невалидно ЕГН");
}  // namespace

TEGNRepair::TEGNRepair(TDataModule1& data, QWidget* parent) : QDialog(parent), data_(data) {
  setObjectName(QStringLiteral("EGNRepair"));
  setWindowTitle(kCaption);
  setWindowFlag(Qt::Tool);

  auto* layout = new QVBoxLayout(this);
  auto* nameRow = new QHBoxLayout;
  Label1 = new QLabel(QStringLiteral("Име:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  DBText1 = new QLabel(this);
  DBText1->setObjectName(QStringLiteral("DBText1"));
  DBText1->setMinimumWidth(260);
  nameRow->addWidget(Label1);
  nameRow->addWidget(DBText1, 1);
  layout->addLayout(nameRow);

  auto* egnRow = new QHBoxLayout;
  Label3 = new QLabel(QStringLiteral("ЕГН:"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  EgnEdit = new QLineEdit(this);
  EgnEdit->setObjectName(QStringLiteral("EgnEdit"));
  // The edit takes no more characters than the EGN column holds.
  EgnEdit->setMaxLength(person_table::kEgnLength);
  // Keys typed in the edit pass through eventFilter first, which gives Enter, Escape, the arrows
  // and "<" their own meaning.
  EgnEdit->installEventFilter(this);
  LabelField(Label3, EgnEdit);
  egnRow->addWidget(Label3);
  egnRow->addWidget(EgnEdit, 1);
  layout->addLayout(egnRow);

  auto* buttonRow = new QHBoxLayout;
  Nav = new QWidget(this);
  Nav->setObjectName(QStringLiteral("Nav"));
  auto* navLayout = new QHBoxLayout(Nav);
  navLayout->setContentsMargins(0, 0, 0, 0);
  navLayout->setSpacing(0);
  const Qt::ArrowType arrows[4] = {Qt::UpArrow, Qt::LeftArrow, Qt::RightArrow, Qt::DownArrow};
  const char* hints[4] = {"Първи", "Предишен", "Следващ", "Последен"};
  const char* names[4] = {"nbFirst", "nbPrior", "nbNext", "nbLast"};
  // The loop index is passed to NavClick as the button number, so the order of these arrays must
  // match the nbFirst, nbPrior, nbNext and nbLast values it switches on.
  for (int i = 0; i < 4; ++i) {
    navButtons[i] = new QToolButton(Nav);
    navButtons[i]->setObjectName(QString::fromLatin1(names[i]));
    navButtons[i]->setArrowType(arrows[i]);
    navButtons[i]->setToolTip(QString::fromUtf8(hints[i]));
    // Because the buttons take no focus, the keyboard stays in the EGN edit and its filter.
    navButtons[i]->setFocusPolicy(Qt::NoFocus);
    connect(navButtons[i], &QToolButton::clicked, this, [this, i] { NavClick(i); });
    navLayout->addWidget(navButtons[i]);
  }
  buttonRow->addWidget(Nav);
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("Редактиране"));
  SpeedButton1->setFocusPolicy(Qt::NoFocus);
  connect(SpeedButton1, &QToolButton::clicked, this, &TEGNRepair::OKClick);
  buttonRow->addWidget(SpeedButton1);
  buttonRow->addStretch();
  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setText(QStringLiteral("OK"));
  SpeedButton2->setToolTip(QStringLiteral("Отваряне на картона"));
  SpeedButton2->setFocusPolicy(Qt::NoFocus);
  // OK only accepts the dialog; opening the card is left to ShowEgnRepair's caller.
  connect(SpeedButton2, &QToolButton::clicked, this, &QDialog::accept);
  buttonRow->addWidget(SpeedButton2);
  layout->addLayout(buttonRow);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TEGNRepair::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  try {
    // Each showing reloads the current row. Errors are shown here rather than thrown out of the
    // event handler.
    LoadCurrent();
  } catch (const std::exception& error) {
    ShowErrorDisplay(this, error);
  }
}

void TEGNRepair::FocusEgn() {
  EgnEdit->setFocus();
  EgnEdit->selectAll();
}

void TEGNRepair::LoadCurrent() {
  ListQuery& list = data_.MainQuery();
  // The reset comes first, so a failed or empty load leaves nothing to save: OKClick saves only
  // when personId_ is not negative.
  personId_ = -1;
  DBText1->clear();
  EgnEdit->clear();
  if (list.IsOpen() && list.CurrentRow() >= 0) {
    DBText1->setText(list.CurrentValue(QStringLiteral("NAME")).toString().trimmed());
    const int personId = list.CurrentValue(QStringLiteral("PERSON_ID")).toInt();
    // A holder deleted since the list was read shows nothing, never another person's number.
    if (const auto egn = LoadPersonEgn(data_, personId)) {
      personId_ = personId;
      EgnEdit->setText(*egn);
    }
  }
  FocusEgn();
}

void TEGNRepair::NavClick(int button) {
  ListQuery& list = data_.MainQuery();
  // A closed or empty list has no row to move to. Moves are clamped: Prior on row 0 stays at 0,
  // and Next with no current row (-1) goes to qMin(last, 0), the first row.
  if (!list.IsOpen() || list.RowCount() == 0) return;
  const int last = list.RowCount() - 1;
  const int row = list.CurrentRow();
  switch (button) {
    case nbFirst: list.SetCurrentRow(0); break;
    case nbPrior: list.SetCurrentRow(qMax(0, row - 1)); break;
    case nbNext: list.SetCurrentRow(qMin(last, row + 1)); break;
    case nbLast: list.SetCurrentRow(last); break;
    default: return;
  }
  try {
    LoadCurrent();
  } catch (const std::exception& error) {
    ShowErrorDisplay(this, error);
  }
}

void TEGNRepair::OKClick() {
  const QString text = EgnEdit->text();
  const CorrectedEgnCheck check = CheckCorrectedEgn(text);
  bool save = true;
  if (check == CorrectedEgnCheck::NotTenDigits) {
    ShowMessage(this, QStringLiteral("ЕГН-то не е 10 цифри!"), kInvalidCaption);
    save = false;
  } else if (check == CorrectedEgnCheck::NoValidDate) {
    // kept spelling: docs/GLOSSARY.md
    save = AskYesNo(this, QStringLiteral("ЕГН-то не отговаря на валидна дата.Желаете ли го запишете?"), kInvalidCaption,
                    false);
  }
  if (save) {
    try {
      // For a holder who is gone, SavePersonEgn returns false and the warning replaces the
      // confirmation.
      if (personId_ >= 0 && SavePersonEgn(data_, personId_, text))
        ShowMessage(this, QStringLiteral("ЕГН-то е сменено."), kCaption);
      else
        ShowMessage(this, QStringLiteral("Лицето вече не е в базата данни. ЕГН-то не е записано."), kCaption,
                    MessageIcon::Warning);
    } catch (const std::exception& error) {
      ShowErrorDisplay(this, error);
    }
  }
  // Focus returns to the edit with its text selected, so the next number can be typed at once.
  FocusEgn();
}

bool TEGNRepair::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EgnEdit && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter saves rather than closing the dialog; returning true keeps the key from reaching
        // the edit or the dialog.
        OKClick();
        return true;
      case Qt::Key_Escape:
        reject();
        return true;
      case Qt::Key_Less:
      case Qt::Key_Down:
        // Down and "<" step to the next holder, and Up steps to the previous one.
        NavClick(nbNext);
        return true;
      case Qt::Key_Up:
        NavClick(nbPrior);
        return true;
      default:
        break;
    }
    // "<" typed on a keyboard whose layout gives it another key code.
    if (key->text() == QLatin1String("<")) {
      NavClick(nbNext);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TEGNRepair::keyPressEvent(QKeyEvent* event) {
  // For keys that reach the dialog outside the edit's filter, "<" still steps to the next row.
  if (event->key() == Qt::Key_Less || event->text() == QLatin1String("<")) {
    NavClick(nbNext);
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;  // no default button
  QDialog::keyPressEvent(event);  // Esc closes
}

void ShowEgnRepair(TEGNRepair& window, const std::function<void()>& openCard) {
  // The card opens only when the dialog was accepted with OK and a callable was given; Escape or
  // closing the window gives a rejected result.
  if (window.exec() == QDialog::Accepted && openCard) openCard();
}

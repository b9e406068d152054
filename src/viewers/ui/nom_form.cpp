/*
 * Shows the code lists of NOM in a read-only table, one list column at a time beside the code
 * column, with buttons to step between lists and to close. The model reads data_.Nom(), and
 * FormShow reloads it and returns to the first list each time the window is shown. Ctrl+Delete on
 * the grid reaches DeleteCurrentRow through the event filter. DeleteCurrentRow asks
 * NomRowDeletionRefusal, then the clerk, and only then calls DeleteNomRow and reloads. Errors from
 * reading or deleting are shown to the clerk, and the window stays open.
 */
#include "viewers/ui/nom_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/error_display.h"
#include "core/messages.h"
#include "data/data_module.h"
#include "ui/field_label.h"
#include "viewers/nom_form_model.h"
#include "viewers/nom_row_deletion.h"

TNomForm::TNomForm(TDataModule1& data, QWidget* parent) : QDialog(parent), data_(data) {
  setObjectName(QStringLiteral("NomForm"));
  setWindowTitle(QStringLiteral("Номенклатури"));
  resize(520, 380);
  auto* layout = new QVBoxLayout(this);
  NomGrid = new QTableView(this);
  NomGrid->setObjectName(QStringLiteral("NomGrid"));
  NameControl(NomGrid, windowTitle());
  // The model reads the data module's code lists, and Reload reads them again after a change.
  model_ = new NomGridModel(data_.Nom(), this);
  NomGrid->setModel(model_);
  NomGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  NomGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  NomGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  NomGrid->verticalHeader()->hide();
  NomGrid->horizontalHeader()->setStretchLastSection(true);
  NomGrid->setColumnWidth(0, 50);  // "Номер" is narrow
  // The filter sees Ctrl+Delete before the table handles the key itself.
  NomGrid->installEventFilter(this);
  layout->addWidget(NomGrid, 1);

  auto* buttons = new QHBoxLayout;
  bPrev = new QPushButton(QStringLiteral("Предишна"), this);
  bPrev->setObjectName(QStringLiteral("bPrev"));
  bNext = new QPushButton(QStringLiteral("Следваща"), this);
  bNext->setObjectName(QStringLiteral("bNext"));
  SpeedButton3 = new QPushButton(QStringLiteral("Изход"), this);
  SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
  buttons->addWidget(bPrev);
  buttons->addWidget(bNext);
  buttons->addStretch();
  buttons->addWidget(SpeedButton3);
  layout->addLayout(buttons);
  connect(bPrev, &QPushButton::clicked, this, &TNomForm::bPrevClick);
  connect(bNext, &QPushButton::clicked, this, &TNomForm::bNextClick);
  connect(SpeedButton3, &QPushButton::clicked, this, &TNomForm::SpeedButton3Click);
  ShowOnly(kFirstList);
}

void TNomForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TNomForm::FormShow() {
  try {
    model_->Reload();
  } catch (const std::exception& error) {
    // A failed reload is shown, but the window still goes back to the first list.
    ShowErrorDisplay(this, error);
  }
  ShowOnly(kFirstList);
}

void TNomForm::ShowOnly(int index) {
  index_ = index;
  // Column 0, the code number, is never hidden. With index 3, columns 1, 2 and 4 to 7 are hidden
  // and column 3 is shown.
  for (int column = kFirstList; column <= kLastList; ++column) NomGrid->setColumnHidden(column, column != index_);
}

// Stops at the first list instead of wrapping round; bNextClick stops at the last list the same
// way.
void TNomForm::bPrevClick() { ShowOnly(index_ > kFirstList ? index_ - 1 : index_); }

void TNomForm::bNextClick() { ShowOnly(index_ < kLastList ? index_ + 1 : index_); }

void TNomForm::SpeedButton3Click() { accept(); }

void TNomForm::DeleteCurrentRow() {
  const QModelIndex current = NomGrid->currentIndex();
  // With no current cell, as in an empty table, nothing is deleted.
  if (!current.isValid()) return;
  const int code = model_->CodeAt(current.row());
  try {
    // The refusal is checked before the confirmation, so a row that cannot go is never offered for
    // deletion. A database error while checking stops the deletion too.
    const QString refusal = NomRowDeletionRefusal(data_, code);
    if (!refusal.isEmpty()) {
      ShowMessage(this, refusal, QStringLiteral("Номенклатури"), MessageIcon::Warning);
      return;
    }
  } catch (const std::exception& error) {
    ShowErrorDisplay(this, error);
    return;
  }
  MessageRequest request;
  request.text = QStringLiteral("Delete record?");
  request.caption = QStringLiteral("Потвърждение");
  request.icon = MessageIcon::Question;
  request.buttons = MessageButtons::OkCancel;
  request.defaultAnswer = MessageAnswer::Cancel;
  if (AskMessage(this, request) != MessageAnswer::Ok) return;
  try {
    DeleteNomRow(data_, code);
    model_->Reload();  // the code lists held in memory were closed: every window sees the row gone
  } catch (const std::exception& error) {
    ShowErrorDisplay(this, error);
  }
  // Applies the hiding for the list the clerk was on again, whether or not the deletion went
  // through.
  ShowOnly(index_);
}

bool TNomForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == NomGrid && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Other modifiers held with Ctrl, such as Shift, still count. The key is consumed, so the
    // table does not act on it as well.
    if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
      DeleteCurrentRow();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

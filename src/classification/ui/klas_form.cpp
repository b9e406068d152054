// The ranking window's controls; the moving rule lives in RankingCriteriaList.
#include "classification/ui/klas_form.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/field_label.h"

namespace {
// The lines a text takes wrapped at a width, as the text box wraps it (at word boundaries).
int WrappedLineCount(const QString& text, const QFont& font, int width) {
  // Each paragraph gets its own layout, so every explicit line break in the text starts a new
  // line. With WrapAtWordBoundaryOrAnywhere, a word wider than the width is broken mid-word
  // instead of overflowing, as the text box does.
  int lines = 0;
  for (const QString& paragraph : text.split(u'\n')) {
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // createLine returns an invalid line once the paragraph's text is used up; setLineWidth lays
    // out each line at the given width before it is counted.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      ++lines;
    }
    layout.endLayout();
  }
  return lines;
}
}  // namespace

TKlasForm::TKlasForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KlasForm"));
  setWindowTitle(QStringLiteral("Класиране"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // With these bounds, rows 0 and 1 are fixed and the nine criteria fill rows 0 to 8. showEvent
  // then selects row 2, the first movable one.
  criteria_.SetBounds(2, 9);

  KlasInfo = new QPlainTextEdit(this);
  KlasInfo->setObjectName(QStringLiteral("KlasInfo"));
  NameControl(KlasInfo, QStringLiteral("Условия на класирането"));
  KlasInfo->setReadOnly(true);
  KlasInfo->setPlainText(QStringLiteral("В класирането участват семейства, които притежават група и имат \n"
                                        "състояние \"вписан в картотеката\".\n"
                                        "То се сортира по следните критерии в следната последователност:"));

  ClassList = new QListWidget(this);
  ClassList->setObjectName(QStringLiteral("ClassList"));
  NameControl(ClassList, QStringLiteral("Критерии за класиране"));
  ClassList->setSelectionMode(QAbstractItemView::SingleSelection);
  ClassList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The list is about ten text lines tall, so the nine captions have room.
  ClassList->setMinimumHeight(ClassList->fontMetrics().lineSpacing() * 10);
  // The list items mirror criteria_.Rows() one for one, in the same order. The arrow handlers
  // depend on this, since they move an item to whatever position criteria_ reports.
  FillList();

  sbUp = new QToolButton(this);
  sbUp->setObjectName(QStringLiteral("sbUp"));
  sbUp->setArrowType(Qt::UpArrow);
  sbDown = new QToolButton(this);
  sbDown->setObjectName(QStringLiteral("sbDown"));
  sbDown->setArrowType(Qt::DownArrow);
  connect(sbUp, &QToolButton::clicked, this, &TKlasForm::sbUpClick);
  connect(sbDown, &QToolButton::clicked, this, &TKlasForm::sbDownClick);

  // Always ticked and not to be changed: the ranking always works on fresh data.
  cbRefreshInfo = new QCheckBox(QStringLiteral("Опресняване на базата данни съгласно днешна дата"), this);
  cbRefreshInfo->setObjectName(QStringLiteral("cbRefreshInfo"));
  cbRefreshInfo->setChecked(true);
  cbRefreshInfo->setEnabled(false);

  bOK = new QPushButton(QStringLiteral("Класиране >>"), this);
  bOK->setObjectName(QStringLiteral("bOK"));
  bOK->setDefault(true);
  bCancel = new QPushButton(QStringLiteral("Отказ"), this);
  bCancel->setObjectName(QStringLiteral("bCancel"));
  connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* arrows = new QVBoxLayout;
  arrows->addStretch();
  arrows->addWidget(sbUp);
  arrows->addWidget(sbDown);
  arrows->addStretch();
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(ClassList, 1);
  listRow->addLayout(arrows);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bOK);
  buttons->addWidget(bCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(KlasInfo);
  layout->addLayout(listRow);
  layout->addWidget(cbRefreshInfo);
  layout->addLayout(buttons);

  // The explanation is shown whole, wrapped at the window's width, without a scroll bar: its
  // lines are counted at the width the laid-out box has, less a scroll bar, since the box lays
  // its text out that narrow before it knows that it needs none.
  resize(480, sizeHint().height());
  // Laying out now gives KlasInfo its real width at the 480-pixel window; without it, the width
  // read below would be the widget's initial size.
  layout->activate();
  const int margin = qCeil(KlasInfo->document()->documentMargin());
  // For example, a 460-pixel box with a 1-pixel frame and a 4-pixel margin, less a 16-pixel scroll
  // bar, leaves 460 - 2 - 8 - 16 = 434 pixels for text.
  const int textWidth = KlasInfo->width() - 2 * KlasInfo->frameWidth() - 2 * margin -
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The height is lines times line spacing, plus the frame and margin on both sides, plus 2 spare
  // pixels.
  KlasInfo->setFixedHeight(WrappedLineCount(KlasInfo->toPlainText(), KlasInfo->font(), textWidth) *
                               KlasInfo->fontMetrics().lineSpacing() +
                           2 * KlasInfo->frameWidth() + 2 * margin + 2);
  // The window is sized again so that sizeHint includes the box's new fixed height. The size is
  // then locked, in line with the fixed-size window flag.
  resize(480, sizeHint().height());
  setFixedSize(size());
}

void TKlasForm::FillList() {
  ClassList->clear();
  for (const RankingCriterion& criterion : criteria_.Rows()) {
    new QListWidgetItem(criterion.caption, ClassList);
  }
}

// The window is centred only after the base class handles the show, using the frame geometry
// (title bar included) against the primary screen's free area. The first movable row is selected
// and given focus, so the arrow buttons act on it straight away.
void TKlasForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  ClassList->setCurrentRow(2);
  ClassList->setFocus();
}

// The box is ticked and disabled in the constructor, so the user cannot change what this returns.
bool TKlasForm::RefreshRequested() const { return cbRefreshInfo->isChecked(); }

void TKlasForm::sbUpClick() {
  const int row = ClassList->currentRow();
  // Nothing moves unless a current row exists and its item is selected.
  if (row < 0 || ClassList->currentItem() == nullptr || !ClassList->currentItem()->isSelected()) return;
  const int moved = criteria_.MoveUp(row);
  // A refused move returns the same position, and the widget is left untouched.
  if (moved == row) return;
  // Taking the item out and reinserting it at the new position keeps the widget in step with the
  // swap in criteria_. Making it current again keeps it selected, so repeated clicks carry it
  // further.
  ClassList->insertItem(moved, ClassList->takeItem(row));
  ClassList->setCurrentRow(moved);
}

// Mirrors sbUpClick, with MoveDown's bounds deciding whether the row moves.
void TKlasForm::sbDownClick() {
  const int row = ClassList->currentRow();
  if (row < 0 || ClassList->currentItem() == nullptr || !ClassList->currentItem()->isSelected()) return;
  const int moved = criteria_.MoveDown(row);
  if (moved == row) return;
  ClassList->insertItem(moved, ClassList->takeItem(row));
  ClassList->setCurrentRow(moved);
}

// The order comes from criteria_, not from the widget, with the year of inclusion first.
ListOrder TKlasForm::RankingOrder() const { return criteria_.Order(); }

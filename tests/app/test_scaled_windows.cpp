// The windows on a screen scaled to 150 % or 200 % (QT_SCALE_FACTOR, set by the test's
// entry): every control shows whole inside the boxes and pages that hold it.
#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/main_form.h"
#include "card/ui/view_kart.h"
#include "commands/ui/options_form.h"
#include "reports/export_list_source.h"
#include "reports/ui/save_rep_dialog.h"
#include "session/login_record.h"
#include "offscreen_screen.h"
#include "temp_register.h"
#include "window_controls.h"

namespace {
// Counts as a control only the listed kinds of input, view, button and label widgets; group boxes,
// pages and other containers are not controls and are checked only as holders of them.
bool IsControl(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QLabel*>(w);
}

// A scroll area that can scroll shows the rest on demand; one that cannot must hold all.
bool CanScroll(const QWidget* viewport) {
  // The widget must be the area's own viewport, so a scroll bar or corner widget whose parent is
  // the area never counts as scrollable.
  const auto* area = qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget());
  return area != nullptr && area->viewport() == viewport &&
         (area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible());
}

// The visible controls cut by a box, page or window that holds them.
QStringList CutControls(QWidget* window) {
  // Each entry reads "control in holder", using the class name where a widget has no object name.
  QStringList cut;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!IsControl(w) || !w->isVisible() || IsPartOfAnotherControl(w, window)) continue;
    // Walks from the control's parent up to the window, testing the control's rectangle in each
    // holder's coordinates, and stops at the first viewport that can scroll.
    for (QWidget* up = w->parentWidget(); up != nullptr; up = up->parentWidget()) {
      if (CanScroll(up)) break;
      const QRect inUp(w->mapTo(up, QPoint(0, 0)), w->size());
      // Example: a control at x 0 and 120 wide inside a box 100 wide maps to a rectangle that the
      // box's rect does not contain, so it is reported once against that box and the walk stops.
      if (!up->rect().contains(inUp)) {
        cut << QStringLiteral("%1 in %2").arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                          : w->objectName(),
                                               up->objectName().isEmpty() ? QString::fromLatin1(up->metaObject()->className())
                                                                           : up->objectName());
        break;
      }
      // The window is the last holder tested; ancestors above it are never measured.
      if (up == window) break;
    }
  }
  return cut;
}

void ExpectWhole(QWidget& window, const QString& what) {
  // Showing and waiting for exposure lets the layouts give final geometry before anything is
  // measured.
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QStringList cut = CutControls(&window);
  QVERIFY2(cut.isEmpty(), qPrintable(what + QStringLiteral(": ") + cut.join(QStringLiteral(", "))));
}
}  // namespace

class TestScaledWindows : public QObject {
  Q_OBJECT
  QTemporaryDir userFolder_;
  // Created in initTestCase only after USERPROFILE is set, shared by every test function and
  // released in cleanupTestCase.
  std::unique_ptr<TempRegister> register_;

 private slots:
  void initTestCase() {
    qputenv("USERPROFILE", userFolder_.path().toUtf8());
    // Without the variable the windows would be measured unscaled, so the run fails at once.
    QVERIFY2(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"), "the test runs on a scaled screen");
    register_ = std::make_unique<TempRegister>();
  }
  void cleanupTestCase() { register_.reset(); }

  void mainWindow() {
    TLogInfoRec record;
    TMainForm form(register_->Data(), record);
    ExpectWhole(form, QStringLiteral("главният прозорец"));
  }

  void cardWindowPages() {
    TViewKart card(register_->Data());
    card.PrepareShow(CardMode::NewCard, true);
    auto* pages = card.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QVERIFY(pages != nullptr);
    // Each page is made current in turn because controls on hidden pages are not visible and
    // CutControls would skip them.
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      ExpectWhole(card, pages->tabText(page));
    }
  }

  void dialogs() {
    TOptionsForm options;
    ExpectWhole(options, QStringLiteral("настройките"));
    ListQuery& list = register_->Data().MainQuery();
    // The list is opened before the export source is built from it.
    list.Open();
    ListExportSource source(list, RegisterExportColumns());
    TfrmSaveRep exportDialog(source, QStringLiteral("Списък"), QString(), QString(),
                             userFolder_.filePath(QStringLiteral("views.ini")), QStringLiteral("clerk"));
    ExpectWhole(exportDialog, QStringLiteral("експортът"));
  }
};

// A clerk's screen of 1 366 × 768 at the scale asked for: its pixels grow with the scale, so the
// windows have the same room as at 100 %.
int main(int argc, char** argv) {
  // Missing scale defaults to 1; at 1.5 the screen is 2049 × 1152 pixels.
  const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
  const OffscreenScreen screen(qRound(1366 * scale), qRound(768 * scale));
  // The screen is set up before QApplication is constructed, and one that is not ready ends the
  // run with exit code 1.
  if (!screen.Ready()) return 1;
  QApplication app(argc, argv);
  TestScaledWindows test;
  return QTest::qExec(&test, argc, argv);
}
#include "test_scaled_windows.moc"

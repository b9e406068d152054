// Every control a clerk fills in or reads in every window has a name a screen reader can say:
// line edits, lists, date fields, check boxes, number fields, tables and text boxes.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "app/main_form.h"
#include "card/ui/members_page.h"
#include "card/ui/view_kart.h"
#include "classification/ui/klas_form.h"
#include "commands/ui/options_form.h"
#include "egn/ui/egn_repair.h"
#include "lbd/ui/lbd_form.h"
#include "lbd/ui/lbd_names_form.h"
#include "reports/export_list_source.h"
#include "reports/ui/save_rep_dialog.h"
#include "search/ui/search_panel.h"
#include "session/login_record.h"
#include "temp_register.h"
#include "window_controls.h"
#include "viewers/ui/log_form.h"
#include "viewers/ui/memo_form.h"
#include "viewers/ui/nom_form.h"

namespace {
// Subclasses count through their Qt base: spin boxes and date fields through QAbstractSpinBox, and
// lists and tables through QAbstractItemView. Containers such as a QTabWidget are not controls.
bool IsControl(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QCheckBox*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w);
}


// The object names (or class names) of the window's controls that a screen reader cannot name,
// or names with a caption's access-key mark or colon left in.
QStringList Unnamed(QWidget* window) {
  QStringList unnamed;
  // findChildren searches the whole tree, so controls on pages that are not current are judged
  // too.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!IsControl(w) || IsPartOfAnotherControl(w, window)) continue;
    // When no accessible interface is returned the name stays empty and the control is reported as
    // unnamed.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
    // Trimming makes a name of only spaces count as missing.
    const QString name = accessible != nullptr ? accessible->text(QAccessible::Name).trimmed() : QString();
    // A widget without an object name is reported by its class name, for example "QLineEdit", so
    // every fault still gets an entry.
    const QString control = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    // A name copied from a caption label, such as "&Име:", is reported with the name in quotes, as
    // sName ("&Име:"), because it contains '&' or ends in ':'.
    if (name.isEmpty()) unnamed << control;
    else if (name.contains(u'&') || name.endsWith(u':')) unnamed << QStringLiteral("%1 (\"%2\")").arg(control, name);
  }
  return unnamed;
}

// Fails naming the window and each unnamed control; a window without controls is a fault of
// the test, not a pass.
void ExpectAllNamed(QWidget& window, const char* what) {
  window.show();
  // Uses the same filter as Unnamed, so the count covers exactly the controls that Unnamed judges.
  int controls = 0;
  for (QWidget* w : window.findChildren<QWidget*>())
    if (IsControl(w) && !IsPartOfAnotherControl(w, &window)) ++controls;
  QVERIFY2(controls > 0, what);
  const QStringList unnamed = Unnamed(&window);
  // The failure message joins the window's description and the reported controls, for example
  // "настройките: QComboBox, sPath".
  QVERIFY2(unnamed.isEmpty(), qPrintable(QString::fromUtf8(what) + QStringLiteral(": ") + unnamed.join(QStringLiteral(", "))));
}
}  // namespace

// One TempRegister serves every slot. It is built in initTestCase after USERPROFILE points at the
// temporary folder, and it is dropped in cleanupTestCase.
class TestAccessibleNames : public QObject {
  Q_OBJECT
  QTemporaryDir userFolder_;
  // Held by pointer so it is created only after the environment is set and released before the
  // temporary folder is removed.
  std::unique_ptr<TempRegister> register_;

 private slots:
  void initTestCase() {
    // Anything the forms write under the user's profile goes into the temporary folder.
    qputenv("USERPROFILE", userFolder_.path().toUtf8());
    register_ = std::make_unique<TempRegister>();
  }
  void cleanupTestCase() { register_.reset(); }

  void mainWindowAndSearchPanel() {
    TLogInfoRec record;
    // FormShow is not called, so only the controls the constructor builds are checked.
    TMainForm form(register_->Data(), record);
    ExpectAllNamed(form, "главният прозорец");
    TSearchPanel panel;
    ExpectAllNamed(panel, "търсенето");
  }

  void cardEditorOnEveryPage() {
    TDataModule1& data = register_->Data();
    TViewKart card(data);
    // The card is prepared as a new, editable card before its pages are walked.
    card.PrepareShow(CardMode::NewCard, true);
    card.show();
    auto* pages = card.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QVERIFY(pages != nullptr);
    QVERIFY(pages->count() > 1);
    // Each page is made current before it is judged. A page on its own has no control count check;
    // the whole-card check below catches a card with no controls.
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      const QByteArray what = "картонът, страница " + pages->tabText(page).toUtf8();
      QStringList unnamed;
      for (const QString& name : Unnamed(pages->widget(page))) unnamed << name;
      QVERIFY2(unnamed.isEmpty(), qPrintable(QString::fromUtf8(what) + QStringLiteral(": ") + unnamed.join(QStringLiteral(", "))));
    }
    ExpectAllNamed(card, "картонът");
    TMembersPage members;
    ExpectAllNamed(members, "членовете на семейството");
  }

  // Each dialog lives in its own block, so it is destroyed before the next one is built.
  void dialogs() {
    TDataModule1& data = register_->Data();
    {
      TOptionsForm options;
      ExpectAllNamed(options, "настройките");
    }
    {
      TEGNRepair repair(data);
      ExpectAllNamed(repair, "поправката на ЕГН");
    }
    {
      TLBDForm lbd;
      ExpectAllNamed(lbd, "данните от ЛБД");
    }
    {
      TLbdNamesForm names(data);
      ExpectAllNamed(names, "имената от ЛБД");
    }
    {
      TNomForm nom(data);
      ExpectAllNamed(nom, "номенклатурите");
    }
    {
      TLogF log(data);
      ExpectAllNamed(log, "историята на действията");
    }
    {
      TfrmuMemo memo(QStringLiteral("Текст"));
      ExpectAllNamed(memo, "текстът на действието");
    }
    {
      TKlasForm ranking;
      ExpectAllNamed(ranking, "класирането");
    }
  }

  void exportDialog() {
    TDataModule1& data = register_->Data();
    ListQuery& list = data.MainQuery();
    // The export dialog is built over an open main list, with the register's export columns as its
    // source.
    list.Open();
    ListExportSource source(list, RegisterExportColumns());
    TfrmSaveRep dialog(source, QStringLiteral("Списък"), QString(), QString(),
                       userFolder_.filePath(QStringLiteral("views.ini")), QStringLiteral("clerk"));
    ExpectAllNamed(dialog, "експортът");
  }
};

QTEST_MAIN(TestAccessibleNames)
#include "test_accessible_names.moc"

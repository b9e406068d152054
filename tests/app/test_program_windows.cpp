// The program's windows wired to the main window: every visible entry that opens one is available,
// and the hooks reach the windows (the invalid-EGN view as one that needs no modal window).
#include <QAction>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include "app/main_form.h"
#include "app/program_windows.h"
#include "data/firebird/database.h"
#include "register/register_tabs.h"
#include "session/login_record.h"
#include "temp_register.h"

class TestProgramWindows : public QObject {
  Q_OBJECT
  QTemporaryDir userFolder_;

 private slots:
  void initTestCase() { qputenv("USERPROFILE", userFolder_.path().toUtf8()); }

  void everyEntryIsWired() {
    TempRegister reg;
    {
      Database db;
      db.Attach(reg.Params());
      db.ExecuteImmediate(QStringLiteral("insert into USERS (NAME) values ('clerk')"));
      db.Detach();
    }
    TLogInfoRec record;
    record.SetDatabasePath(reg.Params().path);
    record.SetDatabaseUser(reg.Params().user);
    record.SetDatabasePassword(reg.Params().password);
    record.SetUserName(QStringLiteral("clerk"));
    record.SetUserLogin(QStringLiteral("clerk"));
    record.SetRightsGroup(QStringLiteral("USER1"));

    TDataModule1 data;
    ProgramWindows windows(data);
    const MainFormWindows hooks = windows.Hooks();
    for (const auto* hook : {&hooks.ranking, &hooks.annualList, &hooks.invalidEgn,
                             &hooks.egnCorrection, &hooks.namesFromLbd, &hooks.serviceNote, &hooks.nomenclature,
                             &hooks.actionHistory})
      QVERIFY(static_cast<bool>(*hook));
    QVERIFY(static_cast<bool>(hooks.showCard));
    QVERIFY(static_cast<bool>(hooks.exportList));

    TMainForm form(data, record, hooks);
    windows.Create(form);
    QVERIFY(form.FormShow());
    QStringList disabled;
    for (QAction* menu : form.menuBar()->actions())
      for (QAction* action : menu->menu()->actions())
        if (!action->isSeparator() && action->isVisible() && !action->isEnabled())
          disabled << QString(action->text()).remove(u'&');
    // "Изтриване" is shown disabled on purpose; every other visible entry works.
    QCOMPARE(disabled, QStringList{QStringLiteral("Изтриване")});

    hooks.invalidEgn(&form);
    QCOMPARE(form.Tabs().CurrentCaption(), RegisterTabs::kInvalidEgnCaption);
  }
};

QTEST_MAIN(TestProgramWindows)
#include "test_program_windows.moc"

// The card print over a real register: the 29 values of a fixture card in order, the member
// lines with every optional phrase and the lifelong rule, the code and flag cases, and the
// print itself through the shipped template (filled, opened, or the one failure message).
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <QPushButton>
#include "card/card_load.h"
#include "card/ui/view_kart.h"
#include "controls.h"
#include "core/desktop.h"
#include "data/firebird/statement.h"
#include "engine/rtf/rtf_fields.h"
#include "recording_messages.h"
#include "reports/card_print_values.h"
#include "reports/ui/card_print.h"
#include "temp_register.h"

namespace {
// Inserts one RGS_CARD row with fixed cells and its five members, and returns the new CARD_ID.
// DOC_IDTXT is stored as ' В-12 ' so the print's trimming shows as "В-12" in vh_nom.
int InsertFixtureCard(TDataModule1& data) {
  Statement card(data.Db(), QStringLiteral(
      "insert into RGS_CARD (REG_NUM, REGDATE, DOC_IDTXT, ADRESS, ADRESS_DATE, L_DATA, L_CONDITIONS, L_REASON, "
      "GROUP1, GRUPA, GRUPA_DATE, GROUP2, KART, STATUS, GOT_HOUSE, ASSETS, DEALS, INCOME, CHECK_DATE, CHECK_NAME, "
      "ADD_USER, ALONE_PARENT, HARD_LIFE, CLASSINFO, PROT_ID, PROT_DATE, LASTDEK_ID, LASTDEK_DATE, NOTES) values "
      "(17, '05.03.2021', ' В-12 ', 'ул. „Мир“ 3', '01.02.2020', 3, 'влажно', 2, 3, 2, '10.03.2021', 0, 0, 1, "
      "NULL, 'кола', 'няма', 1234.5, NULL, 'Петрова', 'clerk', 2, -1, '2024: място 5', 'П-7', '12.03.2021', "
      "'Д-1', '15.01.2024', ?) returning CARD_ID"));
  // NOTES is the insert's only parameter. Its CR LF pair and braces are checked as-is in notes1
  // and, after the RTF round trip, as "ред 1\nред {2}".
  card.Bind(0, QStringLiteral("ред 1\r\nред {2}"));
  card.Execute();
  // The returning clause yields the generated key, which each member row binds as its first
  // parameter.
  const int cardId = card.Value(0).toInt();
  Statement person(data.Db(), QStringLiteral(
      "insert into RGS_PERSON (CARD_ID, NAME, EGN, PERSON_TYPE, SOCGRUPA, NOTES, INV_PROC, INV_DATE, TELK_NUM) "
      "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  const QVariant null;
  // Each entry fills NAME, EGN, PERSON_TYPE, SOCGRUPA, NOTES, INV_PROC, INV_DATE and TELK_NUM in
  // that order. The expected member lines show the lifelong rule: 75 % with date 01.01.5000 prints
  // "до дата 01.01.5000", while 50 % dated 15.06.5026 and 30 % with no date both print
  // "Пожизнена". A date with no percent (Стоян) prints no disability phrase at all.
  const QList<QVariantList> members = {
      {QStringLiteral("Иван Иванов"), QStringLiteral("8001010000"), 0, 0, null, null, null, null},
      {QStringLiteral("Мария Иванова"), QStringLiteral("8202020000"), 2, 3, null, 75, QStringLiteral("01.01.5000"),
       QStringLiteral("123/2020")},
      {QStringLiteral("Петър Иванов"), QStringLiteral("1503030000"), 3, 7, QStringLiteral("има \"куче\""), 50,
       QStringLiteral("15.06.5026"), null},
      {QStringLiteral("Стоян Иванов"), QStringLiteral("5004040000"), 4, null, null, null,
       QStringLiteral("01.01.2030"), QStringLiteral("9/2019")},
      {QStringLiteral("Ана Иванова"), QStringLiteral("1205050000"), 3, 5, null, 30, null, null},
  };
  // One statement serves every member: parameter 0 is the card and parameters 1 to 8 come from the
  // entry, so every parameter is rebound before each Execute.
  for (const QVariantList& m : members) {
    person.Bind(0, cardId);
    for (int i = 0; i < m.size(); ++i) person.Bind(i + 1, m[i]);
    person.Execute();
  }
  return cardId;
}

// A name not among the values yields "<missing>" rather than an empty text, so a case that expects
// "" (such as KART 4) cannot pass when the value is absent.
QString ValueOf(const std::vector<CardPrintValue>& values, const QString& name) {
  for (const CardPrintValue& v : values)
    if (v.name == name) return v.text;
  return QStringLiteral("<missing>");
}

// Returns an empty array when the file cannot be opened.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// Every case shares one temporary register, created in initTestCase and dropped in
// cleanupTestCase.
class TestCardPrint : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempRegister> register_;
  int cardId_ = 0;
  TDataModule1& Data() { return register_->Data(); }
  // The assignment is raw SQL placed into the update. For example, "KART = 2" becomes "update
  // RGS_CARD set KART = 2 where CARD_ID = <cardId_>", so only the fixture card changes.
  void Set(const QString& assignment) {
    Data().Db().ExecuteImmediate(QStringLiteral("update RGS_CARD set %1 where CARD_ID = %2").arg(assignment).arg(cardId_));
  }

 private slots:
  void initTestCase() { register_ = std::make_unique<TempRegister>(); }
  void cleanupTestCase() { register_.reset(); }
  // Every case starts from the fixture card as inserted.
  void init() {
    // Persons are deleted before cards, so rows that refer to a card by CARD_ID go before the card
    // itself. Each case then gets a freshly inserted fixture card with a new CARD_ID.
    Data().Db().ExecuteImmediate(QStringLiteral("delete from RGS_PERSON"));
    Data().Db().ExecuteImmediate(QStringLiteral("delete from RGS_CARD"));
    cardId_ = InsertFixtureCard(Data());
  }
  // The print cases install openers that capture their own locals by reference. Clearing the
  // opener here keeps a later case from calling a lambda whose locals are gone.
  void cleanup() { SetAssociatedProgramOpener({}); }

  void valuesOfAFixtureCardInOrder() {
    // The expected list pairs each value's name with its text in print order. Both name and text
    // are compared position by position, so order matters as much as content.
    const auto values = CardPrintValues(Data(), cardId_, QStringLiteral("clerk"), QDate(2026, 12, 10));
    const std::vector<CardPrintValue> expected = {
        {"reg_nomer", "17"},
        {"reg_date", "05.03.2021г."},
        {"address", "ул. „Мир“ 3"},
        {"add_date", "01.02.2020г."},
        {"vh_nom", "В-12"},
        {"group", "3.не заемащи жил. площ поне 1г."},  // GROUP1 3: the name at row 2
        {"group_date", "10.03.2021г."},
        {"cond", "Включен в списъка"},
        {"cond_info", ""},
        {"hard_life", "Да"},
        {"check_hard_date", ""},  // no date stored: nothing printed
        {"check_hard_prs", "Петрова"},
        {"alone", "Да"},
        {"ap_type", "3.Къща"},
        {"ap_notes", "влажно"},
        {"obit_type", "2.При родители"},
        {"dohod", "1234.50"},
        {"kartotekiran", "Няма данни"},  // KART 0: the card's own category, as the card window shows it
        {"nedv_sdelki", "няма"},
        {"dr_im", "кола"},
        {"last_dekl_num", "Д-1"},
        {"last_dekl_date", "15.01.2024г."},
        {"prot_num", "П-7"},
        {"prot_date", "12.03.2021г."},
        {"notes", "2024: място 5"},
        {"notes1", "ред 1\r\nред {2}"},
        {"chlenove",
         "Титуляр с име Иван Иванов и ЕГН 8001010000, Социална група: Работещ;\r\n"
         "Съпруга с име Мария Иванова и ЕГН 8202020000, Социална група: С увреждане (ТЕЛК/НЕЛК), Инвалид със "
         "процент на инвалидност 75 % до дата 01.01.5000, експертно решение на ТЕЛК 123/2020;\r\n"
         "Дете с име Петър Иванов и ЕГН 1503030000, Инвалид със процент на инвалидност 50 % Пожизнена , "
         "Бележки: \"има \"куче\"\";\r\n"
         "Друг с име Стоян Иванов и ЕГН 5004040000;\r\n"
         "Дете с име Ана Иванова и ЕГН 1205050000, Социална група: Дете, Инвалид със процент на инвалидност 30 % "
         "Пожизнена ;"},
        {"date_now", "10.12.2026 г."},
        {"podpis_name", "/clerk/"},
    };
    // Checking the count first keeps the index loop from reading past the end of values.
    QCOMPARE(values.size(), size_t(29));
    for (size_t i = 0; i < expected.size(); ++i) {
      QCOMPARE(values[i].name, expected[i].name);
      // The texts are printed on failure because the member text spans several lines and differs
      // in small places.
      QVERIFY2(values[i].text == expected[i].text, qPrintable(values[i].text + QStringLiteral(" <> ") + expected[i].text));
    }
  }

  // Flags, codes and money as the card's cells vary.
  void cardCellCases_data() {
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // The fixture stores ALONE_PARENT 2, which prints "Да"; 1 and NULL both print "Не".
    QTest::newRow("alone NULL") << "ALONE_PARENT = NULL" << "alone" << "Не";
    QTest::newRow("alone 1") << "ALONE_PARENT = 1" << "alone" << "Не";
    QTest::newRow("hard life 1") << "HARD_LIFE = 1" << "hard_life" << "Да";
    QTest::newRow("hard life 0") << "HARD_LIFE = 0" << "hard_life" << "Не";
    QTest::newRow("hard life NULL") << "HARD_LIFE = NULL" << "hard_life" << "Не";
    // Income prints with two decimals: 1234.5 gives "1234.50", 99.999 rounds to "100.00", and NULL
    // gives "0.00".
    QTest::newRow("income NULL") << "INCOME = NULL" << "dohod" << "0.00";
    QTest::newRow("income rounded") << "INCOME = 99.999" << "dohod" << "100.00";
    QTest::newRow("kart NULL counts as 0") << "KART = NULL" << "kartotekiran" << "Няма данни";
    QTest::newRow("kart 2") << "KART = 2" << "kartotekiran" << "Наемане на резервно жилище";
    QTest::newRow("kart 3, the last name") << "KART = 3" << "kartotekiran" << "Закупуване на общинско жилище";
    // Codes with no name in the list print nothing rather than failing.
    QTest::newRow("kart without a name") << "KART = 4" << "kartotekiran" << "";
    QTest::newRow("group 1") << "GROUP1 = 1" << "group" << "1.възстановяване на бивш. собств.";
    QTest::newRow("state without a name") << "STATUS = 9" << "cond" << "";
    QTest::newRow("blank padded text") << "CHECK_NAME = '  Петрова  '" << "check_hard_prs" << "Петрова";
    // A leading tab counts as blank and is trimmed like spaces.
    QTest::newRow("control characters trimmed") << "GOT_HOUSE = '\t2019'" << "cond_info" << "2019";
  }
  void cardCellCases() {
    QFETCH(QString, assignment);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // Only one cell changes, since init has just reinserted the fixture card.
    Set(assignment);
    QCOMPARE(ValueOf(CardPrintValues(Data(), cardId_, QStringLiteral("u"), QDate(2026, 1, 1)), name), expected);
  }

  // The print states the category the card window shows in "Картотекиран за", also where the
  // code list has a gap (the window lists only the names there are).
  void categoryIsWhatTheCardWindowShows() {
    // Clearing the name of NOM row 1 leaves a gap in the category list. Closing Nom makes both the
    // card form and the print read the list with the gap.
    Data().Db().ExecuteImmediate(QStringLiteral("update NOM set KARTFOR = NULL where N = 1"));
    Data().Nom().Close();
    for (int kart = 0; kart <= 3; ++kart) {
      Set(QStringLiteral("KART = %1").arg(kart));
      CardForm form;
      LoadCardForm(Data(), cardId_, form);
      QCOMPARE(ValueOf(CardPrintValues(Data(), cardId_, QStringLiteral("u"), QDate(2026, 1, 1)), "kartotekiran"),
               form.registeredFor.text);
    }
    // With row 1 blank, the loop leaves KART at 3, which now prints nothing. KART 1 prints the
    // name that KART 2 had with the full list, so codes count only the names present.
    QCOMPARE(ValueOf(CardPrintValues(Data(), cardId_, QStringLiteral("u"), QDate(2026, 1, 1)), "kartotekiran"), QString());
    Set(QStringLiteral("KART = 1"));
    QCOMPARE(ValueOf(CardPrintValues(Data(), cardId_, QStringLiteral("u"), QDate(2026, 1, 1)), "kartotekiran"),
             QStringLiteral("Наемане на резервно жилище"));
    // A name goes back into row 1 so the following cases again see a list with no gap.
    Data().Db().ExecuteImmediate(QStringLiteral("update NOM set KARTFOR = 'Наемане на общинско жилище' where N = 1"));
    Data().Nom().Close();  // the next cases read the whole list again
  }

  void missingCardIsAnError() {
    // No card has this id, so reading its values throws DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, CardPrintValues(Data(), cardId_ + 100, QStringLiteral("u"), QDate(2026, 1, 1)));
  }

  void printFillsTheShippedTemplateAndOpensIt() {
    QTemporaryDir dir;
    const QString result = dir.filePath(QStringLiteral("output.rtf"));
    QStringList opened;
    // The opener only records the path and reports success; no program is started.
    SetAssociatedProgramOpener([&](const QString& path) {
      opened << path;
      return true;
    });
    RecordingMessages messages;
    QVERIFY(PrintCard(Data(), cardId_, QStringLiteral("clerk"), QDate(2026, 12, 10),
                      QStringLiteral(TESARO_CARD_TEMPLATE), result, nullptr));
    QCOMPARE(opened, QStringList{result});
    QVERIFY(messages.shown.empty());
    const QByteArray filled = ReadFile(result);
    // The filled output must be well-formed RTF, with every field replaced.
    QVERIFY(IsBalancedRtf(filled));
    QVERIFY(FindRtfFields(filled).isEmpty());
    const QString text = RtfPlainText(filled);
    for (const QString& piece : {QStringLiteral("ул. „Мир“ 3"), QStringLiteral("ред 1\nред {2}"),
                                 QStringLiteral("Титуляр с име Иван Иванов и ЕГН 8001010000, Социална група: Работещ;\n"
                                                "Съпруга с име Мария Иванова"),
                                 QStringLiteral("10.12.2026 г."), QStringLiteral("/clerk/")})
      QVERIFY2(text.contains(piece), qPrintable(piece));
  }

  // "Бланка" in the card window prints the card shown, as stored, for the signed-in user: the
  // template from the working folder, the result in the user's folder.
  void printButtonOfTheCardWindow() {
    QTemporaryDir work;
    // The template is copied under the name the window looks for. The working folder and
    // USERPROFILE both point at this folder, so the template and output.rtf resolve there.
    QVERIFY(QFile::copy(QStringLiteral(TESARO_CARD_TEMPLATE), work.filePath(QString::fromLatin1(kCardTemplateName))));
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(work.path());
    const QByteArray oldProfile = qgetenv("USERPROFILE");
    qputenv("USERPROFILE", work.path().toLocal8Bit());
    QStringList opened;
    SetAssociatedProgramOpener([&](const QString& path) {
      opened << path;
      return true;
    });
    // The signed-in user's name becomes the signature, checked below as "/ivanova/".
    Data().SetCurrentUser(QStringLiteral("ivanova"), 1);
    // The main query is opened on all holders and placed on its first row, the only card, so the
    // window shows the fixture card.
    Data().MainQuery().SetCondition(ListCondition::AllHolders());
    Data().MainQuery().Open();
    Data().MainQuery().SetCurrentRow(0);
    {
      // The window lives only in this block, so it is destroyed before the folder and profile are
      // restored.
      TViewKart kart(Data());
      QObject::connect(&kart, &TViewKart::PrintCardRequested, &kart, [&kart, this] { PrintOpenCard(kart, Data()); });
      kart.PrepareShow(CardMode::ExistingCard, false);
      kart.show();
      RecordingMessages messages;
      // Clicking "Бланка" emits PrintCardRequested, which the connection above turns into
      // PrintOpenCard. No message may appear.
      Control<QPushButton>(kart, "ButtonPrint")->click();
      QCOMPARE(messages.Texts(), QStringList());
      Control<QPushButton>(kart, "Cancel")->click();
    }
    // The folder and profile are restored before any QCOMPARE, because a failing comparison
    // returns from the case and would skip the restore.
    QDir::setCurrent(oldDir);
    qputenv("USERPROFILE", oldProfile);
    QCOMPARE(opened.size(), 1);
    // Absolute paths are compared so the relative and absolute spellings of one file match.
    QCOMPARE(QFileInfo(opened.value(0)).absoluteFilePath(),
             QFileInfo(work.filePath(QStringLiteral("output.rtf"))).absoluteFilePath());
    const QString text = RtfPlainText(ReadFile(opened.value(0)));
    QVERIFY(text.contains(QStringLiteral("/ivanova/")));
    QVERIFY(text.contains(QStringLiteral("Титуляр с име Иван Иванов")));
  }

  // Every failure ends in the one message, its cause on the next line, and opens nothing.
  void failuresShowTheMessage_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("cardOffset");
    QTest::addColumn<QString>("cause");  // a part of the failure's own text, on the second line
    // A missing template fails before opening, so the opener is never called even though it would
    // succeed.
    QTest::newRow("template missing") << "missing.rtf" << true << 0 << "„{template}“ не може да бъде прочетен";
    // This is the only case that reaches the opener, and the opener reports failure.
    QTest::newRow("no program opens it") << TESARO_CARD_TEMPLATE << false << 0 << "output.rtf“ не може да бъде отворен";
    QTest::newRow("card not found") << TESARO_CARD_TEMPLATE << true << 100 << "Картон с номер {card} не е намерен.";
  }
  void failuresShowTheMessage() {
    QFETCH(QString, templateName);
    QFETCH(bool, opens);
    QFETCH(int, cardOffset);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    int openCalls = 0;
    // The opener counts its calls and reports success or failure as the row asks.
    SetAssociatedProgramOpener([&](const QString&) {
      ++openCalls;
      return opens;
    });
    RecordingMessages messages;
    QVERIFY(!PrintCard(Data(), cardId_ + cardOffset, QStringLiteral("clerk"), QDate(2026, 12, 10),
                       QDir(dir.path()).absoluteFilePath(templateName), dir.filePath(QStringLiteral("output.rtf")),
                       nullptr));
    QCOMPARE(messages.shown.size(), size_t(1));
    // The message must be exactly two lines: the fixed failure text, then the cause.
    const QStringList lines = messages.shown[0].text.split(u'\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QString::fromUtf8(kCardPrintFailedMessage));
    const QString templatePath = QDir::toNativeSeparators(QDir(dir.path()).absoluteFilePath(templateName));
    // The placeholders become this case's values: the template path in native separators and the
    // id that was not found (cardId_ + 100).
    cause.replace(QStringLiteral("{template}"), templatePath)
        .replace(QStringLiteral("{card}"), QString::number(cardId_ + cardOffset));
    QVERIFY2(lines[1].contains(cause), qPrintable(lines[1]));
    // A failure before opening makes no call, while a failed open makes exactly one.
    QCOMPARE(openCalls, opens ? 0 : 1);
  }
};

QTEST_MAIN(TestCardPrint)
#include "test_card_print.moc"

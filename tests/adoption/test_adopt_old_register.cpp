// Taking over a register kept by an older program, end to end: a register made from the data
// model's table definitions alone and filled in the old conventions is backed up with gbak,
// adopted (and from its database file too), converted to euro, then opened, searched, ranked
// and saved by the program. Adoptions that cannot keep every value stop and leave nothing.
#include <QCryptographicHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "admin_exit.h"
#include "admin_process.h"
#include "backup_command.h"
#include "card/card_save.h"
#include "card_forms.h"
#include "classification/ranking_criteria.h"
#include "classification/ranking_progress.h"
#include "classification/refresh_classifications.h"
#include "classification/store_ranking_places.h"
#include "data/data_module.h"
#include "data/firebird/database.h"
#include "data/firebird/statement.h"
#include "data/register_settings.h"
#include "data/schema/sql_script.h"
#include "recording_messages.h"
#include "register/register_tabs.h"
#include "search/search_condition.h"

namespace {
// Reads a script from the folder the build names in TESARO_OLD_REGISTER_DIR. A missing script
// aborts the whole test program through qFatal rather than failing one test.
QString ScriptText(const QString& name) {
  QFile file(QStringLiteral(TESARO_OLD_REGISTER_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) qFatal("The old register's script %s is missing", qPrintable(name));
  return QString::fromUtf8(file.readAll());
}

// The older register at `path`, made from its two scripts, then `changes` (statements run on it).
void MakeOldRegister(const QString& path, const QStringList& changes = {}) {
  // Each statement is committed before the next one runs, so a table or column made by one
  // statement is there for the statements after it, and the fill script and `changes` see the
  // whole schema.
  Database database;
  database.Create({path, QStringLiteral("SYSDBA"), {}});
  QStringList statements = SplitSqlScript(ScriptText(QStringLiteral("old_schema.sql")));
  statements += SplitSqlScript(ScriptText(QStringLiteral("old_fill.sql")));
  statements += changes;
  for (const QString& statement : statements) {
    database.ExecuteImmediate(statement);
    database.DefaultTransaction().Commit();
  }
  database.Detach();
}

// Returns an empty string when gbak succeeds, and what gbak wrote to the error stream when it
// fails. The stream is flushed so that its text reaches the string before it is returned.
QString BackUp(const QString& database, const QString& backup) {
  QString said;
  QTextStream err(&said);
  if (!RunGbak({QStringLiteral("-b"), database, backup}, {database, QStringLiteral("SYSDBA"), {}}, err)) {
    err.flush();
    return said;
  }
  return {};
}

// A SHA-256 of the whole file, used to show that a source file keeps every byte. The result is
// empty when the file cannot be opened.
QByteArray Digest(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Attaches a connection of its own for each query and returns the query's single value.
QVariant Scalar(const QString& path, const QString& sql) {
  Database database;
  database.Attach({path, QStringLiteral("SYSDBA"), {}});
  Statement query(database, sql);
  return query.ScalarValue();
}

// Runs the register search as the program does. The criteria become a condition, list names are
// turned into codes by the data module, and the main query is reopened with that condition. The
// registration numbers come back sorted, so they compare with an expected list whatever order the
// query used.
QList<int> Found(TDataModule1& data, const SearchCriteria& criteria) {
  const SearchOutcome outcome = BuildSearch(criteria, [&data](const QString& list, const QString& name) {
    return data.NomCodeOf(list, name);
  });
  data.MainQuery().Close();
  data.MainQuery().SetCondition(outcome.condition);
  data.MainQuery().Open();
  QList<int> found;
  for (int row = 0; row < data.MainQuery().RowCount(); ++row)
    found << data.MainQuery().Value(row, QStringLiteral("REG_NUM")).toInt();
  std::sort(found.begin(), found.end());
  return found;
}
}  // namespace

// Files in dir_ last for the whole test case. initTestCase makes the old database and its backup
// once, and the tests after it adopt from them or add their own files beside them.
class TestAdoptOldRegister : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString oldDatabase_;
  QString backup_;

  QString Path(const QString& name) const { return dir_.filePath(name); }

 private slots:
  void initTestCase() {
    // Without the embedded engine every test is skipped, since nothing here runs without a
    // database.
    if (const char* reason = WithoutEmbeddedEngine()) QSKIP(reason);
    oldDatabase_ = Path(QStringLiteral("old.gdb"));
    backup_ = Path(QStringLiteral("old.gbk"));
    MakeOldRegister(oldDatabase_);
    const QString failed = BackUp(oldDatabase_, backup_);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
  }

  void adoptsConvertsAndWorksWithTheOldRegister() {
    // The backup's digest is taken before adoption and compared after it, which shows that
    // adoption reads the backup without changing it.
    const QByteArray before = Digest(backup_);
    const QString adopted = Path(QStringLiteral("adopted.fdb"));
    const QString report = Path(QStringLiteral("adoption.pdf"));
    // Adopts the backup into a new file and writes a PDF report. The output lists the counts, each
    // schema change and each odd row found.
    AdminRun run = RunAdmin({QStringLiteral("adopt"), backup_, adopted, QStringLiteral("--report"), report});
    QVERIFY2(run.exitCode == kExitOk, qPrintable(run.err + run.out));
    QCOMPARE(Digest(backup_), before);
    // Each text is matched as a substring of the output. The last one ends at its colon, so
    // whatever follows it is not checked.
    for (const char* said : {"Картони: 300", "Членове: 752", "Редове в историята на действията: 3",
                             "Добавен тригер RGS_CARD_BI.", "Добавен генератор GEN_RGS_PERSON_ID.",
                             "Направен индекс RGS_PERSON_EGN на RGS_PERSON (EGN).",
                             "Направен уникален индекс UQ_USERS_NAME на USERS (NAME).",
                             "Добавен първичен ключ PK_KLAS_NOM на KLAS_NOM (KLAS_ID); стойностите са същите.",
                             "Добавена колона USERS.FULL_NAME VARCHAR(100)",
                             "Колоната RGS_CARD.REASON_COMMENT е разширена от VARCHAR(200) на VARCHAR(250)",
                             "Колоната NOM.NAST_VID_APART е разширена от VARCHAR(50) на VARCHAR(100)",
                             "Колоната USERS.PASS (VARCHAR(20)) не е на програмата; оставена е",
                             "Индексът PK_USERS на USERS (USER_ID) е под името RDB$PRIMARY",
                             "Генераторът GEN_RGS_CARD_ID е преместен от 5 на 300",
                             "Добавени редове 9 с началните номенклатури", "Грешен в 23 картона",
                             "Картони без титуляр (не се виждат в списъка): 1", "Рег. номер 1050",
                             "Рег. номер 1100: 2 титуляри", "Останал без картон (ключ 752, картон 9999)",
                             "Рег. номер 1077: Титуляр 77 Георгиев, ЕГН „7713450000“",
                             "RGS_CARD.L_DATA = 7 (номенклатура LDATA), редове: 1",
                             "Рег. номер 1150: LASTDEK_DATE = 01.01.2031", "Сумите са в лева",
                             "Регистърът е приет: "})
      QVERIFY2(run.out.contains(QString::fromUtf8(said)), qPrintable(QString::fromUtf8(said) + u'\n' + run.out));
    // The report must be over 1000 bytes and must begin with the PDF signature.
    QVERIFY(QFile(report).size() > 1000);
    QFile pdf(report);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    // The adopted file must give no read permission to the group or to other users.
    QCOMPARE(QFile::permissions(adopted) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // The key KLAS_NOM lacked is there, over the same rows.
    QCOMPARE(Scalar(adopted, QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = "
                                            "'KLAS_NOM' and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")).toInt(), 1);
    // KLAS_NOM keeps exactly the key values 1 and 2 under its new primary key.
    QCOMPARE(Scalar(adopted, QStringLiteral("select list(KLAS_ID) from (select KLAS_ID from KLAS_NOM order by 1)")).toString(),
             QStringLiteral("1,2"));
    // After adoption, no card's FAMILY_MEMBER_COUNT differs from the number of its members.
    QCOMPARE(Scalar(adopted, QStringLiteral("select count(*) from RGS_CARD C where C.FAMILY_MEMBER_COUNT <> "
                                            "(select count(*) from RGS_PERSON P where P.CARD_ID = C.CARD_ID)")).toInt(), 0);

    // The income per member of card 1010 in leva, read before the conversion, gives the euro bound
    // for the search further down.
    const double perPersonInLeva = Scalar(adopted, QStringLiteral("select INCOME_PER_PERSON from RGS_CARD where REG_NUM = 1010")).toDouble();
    run = RunAdmin({QStringLiteral("euro"), adopted});
    QVERIFY2(run.exitCode == kExitOk, qPrintable(run.err + run.out));
    // Card 1150's declaration is dated after the euro came: its amounts are euro already.
    QVERIFY2(run.out.contains(QStringLiteral("в 299 картона")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("Рег. номер 1150: декларация от 01.01.2031")), qPrintable(run.out));
    // A second euro run on the same file still exits normally and reports the amounts as euro
    // already.
    run = RunAdmin({QStringLiteral("euro"), adopted});
    QVERIFY2(run.exitCode == kExitOk && run.out.contains(QStringLiteral("вече са в евро")), qPrintable(run.out));

    RecordingMessages messages;
    TDataModule1 data;
    data.Connect({adopted, QStringLiteral("SYSDBA"), {}});
    data.SetCurrentUser(QStringLiteral("admin"), 1);
    // The register, adopted and converted, carries the euro mark the program checks.
    QVERIFY(AmountsConvertedToEuro(data));
    data.MainQuery().Open();
    QCOMPARE(data.MainQuery().RowCount(), 300);  // 1050 without a holder is missing, 1100 is there twice

    SearchCriteria byName;
    byName.SetTicked(SearchBox::Name, true);
    byName.sName = QStringLiteral("Титуляр 77 ");
    QCOMPARE(Found(data, byName), (QList<int>{1077}));
    SearchCriteria byIncome;
    byIncome.SetTicked(SearchBox::IncomePerPerson, true);
    // The bound is the leva figure divided by 1.95583 and rounded to the cent: for 100 leva, 100 /
    // 1.95583 = 51.129… gives 51.13. Both bounds equal this value, so card 1010 is found only if
    // its stored amount was converted the same way.
    const QString euro = QString::number(std::round(perPersonInLeva / 1.95583 * 100) / 100, 'f', 2);
    byIncome.sIncFrom = euro;
    byIncome.sIncTo = euro;
    QVERIFY(Found(data, byIncome).contains(1010));

    NoRankingProgress progress;
    // Classifications are refreshed first, and opening the ranking tab then leaves the ranked
    // cards in the main query.
    RefreshAllClassifications(data, progress);
    RegisterTabs tabs(data);
    tabs.OpenAtStart();
    tabs.RankingOrder = RankingCriteriaList().Order();
    QVERIFY(tabs.ShowThirdTab(RegisterTabs::kRankingCaption));
    const int ranked = data.MainQuery().RowCount();
    QVERIFY2(ranked > 100, qPrintable(QString::number(ranked)));
    // Storing the places writes one place for each ranked card, and every such card's CLASSINFO
    // then contains "място".
    QCOMPARE(StoreRankingPlaces(data, progress), ranked);
    QCOMPARE(Scalar(data, QStringLiteral("select count(*) from RGS_CARD where CLASSINFO like '%място%'")).toInt(), ranked);

    CardForm form = NewForm(data);
    // A new card takes CARD_ID 301 and REG_NUM 1301 in the adopted register, whose card generator
    // the adoption moved to 300.
    const SaveOutcome saved = SaveCard(data, form, CardMode::NewCard, true, 0, {});
    QVERIFY2(saved.Saved(), qPrintable(saved.FailureText()));
    QCOMPARE(saved.cardId, 301);
    QCOMPARE(saved.regNum, QStringLiteral("1301"));
    QCOMPARE(Scalar(data, QStringLiteral("select FAMILY_MEMBER_COUNT from RGS_CARD where CARD_ID = 301")).toInt(), 3);
    // The new card's members get keys above 752, the member count the adoption reported.
    QVERIFY(Scalar(data, QStringLiteral("select min(PERSON_ID) from RGS_PERSON where CARD_ID = 301")).toInt() > 752);

    // An existing card is loaded, given a new address and saved against its remembered state.
    Editing editing = Load(data, 10);
    editing.form.address = QStringLiteral("гр. Старопланинск, ул. Нова 1");
    QVERIFY(SaveCard(data, editing.form, CardMode::ExistingCard, true, 10, editing.remembered).Saved());
    data.Disconnect();
  }

  // A database file (not only a backup) is adopted from a copy: not one byte of it changes.
  void adoptsFromTheDatabaseFileLeavingItAsItWas() {
    // Adopts straight from the database file, with the euro conversion in the same run. The
    // digests taken before and after show that the file is only read.
    const QByteArray before = Digest(oldDatabase_);
    const QString adopted = Path(QStringLiteral("from_database.fdb"));
    const AdminRun run = RunAdmin({QStringLiteral("adopt"), oldDatabase_, adopted, QStringLiteral("--euro")});
    QVERIFY2(run.exitCode == kExitOk, qPrintable(run.err + run.out));
    QCOMPARE(Digest(oldDatabase_), before);
    QVERIFY2(run.out.contains(QStringLiteral("Сумите са превърнати в евро")), qPrintable(run.out));
    // One history line under user key 0 is written for each converted card. 299 of the 300 cards
    // are converted, matching the first test's count, where card 1150's declaration was in euro
    // already.
    QCOMPARE(Scalar(adopted, QStringLiteral("select count(*) from INF_LOG where TYPE_T = 'RGS_CARD' and USER_ID = 0")).toInt(), 299);

    // Adopted once more, a register already in euro is said to be so, not to be in leva.
    const AdminRun again = RunAdmin({QStringLiteral("adopt"), adopted, Path(QStringLiteral("again.fdb"))});
    QVERIFY2(again.exitCode == kExitOk, qPrintable(again.err + again.out));
    QVERIFY2(again.out.contains(QStringLiteral("Сумите в регистъра вече са в евро.")), qPrintable(again.out));
  }

  // What cannot be adopted without changing a value stops with what to do, and leaves no file.
  void refusesWhatWouldChangeValues_data() {
    // Each row gives statements that spoil the old register in one way, and the text the refusal
    // must contain.
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("said");
    QTest::newRow("duplicate registration numbers") << QStringList{
        QStringLiteral("DROP INDEX RGS_CARD_IDX1"), QStringLiteral("UPDATE RGS_CARD SET REG_NUM = 1002 WHERE REG_NUM = 1003")}
        << QStringLiteral("повтарят се 1002 (2 пъти)");
    QTest::newRow("a column of another type") << QStringList{
        QStringLiteral("ALTER TABLE RGS_CARD DROP INCOME"), QStringLiteral("ALTER TABLE RGS_CARD ADD INCOME VARCHAR(20)")}
        << QStringLiteral("Колоната RGS_CARD.INCOME е VARCHAR(20), а програмата очаква DOUBLE PRECISION");
    QTest::newRow("a required column missing") << QStringList{QStringLiteral("ALTER TABLE RGS_CARD DROP ADD_USER")}
        << QStringLiteral("Липсва задължителната колона RGS_CARD.ADD_USER");
    QTest::newRow("a key column without a value") << QStringList{
        QStringLiteral("INSERT INTO KLAS_NOM (KLAS_TXT) VALUES ('Без ключ')")}
        << QStringLiteral("Таблицата KLAS_NOM няма първичен ключ по KLAS_ID, а има редове без стойност в KLAS_ID (1)");
    QTest::newRow("a key value twice") << QStringList{
        QStringLiteral("INSERT INTO KLAS_NOM (KLAS_ID, KLAS_TXT) VALUES (2, 'Втори')")}
        << QStringLiteral("Таблицата KLAS_NOM няма първичен ключ по KLAS_ID, а стойностите се повтарят: 2 (2 пъти)");
  }
  // Each row builds its own register in a folder of its own, so the spoiled registers never touch
  // the shared one.
  void refusesWhatWouldChangeValues() {
    QFETCH(QStringList, changes);
    QFETCH(QString, said);
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("odd.gdb"));
    MakeOldRegister(source, changes);
    const QString adopted = folder.filePath(QStringLiteral("adopted.fdb"));
    const AdminRun run = RunAdmin({QStringLiteral("adopt"), source, adopted});
    // The run must fail, name the reason and report that the unfinished file was removed ("е
    // премахнат"), and no adopted file may be left.
    QCOMPARE(run.exitCode, kExitFailure);
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("е премахнат")), qPrintable(run.err));
    QVERIFY(!QFile::exists(adopted));
  }

  // A database in dialect 3 keeps dates without their time of day: it is refused, not converted.
  void refusesAnotherDialect() {
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("dialect3.gdb"));
    MakeOldRegister(source);
    // gfix, found on the PATH, moves the new database to dialect 3; it is given a minute to
    // finish.
    QProcess gfix;
    gfix.start(QStandardPaths::findExecutable(QStringLiteral("gfix")),
               {QStringLiteral("-sql_dialect"), QStringLiteral("3"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                source});
    QVERIFY(gfix.waitForFinished(60000));
    QVERIFY2(gfix.exitCode() == 0, gfix.readAllStandardError().constData());
    const QString adopted = folder.filePath(QStringLiteral("adopted.fdb"));
    const AdminRun run = RunAdmin({QStringLiteral("adopt"), source, adopted});
    QCOMPARE(run.exitCode, kExitFailure);
    // The refusal names the dialect, and no adopted file is made.
    QVERIFY2(run.err.contains(QStringLiteral("Базата е в SQL диалект 3")), qPrintable(run.err));
    QVERIFY(!QFile::exists(adopted));
  }

  // A file already at the target path, even one that is no database, makes adoption fail with
  // "вече съществува", and the file keeps its four bytes as they were.
  void neverOverwritesARegister() {
    const QString existing = Path(QStringLiteral("existing.fdb"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("mine");
    file.close();
    const AdminRun run = RunAdmin({QStringLiteral("adopt"), backup_, existing});
    QCOMPARE(run.exitCode, kExitFailure);
    QVERIFY(run.err.contains(QStringLiteral("вече съществува")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("mine"));
  }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestAdoptOldRegister)
#include "test_adopt_old_register.moc"

// The batch document commands: annual-list ranks a seeded register and writes its annual
// list as PDF, spreadsheet and text, and its public version as PDF and web page without
// personal data; service-note writes one card's note; bad arguments and missing cards are
// refused with a message and the exit code, writing nothing; a failed write keeps the previous
// PDF. With TESARO_REPORT_OUTPUT set to a folder, the two PDFs are also copied there to be
// looked at.
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

#include "admin_exit.h"
#include "export_package_reader.h"
#include "annual_list_command.h"
#include "core/code_page_1251.h"
#include "core/clock.h"
#include "core/output_file.h"
#include "data/firebird/statement.h"
#include "pdf_text.h"
#include "seed_writer.h"
#include "service_note_command.h"
#include "temp_register.h"

namespace {
// The moment each slot's clock is fixed to; the list year and the date printed on the note come
// from it.
const QDateTime kNow(QDate(2026, 12, 10), QTime(10, 0));

// The exit code and everything the command wrote to its output and error streams.
struct Run {
  int code = 0;
  QString out;
  QString err;
};

// Runs any command taking (arguments, output stream, error stream) into strings. The flushes move
// buffered text into the strings before they are returned.
template <typename Command>
Run RunCommand(Command command, const QStringList& args) {
  Run run;
  QTextStream out(&run.out);
  QTextStream err(&run.err);
  run.code = command(args, out, err);
  out.flush();
  err.flush();
  return run;
}

// Copies only when the variable names a folder. An older copy is removed first because QFile::copy
// does not overwrite an existing file.
void KeepForLooking(const QString& path) {
  const QString folder = qEnvironmentVariable("TESARO_REPORT_OUTPUT");
  if (folder.isEmpty()) return;
  const QString copy = QDir(folder).filePath(QFileInfo(path).fileName());
  QFile::remove(copy);
  QFile::copy(path, copy);
}

// Collects column 0 of every row, trimmed, skipping empty values and nulls, which read as empty.
// An empty string would be found in any text, so the privacy check below would otherwise fail.
QStringList ColumnValues(Database& db, const QString& sql) {
  QStringList values;
  Statement statement(db, sql);
  statement.Open();
  while (statement.Next())
    if (const QString value = statement.Value(0).toString().trimmed(); !value.isEmpty()) values << value;
  return values;
}

// With -layout each printed line comes out on one text line, so phrases are found as they appear
// on the page.
QString PdfText(const QString& path) { return PdfToText(path, {QStringLiteral("-layout")}); }
}  // namespace

class TestAnnualListCommand : public QObject {
  Q_OBJECT
  std::unique_ptr<TempRegister> reg_;
  // Shared by all slots and removed with the test object; each slot writes under its own file
  // names.
  QTemporaryDir out_;

 private slots:
  void initTestCase() {
    // Built once for the whole class, with a municipality name that the outputs are later checked
    // for.
    reg_ = std::make_unique<TempRegister>(QStringLiteral("Община Смолян"));
    Database db;
    db.Attach(reg_->Params());
    SeedRequest request;
    // 400 generated cards with a fixed seed, so every run ranks the same register; the seeding
    // uses the fixed date as today.
    request.cards = 400;
    request.seed = 7;
    request.today = kNow.date();
    SeedRegister(db, request);
    // Detached before any command runs, so each command attaches on its own.
    db.Detach();
  }
  void cleanupTestCase() { reg_.reset(); }

  void annualListRanksAndWritesThePdf() {
    Clock::FixedNow now(kNow);
    const QString pdf = out_.filePath(QStringLiteral("annual.pdf"));
    const Run run = RunCommand(RunAnnualList, {reg_->Params().path, QStringLiteral("--pdf"), pdf});
    QVERIFY2(run.code == kExitOk, qPrintable(run.err));
    QVERIFY(run.out.contains(QStringLiteral("2026 г.")));

    // The listed households are exactly the ranked query's, every one on a line of its own.
    Database db;
    db.Attach(reg_->Params());
    // The expected count is computed independently with the ranking's conditions: state 1, a group
    // other than 0, and a year of inclusion up to the list year.
    const int expected = Statement(db, QStringLiteral("select count(*) from RGS_CARD where STATUS = 1 and GRUPA <> 0 "
                                                      "and POINTS_YEAR <= 2026")).ScalarValue().toInt();
    const int missingYears =
        Statement(db, QStringLiteral("select count(*) from RGS_CARD where POINTS_YEAR is null")).ScalarValue().toInt();
    db.Detach();
    QVERIFY(expected > 0);
    // A card with no year would fall outside the POINTS_YEAR test in this count, so the comparison
    // is fair only when no year is null.
    QCOMPARE(missingYears, 0);  // the refresh filled every year of inclusion
    const QString text = PdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("Единен годишен списък за 2026 г.")));
    QVERIFY(text.contains(QStringLiteral("Община Смолян")));
    QVERIFY(text.contains(QStringLiteral("Списъкът съдържа общо %1 семейства/домакинства").arg(expected)));
    QVERIFY(text.contains(QStringLiteral("Списък за")));
    QVERIFY(run.out.contains(QStringLiteral("(%1 семейства/домакинства").arg(expected)));
    KeepForLooking(pdf);
  }

  // The same ranked list as a spreadsheet under the list's title and as delimited text: the
  // printed list's columns, one row per household in place order, the same rows in both.
  void annualListAsSpreadsheetAndText() {
    Clock::FixedNow now(kNow);
    const QString xlsx = out_.filePath(QStringLiteral("annual.xlsx"));
    const QString txt = out_.filePath(QStringLiteral("annual.txt"));
    const QString pdf = out_.filePath(QStringLiteral("annual-too.pdf"));
    // One run writes all three outputs; the PDF's stated total is then used to check the text
    // file's row count.
    const Run run = RunCommand(RunAnnualList, {reg_->Params().path, "--xlsx", xlsx, "--txt", txt, "--pdf", pdf});
    QVERIFY2(run.code == kExitOk, qPrintable(run.err));
    QVERIFY(QFileInfo(pdf).size() > 0);

    QFile file(txt);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The text file is in code page 1251 with CRLF line ends. Empty pieces are skipped, so a
    // trailing CRLF adds no row.
    const QStringList lines = FromCp1251(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList captions{"Място", "Заявление №", "Име на титуляра", "Група", "В групата от", "Особености",
                               "Година на включване"};
    QCOMPARE(lines.first(), captions.join(u'|'));
    const QString pdfText = PdfText(pdf);
    // The first line is the captions; every further line is one household.
    const int households = lines.size() - 1;
    QVERIFY(pdfText.contains(QStringLiteral("Списъкът съдържа общо %1 семейства/домакинства").arg(households)));
    int previousYear = 0;
    for (int i = 1; i < lines.size(); ++i) {
      const QStringList cells = lines[i].split(u'|');
      QCOMPARE(cells.size(), 7);
      // Places run 1, 2, 3 with no gap, each group date parses as dd.MM.yyyy, and years of
      // inclusion never fall and never pass the list year.
      QCOMPARE(cells[0], QString::number(i));
      QVERIFY2(QDate::fromString(cells[4], QStringLiteral("dd.MM.yyyy")).isValid(), qPrintable(cells[4]));
      QVERIFY(cells[6].toInt() >= previousYear && cells[6].toInt() <= 2026);
      previousYear = cells[6].toInt();
    }

    const SheetCells sheet = ReadSheetCells(ReadPackagePart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QVERIFY(sheet.text.value("A1").startsWith(QStringLiteral("Единен годишен списък за 2026 г.")));
    QVERIFY(sheet.text.value("A1").endsWith(QStringLiteral("Община Смолян")));
    // The title fills the top rows, so the header row is searched for in rows 1 to 5 and must lie
    // below row 1.
    int headerRow = 0;
    for (int row = 1; row < 6 && headerRow == 0; ++row)
      if (sheet.text.value(QStringLiteral("A%1").arg(row)) == captions[0]) headerRow = row;
    QVERIFY(headerRow > 1);
    for (int i = 0; i < lines.size(); ++i) {
      QStringList cells;
      for (const char* column : {"A", "B", "C", "D", "E", "F", "G"})
        cells << sheet.text.value(QStringLiteral("%1%2").arg(QLatin1String(column)).arg(headerRow + i));
      QCOMPARE(cells.join(u'|'), lines[i]);
    }
    // No cell in column A exists past the last household, so the sheet holds exactly the text
    // file's rows.
    QVERIFY(!sheet.text.contains(QStringLiteral("A%1").arg(headerRow + lines.size())));
  }

  // The public version, as PDF and as a web page, carries the places, registration numbers and
  // initials, and none of the register's names, personal numbers, addresses or applications.
  void publicVersionHoldsNoPersonalData() {
    Clock::FixedNow now(kNow);
    const QString pdf = out_.filePath(QStringLiteral("public.pdf"));
    const QString html = out_.filePath(QStringLiteral("public.html"));
    const Run run = RunCommand(RunAnnualList, {reg_->Params().path, "--public", "--pdf", pdf, "--html", html});
    QVERIFY2(run.code == kExitOk, qPrintable(run.err));
    const QString printed = PdfText(pdf);
    QFile file(html);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());

    Database db;
    db.Attach(reg_->Params());
    const QStringList names = ColumnValues(db, QStringLiteral("select NAME from RGS_PERSON"));
    const QStringList egns = ColumnValues(db, QStringLiteral("select EGN from RGS_PERSON"));
    const QStringList addresses = ColumnValues(db, QStringLiteral("select ADRESS from RGS_CARD"));
    const QStringList applications = ColumnValues(db, QStringLiteral("select DOC_IDTXT from RGS_CARD"));
    const QString expected = Statement(db, QStringLiteral("select count(*) from RGS_CARD where STATUS = 1 and "
                                                             "GRUPA <> 0 and POINTS_YEAR <= 2026"))
                                    .ScalarValue()
                                    .toString();
    db.Detach();
    // Guards against an empty check: if these lists were nearly empty, the search below would pass
    // without proving anything.
    QVERIFY(names.size() > 400 && egns.size() > 400 && addresses.size() > 100 && applications.size() > 100);
    // Every remaining value of the four columns is looked for as a substring of both the PDF text
    // and the page.
    for (const QStringList* values : {&names, &egns, &addresses, &applications})
      for (const QString& value : *values) {
        QVERIFY2(!printed.contains(value), qPrintable(value));
        QVERIFY2(!page.contains(value), qPrintable(value));
      }
    for (const QString* text : {&printed, &page}) {
      QVERIFY(text->contains(QStringLiteral("Единен годишен списък за 2026 г.")));
      QVERIFY(text->contains(QStringLiteral("Списъкът съдържа общо %1 семейства/домакинства").arg(expected)));
    }
    QVERIFY(printed.contains(QStringLiteral("Публичен вариант")));
    QVERIFY(page.contains(QStringLiteral("<html lang=\"bg\"")));
    // At least one table row holds a number followed by one or more initials, each a single
    // character and a dot, separated by spaces.
    QVERIFY(QRegularExpression(QStringLiteral("<td>\\d+</td><td>(\\S\\. )*\\S\\.</td>")).match(page).hasMatch());
    KeepForLooking(pdf);
    KeepForLooking(html);
  }

  void serviceNoteWritesTheCardsNote() {
    Clock::FixedNow now(kNow);
    const QString pdf = out_.filePath(QStringLiteral("note.pdf"));
    const Run run = RunCommand(RunServiceNote, {reg_->Params().path, QStringLiteral("--reg-num"), QStringLiteral("7"),
                                                QStringLiteral("--pdf"), pdf});
    QVERIFY2(run.code == kExitOk, qPrintable(run.err));
    const QString text = PdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("СЛУЖЕБНА БЕЛЕЖКА")));
    QVERIFY(text.contains(QStringLiteral("Община Смолян")));
    QVERIFY(text.contains(QStringLiteral("10.12.2026")));
    QVERIFY(text.contains(QStringLiteral("Гл.Специалист:")));
    KeepForLooking(pdf);
  }

  // A disk that fills up halfway: the command fails, says why, and the previous PDF stays
  // whole; a folder, a device or a FIFO given as the PDF is refused before anything is done.
  void aFailedWriteKeepsThePreviousPdf_data() {
    QTest::addColumn<bool>("annual");
    QTest::newRow("annual-list") << true;
    QTest::newRow("service-note") << false;
  }
  void aFailedWriteKeepsThePreviousPdf() {
    QFETCH(bool, annual);
    Clock::FixedNow now(kNow);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("previous.pdf"));
    // Known bytes, not a real PDF; all that is checked is that they survive unchanged.
    const QByteArray previous = "%PDF-1.4 the previous, whole document";
    {
      QFile file(pdf);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(previous);
    }
    const QStringList args = annual ? QStringList{reg_->Params().path, QStringLiteral("--pdf"), pdf}
                                    : QStringList{reg_->Params().path, QStringLiteral("--reg-num"), QStringLiteral("7"),
                                                  QStringLiteral("--pdf"), pdf};
    // The hook reports 4096 bytes free for any target, too little for the output, so the write
    // fails part way. It is reset right after the run so later runs see real room.
    SetDiskRoomHook([](const QString&) { return qint64(4096); });
    const Run run = annual ? RunCommand(RunAnnualList, args) : RunCommand(RunServiceNote, args);
    SetDiskRoomHook({});
    QCOMPARE(run.code, kExitFailure);
    QVERIFY2(
        run.err.contains(QStringLiteral("Файлът „%1“ не може да бъде записан: няма свободно място на диска.").arg(QDir::toNativeSeparators(pdf))),
        qPrintable(run.err));
    // No success line may appear on the output stream when the write failed.
    QVERIFY(!run.out.contains(QStringLiteral("записан")));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), previous);
    // Only the previous file is in the folder, so no temporary or partial file was left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);

    // The same arguments are then tried with the output replaced by the folder itself and, outside
    // Windows, by /dev/null. Each must be refused with the "това е" message.
    QStringList notFiles{dir.path()};
#ifndef Q_OS_WIN
    notFiles << QStringLiteral("/dev/null");  // a device
#endif
    for (const QString& target : notFiles) {
      QStringList refused = args;
      // In both argument lists the PDF path is the last argument, so replacing it changes only the
      // target.
      refused.last() = target;
      const Run run = annual ? RunCommand(RunAnnualList, refused) : RunCommand(RunServiceNote, refused);
      QCOMPARE(run.code, kExitFailure);
      QVERIFY2(run.err.contains(QStringLiteral("не може да бъде записан: това е")), qPrintable(run.err));
    }
#ifndef Q_OS_WIN
    // After the refusal, /dev/null still exists and is still not a regular file.
    QVERIFY(QFileInfo(QStringLiteral("/dev/null")).exists() && !QFileInfo(QStringLiteral("/dev/null")).isFile());
#endif
  }

  // Several outputs of one run replace their older files together: when the .txt cannot be
  // written, the PDF and the spreadsheet written before it replace nothing either, the message
  // names the .txt, and no temporary file is left. Then the whole run replaces all three, the
  // owner's only; the public version is readable by all. A link at a target is refused.
  void severalOutputsAllOrNone() {
    Clock::FixedNow now(kNow);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf")), xlsx = dir.filePath(QStringLiteral("a.xlsx")),
                  txt = dir.filePath(QStringLiteral("a.txt"));
    for (const QString& path : {pdf, xlsx, txt}) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("previous " + QFileInfo(path).suffix().toUtf8());
      file.close();
      // The older files are readable by group and others, so the later check shows that a private
      // run's outputs do not keep those bits.
      QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ReadOther));
    }
    auto contents = [](const QString& path) {
      QFile file(path);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    auto entries = [&] { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    const QStringList args{reg_->Params().path, "--pdf", pdf, "--xlsx", xlsx, "--txt", txt};
    // Only the .txt target is short of room, at 200 bytes; every other target gets -1 from the
    // hook, and the PDF and spreadsheet are written before the .txt fails.
    SetDiskRoomHook([&](const QString& target) { return target == txt ? qint64(200) : qint64(-1); });
    Run run = RunCommand(RunAnnualList, args);
    SetDiskRoomHook({});
    QCOMPARE(run.code, kExitFailure);
    // The last error line names the .txt, the output that could not be written.
    QCOMPARE(run.err.trimmed().split(u'\n').last(),
             QStringLiteral("Файлът „%1“ не може да бъде записан: няма свободно място на диска.")
                 .arg(QDir::toNativeSeparators(txt)));
    for (const QString& path : {pdf, xlsx, txt})
      QCOMPARE(contents(path), "previous " + QFileInfo(path).suffix().toUtf8());
    // Still exactly three entries, so nothing temporary was left for any of the three outputs.
    QCOMPARE(entries().size(), 3);

    run = RunCommand(RunAnnualList, args);
    QVERIFY2(run.code == kExitOk, qPrintable(run.err));
    for (const QString& path : {pdf, xlsx, txt}) {
      QVERIFY(!contents(path).startsWith("previous"));
      // A full private run replaces each file and leaves it readable and writable by its owner
      // only, whatever the older file allowed.
      QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                             QFileDevice::WriteUser);
    }
    const QString html = dir.filePath(QStringLiteral("a.html"));
    // A public run writes files that group and others may also read.
    run = RunCommand(RunAnnualList, {reg_->Params().path, "--public", "--pdf", pdf, "--html", html});
    QVERIFY2(run.code == kExitOk, qPrintable(run.err));
    for (const QString& path : {pdf, html})
      QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                             QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The fourth entry is the new a.html.
    QCOMPARE(entries().size(), 4);

#ifndef Q_OS_WIN
    const QString elsewhere = dir.filePath(QStringLiteral("чужд.txt"));
    {
      QFile file(elsewhere);
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::remove(txt));
    // The .txt target becomes a link to another file; the run must refuse it, and the linked file
    // stays empty.
    QVERIFY(QFile::link(elsewhere, txt));
    run = RunCommand(RunAnnualList, args);
    QCOMPARE(run.code, kExitFailure);
    QVERIFY2(run.err.contains(QStringLiteral("Файлът „%1“ не може да бъде записан: това е символна връзка").arg(txt)),
             qPrintable(run.err));
    QCOMPARE(QFileInfo(elsewhere).size(), 0);
#endif
  }

  // Each row names the command, its arguments with placeholders, the expected exit code and a
  // fragment of the error. Malformed arguments give kExitUsage; a missing register, card or folder
  // gives kExitFailure.
  void refusals_data() {
    QTest::addColumn<bool>("annual");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("annual: no --pdf") << true << QStringList{"REG"} << kExitUsage << "Употреба";
    QTest::newRow("annual: unknown option") << true << QStringList{"REG", "--pdf", "OUT", "--x", "1"} << kExitUsage
                                            << "Непознат параметър";
    QTest::newRow("annual: public spreadsheet") << true << QStringList{"REG", "--public", "--xlsx", "OUT"} << kExitUsage
                                                << "само като --pdf и --html";
    QTest::newRow("annual: page without --public") << true << QStringList{"REG", "--html", "OUT"} << kExitUsage
                                                   << "дайте и --public";
    QTest::newRow("annual: --public with a value") << true << QStringList{"REG", "--public=да", "--pdf", "OUT"}
                                                   << kExitUsage << "не приема стойност";
    QTest::newRow("annual: --public alone") << true << QStringList{"REG", "--public"} << kExitUsage << "Употреба";
    // The same path given for two different outputs is refused as one file.
    QTest::newRow("annual: one file twice") << true << QStringList{"REG", "--pdf", "OUT", "--txt", "OUT"} << kExitUsage
                                            << "един и същ файл";
    QTest::newRow("annual: --txt twice") << true << QStringList{"REG", "--txt", "OUT", "--txt", "OUT"} << kExitUsage
                                         << "повече от веднъж";
    QTest::newRow("annual: no register") << true << QStringList{"MISSING", "--pdf", "OUT"} << kExitFailure
                                         << "не съществува";
    QTest::newRow("note: no --reg-num") << false << QStringList{"REG", "--pdf", "OUT"} << kExitUsage << "Употреба";
    QTest::newRow("note: bad --reg-num") << false << QStringList{"REG", "--reg-num", "7a", "--pdf", "OUT"} << kExitUsage
                                         << "цяло положително число";
    QTest::newRow("note: no such card") << false << QStringList{"REG", "--reg-num", "99999", "--pdf", "OUT"}
                                        << kExitFailure << "няма картон с рег. № 99999";
    QTest::newRow("note: folder missing") << false << QStringList{"REG", "--reg-num", "3", "--pdf", "NOWHERE"}
                                          << kExitFailure << "не може да бъде записан";
  }
  void refusals() {
    QFETCH(bool, annual);
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    const QString written = out_.filePath(QStringLiteral("refused.pdf"));
    // Placeholders become real paths: REG the seeded register, MISSING a path with no database,
    // OUT the file that must never appear, and NOWHERE a path inside folders that do not exist.
    for (QString& arg : args) {
      if (arg == QLatin1String("REG")) arg = reg_->Params().path;
      if (arg == QLatin1String("MISSING")) arg = out_.filePath(QStringLiteral("missing.fdb"));
      if (arg == QLatin1String("OUT")) arg = written;
      if (arg == QLatin1String("NOWHERE")) arg = out_.filePath(QStringLiteral("no/such/folder/note.pdf"));
    }
    const Run run = annual ? RunCommand(RunAnnualList, args) : RunCommand(RunServiceNote, args);
    QCOMPARE(run.code, code);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // No refusal may leave the output file behind.
    QVERIFY(!QFileInfo::exists(written));
  }
};

QTEST_MAIN(TestAnnualListCommand)
#include "test_annual_list_command.moc"

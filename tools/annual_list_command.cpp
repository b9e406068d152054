// Reading annual-list's arguments, ranking the register and writing the annual list's files.
#include "annual_list_command.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QSet>

#include "admin_args.h"
#include "admin_connection.h"
#include "admin_exit.h"
#include "core/output_file.h"
#include "core/output_file_group.h"
#include "classification/ranking_criteria.h"
#include "classification/ranking_progress.h"
#include "classification/refresh_classifications.h"
#include "core/clock.h"
#include "data/data_module.h"
#include "data/register_settings.h"
#include "engine/report/report_painter.h"
#include "reports/annual_list_layout.h"
#include "reports/annual_list_public_html.h"
#include "reports/annual_list_public_layout.h"
#include "reports/annual_list_rows.h"
#include "reports/print_form1.h"
#include "reports/public_list_rows.h"
#include "reports/ranked_list_export.h"
#include "reports/writer_txt.h"
#include "reports/writer_xlsx.h"

namespace {
// The refresh's progress as a line on stderr at every tenth.
class StreamProgress : public RankingProgress {
 public:
  // Begin, Step and End are called by RefreshAllClassifications, once per phase it names by
  // caption.
  explicit StreamProgress(QTextStream& err) : err_(err) {}
  // Resetting lastTenth_ makes the first Step of each new caption print, even when the previous
  // phase ended on the same tenth.
  void Begin(const QString& caption, int) override {
    caption_ = caption;
    lastTenth_ = -1;
  }
  void Step(int k, int n) override {
    // Step prints only when k*n's tenth changes. For example, k=37 and n=120 give 370/120 = 3. An
    // empty phase (n=0) counts as 10, complete, and does not divide by zero.
    const int tenth = n > 0 ? k * 10 / n : 10;
    if (tenth == lastTenth_) return;
    lastTenth_ = tenth;
    err_ << caption_ << ": " << k << " от " << n << " карти\n" << Qt::flush;
  }
  void End() override {}

 private:
  QTextStream& err_;
  QString caption_;
  // -1 is never a computed tenth, so the first Step always prints.
  int lastTenth_ = -1;
};
}  // namespace

// These commands lay out documents, so they need a QGuiApplication rather than a QCoreApplication.
bool IsDocumentCommand(const QString& command) {
  // adopt writes its report as a PDF document.
  return command == QLatin1String("annual-list") || command == QLatin1String("service-note") ||
         command == QLatin1String("adopt");
}

// Must run before any other Qt object exists, because it chooses the application class and sets
// the platform variables Qt reads at startup.
std::unique_ptr<QCoreApplication> MakeAdminApplication(const QString& command, int& argc, char** argv) {
  if (!IsDocumentCommand(command)) return std::make_unique<QCoreApplication>(argc, argv);
  // Offscreen lets document commands run without a display. A platform the user has already set is
  // kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_WIN
  // The offscreen platform reads fonts from a folder; on Windows they are in the system's.
  if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
    qputenv("QT_QPA_FONTDIR", (qEnvironmentVariable("WINDIR", QStringLiteral("C:\\Windows")) + QStringLiteral("\\Fonts")).toUtf8());
#endif
  // Other commands never reach here; only document commands get the heavier GUI application.
  return std::make_unique<QGuiApplication>(argc, argv);
}

// Tests the running instance rather than the command name, so a caller that built a plain
// QCoreApplication gets a message instead of a failure inside the layout.
bool DocumentsCanBeLaidOut(QTextStream& err) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) return true;
  err << "Документите се подреждат само в графично приложение на Qt (QGuiApplication).\n";
  return false;
}

// All argument and target checks come first, then the refresh and ranking. The files are written
// only at the end, and any exception becomes kExitFailure.
int RunAnnualList(const QStringList& args, QTextStream& out, QTextStream& err) {
  const QString kPdf = QStringLiteral("pdf"), kXlsx = QStringLiteral("xlsx"), kTxt = QStringLiteral("txt"),
                kHtml = QStringLiteral("html"), kPublic = QStringLiteral("public"),
                kDelimiter = QStringLiteral("delimiter");
  const ParsedArgs parsed = ParseArgs(args, WithCredentials({{kPdf, OptionKind::Path},
                                                             {kXlsx, OptionKind::Path},
                                                             {kTxt, OptionKind::Path},
                                                             {kHtml, OptionKind::Path},
                                                             {kDelimiter, OptionKind::Delimiter},
                                                             {kPublic, OptionKind::Flag}}));
  if (!parsed.error.isEmpty()) {
    err << parsed.error << '\n' << "Вижте „tesaro-admin --help“.\n";
    return kExitUsage;
  }
  const bool published = parsed.Has(kPublic);
  // QMap keeps the options sorted, so the files are written in the fixed order pdf, html, xlsx,
  // txt set below.
  QMap<QString, QString> targets;  // option → absolute file name
  for (const QString& option : {kPdf, kXlsx, kTxt, kHtml})
    if (parsed.Has(option)) targets[option] = QFileInfo(parsed.Option(option)).absoluteFilePath();
  if (parsed.positional.size() != 1 || targets.isEmpty()) {
    err << "Употреба: tesaro-admin annual-list ПЪТ [--pdf ФАЙЛ] [--xlsx ФАЙЛ] [--txt ФАЙЛ [--delimiter Р]] (поне един "
           "от трите)\n"
           "         tesaro-admin annual-list ПЪТ --public [--pdf ФАЙЛ] [--html ФАЙЛ] (поне един от двата).\n";
    return kExitUsage;
  }
  if (published && (targets.contains(kXlsx) || targets.contains(kTxt))) {
    err << "Публичният вариант се записва само като --pdf и --html; --xlsx и --txt съдържат пълния списък.\n";
    return kExitUsage;
  }
  if (parsed.Has(kDelimiter) && !targets.contains(kTxt)) {
    err << "--delimiter е разделителят на колоните в --txt: дайте и --txt.\n";
    return kExitUsage;
  }
  if (!published && targets.contains(kHtml)) {
    err << "Страницата --html е публичният вариант на списъка: дайте и --public.\n";
    return kExitUsage;
  }
  // The paths are absolute, so "a.pdf" and "./a.pdf" count as the same file. With --pdf a.pdf
  // --html a.pdf, the set holds 1 entry against the map's 2, and the command stops.
  if (QSet<QString>(targets.cbegin(), targets.cend()).size() != targets.size()) {
    err << "Всеки изход трябва да се запише в свой файл: един и същ файл е даден два пъти.\n";
    return kExitUsage;
  }
  // Checked before connecting, so a missing GUI fails fast without opening the register.
  if (targets.contains(kPdf) && !DocumentsCanBeLaidOut(err)) return kExitFailure;
  const ConnectionParams params = AdminConnection(parsed.positional.first(), parsed);
  if (RegisterFileMissing(params, err)) return kExitFailure;
  // Every target is checked before the long refresh, so one bad path does not waste the ranking.
  for (const QString& target : targets) {
    if (const QString problem = OutputTargetProblem(target); !problem.isEmpty()) {
      err << FileWriteError(target, problem).Message() << '\n';
      return kExitFailure;
    }
  }

  try {
    TDataModule1 data;
    data.Connect(params);
    StreamProgress progress(err);
    // The number of cards refreshed is kept only for the closing message.
    const int cards = RefreshAllClassifications(data, progress);

    // The ranked list in the ranking window's initial criteria order.
    const int year = Clock::Now().date().year();
    ListQuery& list = data.MainQuery();
    // The query is closed before its description changes and opened again with the ranking's
    // condition and order.
    list.Close();
    data.DetachInvalidEgnFilter();
    list.SetDescription({RankedListCondition(year), RankingCriteriaList().Order()});
    list.Open();
    const QString municipality = MunicipalityName(data);
    const ListQueryRows ranked(list);
    // Built from the ranked rows, so both versions follow the same order.
    const PublicListRows publicRows(ranked);

    // Every file is written whole before any of them replaces an older one; a failure leaves
    // them all as they were and names the file that failed. The public version holds no
    // personal data and is readable by all, so that a web server can publish it.
    const OutputPermissions permissions =
        published ? OutputPermissions::ReadableByAll : OutputPermissions::PersonalData;
    // Nothing replaces an existing file until the Commit below.
    OutputFileGroup files;
    QStringList written;
    if (targets.contains(kPdf)) {
      OutputFile& pdf = files.Add(targets[kPdf], permissions);
      TPrintForm1 form;
      form.SetTitle(AnnualListTitle(year, municipality));
      // The public PDF uses its own layout and rows; TPrintForm1 serves only the full list.
      const int pages =
          published ? report::WritePdf(PublicAnnualListLayout(PublicAnnualListTitle(year, municipality)), publicRows, pdf)
                    : report::WritePdf(form.QRep(), ranked, pdf);
      written << QStringLiteral("%1 (%2 стр.)").arg(QDir::toNativeSeparators(targets[kPdf])).arg(pages);
    }
    if (targets.contains(kHtml)) {
      WritePublicListHtml(files.Add(targets[kHtml], permissions), AnnualListTitle(year, municipality), publicRows);
      written << QDir::toNativeSeparators(targets[kHtml]);
    }
    if (targets.contains(kXlsx)) {
      WriteXlsxExport(files.Add(targets[kXlsx], permissions), RankedListTable(ranked),
                      RankedListExportLayout(AnnualListTitle(year, municipality)));
      written << QDir::toNativeSeparators(targets[kXlsx]);
    }
    if (targets.contains(kTxt)) {
      // Without --delimiter, the columns are separated by "|".
      WriteTextExport(files.Add(targets[kTxt], permissions), RankedListTable(ranked),
                      parsed.Option(kDelimiter, QStringLiteral("|")));
      written << QDir::toNativeSeparators(targets[kTxt]);
    }
    files.Commit();
    // Counted before Disconnect, while the query is still open.
    const int households = ranked.RowCount();
    data.Disconnect();
    out << (published ? "Публичният вариант на годишния списък за " : "Годишният списък за ") << year << " г. ("
        << households << " семейства/домакинства от " << cards << " карти) е записан в " << written.join(QStringLiteral(", "))
        << ".\n";
    return kExitOk;
  } catch (const FileWriteError& error) {
    err << error.Message() << '\n';
  } catch (const ExportError& error) {
    err << error.Message() << '\n';
  } catch (const DbError& error) {
    err << "Списъкът не е съставен: " << error.Message() << '\n';
  } catch (const std::exception& error) {
    err << "Списъкът не е съставен: " << QString::fromUtf8(error.what()) << '\n';
  }
  // Every caught failure ends here.
  return kExitFailure;
}

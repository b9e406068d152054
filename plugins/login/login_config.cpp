// Reading and writing the login configuration as an INI file, and the checks of its values.
#include "login_config.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "core/settings_output.h"
#include "data/firebird/cp1251.h"
#include "data/firebird/database.h"

namespace {
// Owner read and write only; PrepareFolder adds ExeOwner to this for a folder, since a folder
// without it cannot be entered even by its owner.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Qt's writable location when it finds one, else the fallback: with GenericConfigLocation empty,
// DefaultLoginConfigPath gives the home folder + "/.config" + "/Tesaro/login.ini".
QString Location(QStandardPaths::StandardLocation location, const QString& fallback) {
  const QString base = QStandardPaths::writableLocation(location);
  return base.isEmpty() ? fallback : base;
}

// The folder of the configuration, private when the program makes it.
void PrepareFolder(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  // An existing folder keeps whatever permissions it already has; returning here leaves them
  // untouched.
  if (QDir(folder).exists()) return;
  if (!QDir().mkpath(folder)) throw LoginError(QStringLiteral("Папката %1 не може да бъде създадена.").arg(folder));
  // mkpath may have made several folders at once, but only the innermost one is narrowed; parents
  // it made keep the default mode.
  QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
}

// A configuration that others may read or change would hand them the database password or
// let them make themselves administrators: it is refused until its owner closes it.
void RefuseSharedConfig(const QString& path) {
#ifdef Q_OS_WIN
  // Windows has no mode bits: the file is made with an access list for its owner alone
  // (OutputFile), and an access list others changed is not examined here.
  Q_UNUSED(path);
#else
  struct stat status {};
  // A path that cannot be examined is let through; ReadLoginConfig's readability check or
  // QSettings then reports the problem.
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return;  // reading it says why
  // Any group or other read or write bit refuses the file: 0640 has S_IRGRP and is refused, 0600
  // passes, and execute bits are not looked at.
  if ((status.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) == 0) return;
  const QString native = QDir::toNativeSeparators(path);
  throw LoginError(QStringLiteral("Файлът с настройки за вход %1 може да се чете или променя и от други потребители, "
                                  "а в него са паролите за вход. Ограничете достъпа до него с командата "
                                  "„chmod 600 %1“ и опитайте отново.")
                       .arg(native));
#endif
}

// Empty when the text fits the register's code page; `what` names the field and opens the message.
QString Cp1251Problem(const QString& text, const QString& what) {
  return FitsCp1251(text) ? QString() : QStringLiteral("%1 съдържа знаци извън кирилицата и латиницата.").arg(what);
}
}  // namespace

// A configured entry wins even for the register's own identifier; only that identifier falls back
// to the default embedded database, and for any other unknown one `*database` is left as it was.
bool LoginConfig::FindDatabase(const QString& id, LoginDatabase* database) const {
  if (databases.contains(id)) {
    *database = databases.value(id);
    return true;
  }
  if (id != QLatin1String(kRegisterDatabaseId)) return false;
  *database = DefaultLoginDatabase();
  return true;
}

// The first user with that exact login, found by a linear scan; the pointer points into `users`
// and holds only while the list is not changed.
const LoginUser* LoginConfig::FindUser(const QString& login) const {
  for (const LoginUser& user : users)
    if (user.login == login) return &user;
  return nullptr;
}

LoginUser* LoginConfig::FindUser(const QString& login) {
  for (LoginUser& user : users)
    if (user.login == login) return &user;
  return nullptr;
}

// Every entry with that login goes, duplicates included; true when at least one was removed.
bool LoginConfig::RemoveUser(const QString& login) {
  return users.removeIf([&](const LoginUser& user) { return user.login == login; }) > 0;
}

QString DefaultLoginConfigPath() {
  return Location(QStandardPaths::GenericConfigLocation, QDir::homePath() + QStringLiteral("/.config")) +
         QStringLiteral("/Tesaro/login.ini");
}

QString LoginConfigPath() {
  // An empty variable counts as unset.
  const QString named = qEnvironmentVariable("TESARO_LOGIN_CONFIG");
  return named.isEmpty() ? DefaultLoginConfigPath() : named;
}

QString DefaultLoginRegisterPath() {
  return Location(QStandardPaths::GenericDataLocation, QDir::homePath()) + QStringLiteral("/Tesaro/register.fdb");
}

LoginDatabase DefaultLoginDatabase() {
  LoginDatabase database;
  database.path = DefaultLoginRegisterPath();
  return database;
}

LoginConfig ReadLoginConfig(const QString& path) {
  LoginConfig config;
  if (!QFileInfo::exists(path)) return config;
  // The mode check comes before any reading, so a file others can reach is refused even when it
  // would parse.
  RefuseSharedConfig(path);
  if (!QFileInfo(path).isReadable())
    throw LoginError(QStringLiteral("Файлът с настройки за вход %1 не може да бъде прочетен.").arg(path));
  QSettings settings(path, QSettings::IniFormat);
  // A file QSettings cannot parse is reported as damaged rather than read as a partial
  // configuration.
  if (settings.status() != QSettings::NoError)
    throw LoginError(QStringLiteral("Файлът с настройки за вход %1 е повреден.").arg(path));

  settings.beginGroup(QStringLiteral("Databases"));
  for (const QString& id : settings.childGroups()) {
    settings.beginGroup(id);
    LoginDatabase database;
    database.path = settings.value(QStringLiteral("path")).toString();
    // A missing "user" key keeps the struct's default SYSDBA; a key that is present but empty
    // gives an empty user.
    database.user = settings.value(QStringLiteral("user"), database.user).toString();
    database.password = settings.value(QStringLiteral("password")).toString();
    settings.endGroup();
    // A server's register is opened with the clerk's own account only, whatever the file says.
    if (IsServerPath(database.path)) database.user = database.password = QString();
    config.databases.insert(id, database);
  }
  settings.endGroup();

  const int count = settings.beginReadArray(QStringLiteral("Users"));
  // The count comes from the file itself, so it is checked against the limit before any entry is
  // read.
  if (count > kMaxLoginUsers)
    throw LoginError(QStringLiteral("Файлът с настройки за вход %1 е повреден: посочва %2 потребители, а може най-много %3.")
                         .arg(path)
                         .arg(count)
                         .arg(kMaxLoginUsers));
  for (int i = 0; i < count; ++i) {
    settings.setArrayIndex(i);
    LoginUser user;
    user.login = settings.value(QStringLiteral("login")).toString();
    user.fullName = settings.value(QStringLiteral("full_name")).toString();
    user.rights = settings.value(QStringLiteral("rights")).toString();
    user.passwordHash = settings.value(QStringLiteral("password_hash")).toString();
    // Entries without a login are skipped silently, so positions in the file need not match
    // positions in `users`.
    if (!user.login.isEmpty()) config.users << user;
  }
  settings.endArray();
  return config;
}

void WriteLoginConfig(const QString& path, const LoginConfig& config) {
  // The folder must exist before ChangeIniSettings writes beside the old file.
  PrepareFolder(path);
  try {
    // Written whole beside the old file and readable by the owner only from the start.
    ChangeIniSettings(
        path,
        [&](QSettings& settings) {
          // Every key is dropped first: databases or users gone from `config` vanish from the
          // file, and keys this code does not know are not kept.
          settings.clear();
          settings.beginGroup(QStringLiteral("Databases"));
          for (auto it = config.databases.cbegin(); it != config.databases.cend(); ++it) {
            settings.beginGroup(it.key());
            settings.setValue(QStringLiteral("path"), it->path);
            // Server entries are written with their path alone; ReadLoginConfig would drop any
            // credentials for them anyway.
            if (!IsServerPath(it->path)) {
              settings.setValue(QStringLiteral("user"), it->user);
              settings.setValue(QStringLiteral("password"), it->password);
            }
            settings.endGroup();
          }
          settings.endGroup();
          settings.beginWriteArray(QStringLiteral("Users"), int(config.users.size()));
          for (int i = 0; i < config.users.size(); ++i) {
            const LoginUser& user = config.users[i];
            settings.setArrayIndex(i);
            settings.setValue(QStringLiteral("login"), user.login);
            settings.setValue(QStringLiteral("full_name"), user.fullName);
            settings.setValue(QStringLiteral("rights"), user.rights);
            settings.setValue(QStringLiteral("password_hash"), user.passwordHash);
          }
          settings.endArray();
        },
        OutputPermissions::OwnerOnly);
  } catch (const FileWriteError& error) {
    // Only FileWriteError becomes a LoginError carrying its reason; any other exception passes
    // through unchanged.
    throw LoginError(
        QStringLiteral("Файлът с настройки за вход %1 не може да бъде записан: %2.").arg(path, error.Reason()));
  }
}

QString LoginNameProblem(const QString& login) {
  // Checks run in order and the first failure is the reason: " ivan" fails the space check before
  // the code page is ever tried.
  if (login.isEmpty()) return QStringLiteral("Потребителското име е празно.");
  // size() counts UTF-16 units, so a character outside the basic plane counts as two.
  if (login.size() > kMaxLoginLength)
    return QStringLiteral("Потребителското име е по-дълго от %1 знака.").arg(kMaxLoginLength);
  if (login.trimmed() != login) return QStringLiteral("Потребителското име започва или завършва с интервал.");
  for (const QChar ch : login)
    if (ch.category() == QChar::Other_Control) return QStringLiteral("Потребителското име съдържа управляващ знак.");
  return Cp1251Problem(login, QStringLiteral("Потребителското име"));
}

QString FullNameProblem(const QString& fullName) {
  // An empty full name is accepted, unlike an empty login.
  if (fullName.size() > kMaxFullNameLength)
    return QStringLiteral("Пълното име е по-дълго от %1 знака.").arg(kMaxFullNameLength);
  for (const QChar ch : fullName)
    if (ch.category() == QChar::Other_Control) return QStringLiteral("Пълното име съдържа управляващ знак.");
  return Cp1251Problem(fullName, QStringLiteral("Пълното име"));
}

QStringList RightsGroups() {
  // There is no USER5, so it fails IsKnownRightsGroup like any other unknown group.
  return {QStringLiteral("USER1"), QStringLiteral("USER2"), QStringLiteral("USER3"), QStringLiteral("USER4"),
          QStringLiteral("USER6")};
}

bool IsKnownRightsGroup(const QString& rights) { return RightsGroups().contains(rights); }

QString RightsGroupProblem(const QString& rights) {
  if (IsKnownRightsGroup(rights)) return {};
  // Any other group gives the program no level, which would pass nearly every rights test.
  return QStringLiteral("Непозната група права „%1“; допустими са USER1, USER2, USER3, USER4 и USER6.").arg(rights);
}

QString NewPasswordProblem(const QString& password) {
  // Only a minimum length is required, in UTF-16 units: "1234567" (7) is refused and "12345678"
  // (8) is accepted.
  if (password.size() < kMinPasswordLength)
    return QStringLiteral("Паролата трябва да е поне %1 знака.").arg(kMinPasswordLength);
  return {};
}

// The waiting time after wrong passwords, kept across restarts. Each login name has its count
// of wrong passwords in a row and the moment of the last one, in a small file beside the login
// configuration (owner-only). From the third wrong password on, the next try waits 1, 2, 4, …
// seconds, at most five minutes; a correct password clears the count. Ending the program does
// not shorten the wait. The file belongs to this workstation's account: it slows down the sign-in
// window and scripted sign-ins here, while the server's own protection is what stops other tools.
#pragma once

#include <QMap>
#include <QString>

// How login names are told apart. A register on a server knows its accounts whatever their
// letter case ("clerk6" and "CLERK6" are one account), so every case variant of a name must share
// one count there; the login configuration's names are matched exactly.
enum class LoginNameCase { Exact, Ignored };

class SignInDelays {
 public:
  static constexpr int kFailuresBeforeDelay = 2;  // the third wrong password in a row starts it
  static constexpr int kLongestDelaySeconds = 5 * 60;
  static constexpr int kMostLoginsKept = 200;  // made-up names cannot make the file grow for ever
  static constexpr int kMostFailuresCounted = 1000;  // far beyond the longest wait

  // `stateFile` is read once here; a missing or unreadable file is no failure yet. With
  // LoginNameCase::Ignored the names a file holds in several letter cases (written before names
  // were keyed so) count as one: the most wrong passwords and the latest of them.
  explicit SignInDelays(QString stateFile, LoginNameCase nameCase = LoginNameCase::Exact);

  // Seconds before `login` may try again, judged by the program's clock; 0 when it may now.
  int SecondsToWait(const QString& login) const;
  // A wrong password for `login`; a correct one. Both write the file at once; a file that cannot
  // be written is reported as a warning and the sign-in goes on as it would.
  void RecordFailure(const QString& login);
  void RecordSuccess(const QString& login);

  // The wait after `failures` wrong passwords in a row.
  static int DelayAfter(int failures);
  // The state file beside the login configuration `configPath`.
  static QString FileBeside(const QString& configPath);

 private:
  struct Entry {
    int failures = 0;
    qint64 lastFailure = 0;  // seconds since the epoch
  };
  void Save() const;
  // The name under which `login` is counted.
  QString KeyOf(const QString& login) const;

  QString file_;
  LoginNameCase nameCase_;
  QMap<QString, Entry> entries_;
};

// "Твърде много неуспешни опита. Опитайте отново след N секунди."
QString TooManyAttemptsText(int seconds);

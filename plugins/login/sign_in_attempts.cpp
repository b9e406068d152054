// Counting the sign-in tries.
#include "sign_in_attempts.h"

#include "login_accounts.h"

SignInAttempts::SignInAttempts(LoginConfig config, const QString& delaysFile)
    : config_(std::move(config)),
      delays_(delaysFile, RegisterOnServer(config_) ? LoginNameCase::Ignored : LoginNameCase::Exact) {}

SignInAttempts::Outcome SignInAttempts::Try(const QString& login, const QString& password) {
  // After three failures every later try is Exhausted, even once the delay has passed.
  if (failures_ >= kAllowed) return Outcome::Exhausted;
  // Waiting leaves failures_ unchanged and the password unchecked.
  if (delays_.SecondsToWait(login) > 0) return Outcome::Waiting;
  // Each checked try overwrites accepted_, so a refused try clears any earlier user.
  accepted_ = CheckCredentials(config_, login, password);
  if (accepted_) {
    delays_.RecordSuccess(login);
    return Outcome::Accepted;
  }
  delays_.RecordFailure(login);
  ++failures_;
  return failures_ >= kAllowed ? Outcome::Exhausted : Outcome::Refused;
}

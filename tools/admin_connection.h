// Connection settings of tesaro-admin's commands: a plain path opens the file embedded,
// "host:/path" goes to a server; the user and password come from the options, else from
// ISC_USER / ISC_PASSWORD, else SYSDBA with an empty password.
#pragma once

#include <QTextStream>

#include "admin_args.h"
#include "data/firebird/database.h"

// On a server an account other than SYSDBA works under the role of the rights group it holds in
// the register (the highest of several), learned by attaching once without one. A --password
// given on the command line is warned about on the standard error stream.
ConnectionParams AdminConnection(const QString& path, const ParsedArgs& args);

// The role of the rights group the account of `params` holds in the register on a server (the
// most capable when it holds several), as the program asks for it at sign-in; without it a
// clerk's account may read nothing. SYSDBA needs none, nor does an account that holds no group's
// role (the register's owner). When the register cannot be asked (not made yet, a wrong password,
// a server out of reach) there is none, and the command's own connection says why.
QString AccountRole(const ConnectionParams& params);

// Why --password is better left out: every user of the computer sees it in the process list.
QString PasswordOnCommandLineWarning();

// The options of every command that opens a register: --user (not empty) and --password.
std::vector<OptionRule> CredentialRules();
// `rules` followed by the credential options.
std::vector<OptionRule> WithCredentials(std::vector<OptionRule> rules);

// True (after saying so on `err`) when `params` names a local register file that is not there;
// a server's file is the server's to check.
bool RegisterFileMissing(const ConnectionParams& params, QTextStream& err);

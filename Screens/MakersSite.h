#pragma once

#include <QString>
#include <QUrl>

// An address on the program's web site: the host from the user default "makersSite"
// (a placeholder until it is set) followed by `path`, which may end in a query. Invalid when the setting is not an
// https address.
QUrl makersSiteURL(const QString& path);

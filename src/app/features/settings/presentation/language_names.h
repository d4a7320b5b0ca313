#pragma once

#include <QString>
#include <QStringList>

// The names shown for the language choices; the same in every interface language, except
// "System Language", which is translated.
class LanguageNames {
public:
    // "system", "en", "hi", "es", "fr", "de".
    static const QStringList& choices();
    // "system" gives the current table's `languageSystem`; unknown codes give "English".
    static QString nameOf(const QString& code);
};

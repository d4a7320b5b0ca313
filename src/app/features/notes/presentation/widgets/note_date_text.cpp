#include "features/notes/presentation/widgets/note_date_text.h"

#include <QLocale>

#include "core/utils/formatters.h"

QString NoteDateText::abbreviated(const QDateTime& dateTime) {
    return Formatters::formatDateTime(dateTime);
}

QString NoteDateText::full(const QDateTime& dateTime) {
    static const QLocale kUsEnglish(QLocale::English, QLocale::UnitedStates);
    if (!dateTime.isValid()) {
        return {};
    }
    const QDateTime local = dateTime.toLocalTime();
    return kUsEnglish.toString(local.date(), QStringLiteral("MMMM d, ")) +
           QString::number(local.date().year()) + u' ' +
           kUsEnglish.toString(local.time(), QStringLiteral("h:mm AP"));
}

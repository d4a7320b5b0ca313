#include "contentindex/content_query.h"

namespace contentindex {

namespace {

bool isQuote(QChar c) {
    return c == u'"' || c == u'\u201C' || c == u'\u201D' || c == u'\u201E' || c == u'\u00AB' || c == u'\u00BB';
}

bool hasWordCharacter(const QString& term) {
    for (QChar c : term) {
        if (c.isLetterOrNumber() || c.isMark()) return true;
    }
    return false;
}

}  // namespace

QueryTerms parseQuery(const QString& input, bool prefixLast) {
    QueryTerms out;
    const QString text = input.left(kMaxQueryChars).normalized(QString::NormalizationForm_C);
    bool lastWasBareWord = false;
    bool endsInWord = false;
    auto add = [&](QString term, bool bare) {
        term = term.simplified().left(kMaxTermChars);
        if (!hasWordCharacter(term) || out.terms.size() >= kMaxQueryTerms) return;
        out.terms.append(term);
        lastWasBareWord = bare;
    };
    int i = 0;
    const int n = int(text.size());
    while (i < n && out.terms.size() < kMaxQueryTerms) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (isQuote(c)) {
            int end = i + 1;
            while (end < n && !isQuote(text.at(end))) ++end;
            add(text.mid(i + 1, end - i - 1), false);
            endsInWord = false;
            i = end + 1;
            continue;
        }
        int end = i;
        while (end < n && !text.at(end).isSpace() && !isQuote(text.at(end))) ++end;
        add(text.mid(i, end - i), true);
        endsInWord = end == n;
        i = end;
    }
    out.lastIsPrefix = prefixLast && lastWasBareWord && endsInWord && !out.terms.isEmpty() &&
                       out.terms.last().size() >= 3;
    return out;
}

QStringList termExpressions(const QueryTerms& query) {
    QStringList parts;
    for (int i = 0; i < query.terms.size(); ++i) {
        QString term = query.terms.at(i);
        term.replace(QLatin1Char('"'), QLatin1String("\"\""));
        QString part = QLatin1Char('"') + term + QLatin1Char('"');
        if (i == query.terms.size() - 1 && query.lastIsPrefix) part += QLatin1Char('*');
        parts.append(part);
    }
    return parts;
}

}  // namespace contentindex

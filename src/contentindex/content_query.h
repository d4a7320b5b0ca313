#pragma once

#include <QString>
#include <QStringList>

// User text into FTS5 queries. Nothing the user types is query syntax: the text becomes words
// and quoted phrases, each written as an FTS5 string (in double quotes, inner quotes doubled), all
// of them required. The result is bound as a parameter, never put into SQL.
namespace contentindex {

struct QueryTerms {
    QStringList terms;        // words and phrases, as the user wrote them (NFC)
    bool lastIsPrefix = false;
};

inline constexpr int kMaxQueryChars = 1000;
inline constexpr int kMaxQueryTerms = 16;
inline constexpr int kMaxTermChars = 100;

// Words split at white space; "a phrase" in straight or typographic double quotes (an unclosed
// quote runs to the end). Terms without any letter or digit are left out (they match nothing).
// The text is cut to kMaxQueryChars and kMaxQueryTerms terms. `prefixLast`: the last word, when
// not quoted, not followed by a space and at least 3 characters, also matches longer words.
QueryTerms parseQuery(const QString& text, bool prefixLast);

// One FTS5 expression a term (a document must hold every one, anywhere in it); none when there is
// nothing to look for.
QStringList termExpressions(const QueryTerms& terms);

}  // namespace contentindex

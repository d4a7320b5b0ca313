#include <gtest/gtest.h>

#include "contentindex/content_query.h"

using namespace contentindex;

namespace {

struct QueryCase {
    const char* input;
    bool prefix;
    const char* expression;
};

class MatchExpression : public ::testing::TestWithParam<QueryCase> {};

TEST_P(MatchExpression, UserTextIsOnlyWordsAndPhrases) {
    const QueryCase& c = GetParam();
    EXPECT_EQ(termExpressions(parseQuery(QString::fromUtf8(c.input), c.prefix)).join(QLatin1Char(' ')).toStdString(),
              c.expression);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchExpression,
    ::testing::Values(QueryCase{"hello world", false, "\"hello\" \"world\""},
                      QueryCase{"  \"a phrase\"  x ", false, "\"a phrase\" \"x\""},
                      QueryCase{"\xE2\x80\x9Ctypographic quotes\xE2\x80\x9D", false, "\"typographic quotes\""},
                      QueryCase{"unclosed \"phrase to the end", false, "\"unclosed\" \"phrase to the end\""},
                      QueryCase{"a\"b", false, "\"a\" \"b\""},
                      QueryCase{"NEAR(a b) OR c*", false, "\"NEAR(a\" \"b)\" \"OR\" \"c*\""},
                      QueryCase{"col:val ^x -y AND NOT", false, "\"col:val\" \"^x\" \"-y\" \"AND\" \"NOT\""},
                      QueryCase{"'); DROP TABLE documents; --", false, "\"DROP\" \"TABLE\" \"documents;\""},
                      QueryCase{"* ( ) : \"\" \" \"", false, ""},
                      QueryCase{"", true, ""},
                      QueryCase{"hello wor", true, "\"hello\" \"wor\"*"},
                      QueryCase{"hello wo", true, "\"hello\" \"wo\""},
                      QueryCase{"hello world ", true, "\"hello\" \"world\""},
                      QueryCase{"\"hello world\"", true, "\"hello world\""},
                      QueryCase{"हिन्दी भाषा", false, "\"हिन्दी\" \"भाषा\""}));

TEST(ParseQuery, AHugeQueryIsCutToAFewTerms) {
    QString text;
    while (text.size() < 10000) text += QStringLiteral("word\"\" ");
    const QueryTerms terms = parseQuery(text, true);
    EXPECT_EQ(terms.terms.size(), kMaxQueryTerms);
    const QueryTerms one = parseQuery(QString(10000, QLatin1Char('x')), true);
    ASSERT_EQ(one.terms.size(), 1);
    EXPECT_EQ(one.terms.first().size(), kMaxTermChars);
}

TEST(ParseQuery, DecomposedAccentsAreComposed) {
    const QueryTerms terms = parseQuery(QStringLiteral("cafe\u0301"), false);
    ASSERT_EQ(terms.terms.size(), 1);
    EXPECT_EQ(terms.terms.first(), QStringLiteral("caf\u00E9"));
}

}  // namespace

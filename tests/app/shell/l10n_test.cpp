#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

namespace {

using Key = AppLocalizations::Key;

QSet<QString> placeholdersOf(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("\\{(\\w+)\\}"));
    QSet<QString> names;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        names.insert(it.next().captured(1));
    }
    return names;
}

const QStringList kLanguages{"en", "hi", "es", "fr", "de"};

const char* const kSameEverywhere[] = {
    "cacheSectionHeader", "cacheSize", "calculatingCache", "clearCacheSuccess", "clearCacheTitle",
    "confirmClearCacheMessage", "confirmClearCacheTitle", "confirmResetMessage", "confirmResetTitle",
    "confirmResetWarning", "dataSectionHeader", "filterExcel", "filterPdf", "filterWord",
    "pageNumberRange", "resetApplicationSubtitle", "resetApplicationTitle", "resetSuccess",
    "storageResetError", "storageResetSettingsSubtitle", "storageResetSettingsTile"};

}  // namespace

TEST(AppLocalizationsTest, EveryLanguageHasEveryKeyWithTheEnglishPlaceholders) {
    const auto english = lookupAppLocalizations(QLocale(QStringLiteral("en")));
    for (const QString& code : kLanguages) {
        const auto table = lookupAppLocalizations(QLocale(code));
        EXPECT_EQ(table->languageCode(), code);
        for (int i = 0; i < AppLocalizations::kKeyCount; ++i) {
            const auto key = static_cast<Key>(i);
            const QString name = AppLocalizations::keyName(key);
            EXPECT_FALSE(table->text(key).trimmed().isEmpty()) << code.toStdString() << " lacks " << name.toStdString();
            EXPECT_EQ(placeholdersOf(table->text(key)), placeholdersOf(english->text(key)))
                << code.toStdString() << " " << name.toStdString();
            EXPECT_EQ(AppLocalizations::isParameterised(key), !placeholdersOf(english->text(key)).isEmpty())
                << name.toStdString();
        }
    }
}

TEST(AppLocalizationsTest, TranslatedTablesDifferFromEnglishExceptTheSharedTexts) {
    const auto english = lookupAppLocalizations(QLocale(QStringLiteral("en")));
    QSet<QString> same;
    for (const char* name : kSameEverywhere) {
        same.insert(QString::fromLatin1(name));
    }
    for (const QString& code : {QStringLiteral("hi"), QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("de")}) {
        const auto table = lookupAppLocalizations(QLocale(code));
        int untranslated = 0;
        for (int i = 0; i < AppLocalizations::kKeyCount; ++i) {
            const auto key = static_cast<Key>(i);
            const QString name = AppLocalizations::keyName(key);
            if (same.contains(name)) {
                EXPECT_EQ(table->text(key), english->text(key)) << code.toStdString() << " " << name.toStdString();
            } else if (table->text(key) == english->text(key)) {
                ++untranslated;
            }
        }
        // A handful of words are the same in some languages ("Excel", "PDF", "Notes" in French).
        EXPECT_LT(untranslated, 12) << code.toStdString();
    }
}

TEST(AppLocalizationsTest, FrenchPunctuationIsHeldToItsWordByANoBreakSpace) {
    QSet<QString> same;
    for (const char* name : kSameEverywhere) {
        same.insert(QString::fromLatin1(name));
    }
    const auto french = lookupAppLocalizations(QLocale(QStringLiteral("fr")));
    const QChar noBreak(0x00A0);
    int checked = 0;
    for (int i = 0; i < AppLocalizations::kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        const QString name = AppLocalizations::keyName(key);
        if (same.contains(name)) {
            continue;  // English words in every language
        }
        const QString text = french->text(key);
        for (qsizetype at = 0; at < text.size(); ++at) {
            const QChar c = text.at(at);
            if (c == u'?' || c == u'!' || c == u':' || c == u';' || c == u'»') {
                ++checked;
                EXPECT_TRUE(at > 0 && text.at(at - 1) == noBreak)
                    << name.toStdString() << ": " << text.toStdString();
            } else if (c == u'«') {
                EXPECT_TRUE(at + 1 < text.size() && text.at(at + 1) == noBreak)
                    << name.toStdString() << ": " << text.toStdString();
            }
        }
    }
    EXPECT_GT(checked, 20);
    EXPECT_EQ(french->clearRecentDialogTitle(), QStringLiteral("Effacer les documents récents\u00A0?"));
}

TEST(AppLocalizationsTest, ParameterisedTextsFillTheirValues) {
    struct Row {
        QString code;
        QString expected;
        std::function<QString(const AppLocalizations&)> call;
    };
    const Row rows[] = {
        {"en", "1 – 250", [](const auto& t) { return t.pageNumberRange(250); }},
        {"hi", "1 – 250", [](const auto& t) { return t.pageNumberRange(250); }},
        {"de", "Seite 12345", [](const auto& t) { return t.pageNumberText(12345); }},
        {"fr", "3 sur 10", [](const auto& t) { return t.searchMatchCount(3, 10); }},
        {"hi", "3 में से 10", [](const auto& t) { return t.searchMatchCount(3, 10); }},
        {"en", "Failed to load documents:\nno disk", [](const auto& t) { return t.errorLoadDocuments("no disk"); }},
        {"de", "Fehler beim Laden:\nx", [](const auto& t) { return t.errorLoadRecents("x"); }},
        {"en", "Are you sure you want to delete \"a.pdf\"? This action cannot be undone.",
         [](const auto& t) { return t.deleteDocumentConfirmMessage("a.pdf"); }},
        {"de", "Sind Sie sicher, dass Sie „Arbeit“ und alle darin gespeicherten Notizen löschen möchten? Diese Aktion kann nicht rückgängig gemacht werden.",
         [](const auto& t) { return t.deleteCategoryConfirmMessage("Arbeit"); }},
        {"es", "Leyendo página 2 de 9", [](const auto& t) { return t.ttsReadingPage(2, 9); }},
        {"en", "Downloading Word document (42%)...", [](const auto& t) { return t.downloadingWordProgress(42); }},
        {"fr", "Cache size: 3 MB", [](const auto& t) { return t.cacheSize("3 MB"); }},
    };
    for (const Row& row : rows) {
        const auto table = lookupAppLocalizations(QLocale(row.code));
        EXPECT_EQ(row.call(*table), row.expected) << row.code.toStdString();
    }
}

TEST(AppLocalizationsTest, TablesAreChosenByLanguageAloneAndOthersAreRefused) {
    EXPECT_EQ(lookupAppLocalizations(QLocale(QStringLiteral("de_CH")))->settingsTitle(), "Einstellungen");
    EXPECT_EQ(lookupAppLocalizations(QLocale(QStringLiteral("hi_IN")))->cancel(), "रद्द करें");
    EXPECT_EQ(AppLocalizations::keyName(Key::delete_), "delete");
    try {
        lookupAppLocalizations(QLocale(QStringLiteral("pt_BR")));
        FAIL() << "Portuguese has no table";
    } catch (const UnsupportedLocaleError& error) {
        EXPECT_NE(std::string(error.what()).find("pt_BR"), std::string::npos) << error.what();
    }
}

TEST(AppLocaleTest, ResolvesTheDeviceLanguageAgainstTheFiveLanguages) {
    struct Row {
        QString stored;
        std::optional<QLocale> device;
        QString expected;
    };
    const Row rows[] = {
        {"system", QLocale(QStringLiteral("pt_PT")), "en"},
        {"system", QLocale(QStringLiteral("de_CH")), "de"},
        {"system", QLocale(QStringLiteral("hi_IN")), "hi"},
        {"system", QLocale(QStringLiteral("fr_CA")), "fr"},
        {"system", QLocale(QStringLiteral("he_IL")), "en"},
        {"system", std::nullopt, "en"},
        {"es", QLocale(QStringLiteral("de_DE")), "es"},
        {"en", QLocale(QStringLiteral("fr_FR")), "en"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(AppLocale::effectiveLanguage(row.stored, row.device), row.expected)
            << row.stored.toStdString() << " " << (row.device ? row.device->name().toStdString() : "none");
    }
    EXPECT_EQ(AppLocale::canonicalLanguageCode(QStringLiteral("iw")), "he");
    EXPECT_EQ(AppLocale::canonicalLanguageCode(QStringLiteral("in")), "id");
}

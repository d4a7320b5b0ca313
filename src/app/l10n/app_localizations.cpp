#include "l10n/app_localizations.h"

#include <map>

#include "l10n/app_locale.h"
#include "l10n/app_localizations_de.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_es.h"
#include "l10n/app_localizations_fr.h"
#include "l10n/app_localizations_hi.h"

namespace {

constexpr const char* kKeyNames[] = {
#define VELMORA_L10N_NAME(k) #k,
    VELMORA_L10N_PLAIN_KEYS(VELMORA_L10N_NAME) VELMORA_L10N_PARAMETERISED_KEYS(VELMORA_L10N_NAME)
#undef VELMORA_L10N_NAME
};
static_assert(std::size(kKeyNames) == AppLocalizations::kKeyCount);

constexpr int kFirstParameterised = [] {
    int plain = 0;
#define VELMORA_L10N_COUNT(k) ++plain;
    VELMORA_L10N_PLAIN_KEYS(VELMORA_L10N_COUNT)
#undef VELMORA_L10N_COUNT
    return plain;
}();

// Tables are built on first use and kept: they are immutable and small.
std::map<QString, std::unique_ptr<AppLocalizations>>& tables() {
    static std::map<QString, std::unique_ptr<AppLocalizations>> cache;
    return cache;
}

const AppLocalizations* g_current = nullptr;

const AppLocalizations& tableFor(const QString& languageCode) {
    auto& cache = tables();
    auto it = cache.find(languageCode);
    if (it == cache.end()) {
        it = cache.emplace(languageCode, lookupAppLocalizations(QLocale(languageCode))).first;
    }
    return *it->second;
}

}  // namespace

AppLocalizations::AppLocalizations(std::initializer_list<Entry> entries) {
    for (const auto& [key, utf8] : entries) {
        m_texts[static_cast<int>(key)] = QString::fromUtf8(utf8);
    }
}

QString AppLocalizations::keyName(Key key) {
    QString name = QString::fromLatin1(kKeyNames[static_cast<int>(key)]);
    // "delete" is a C++ keyword, so its getter carries a trailing underscore.
    if (name.endsWith(QLatin1Char('_'))) {
        name.chop(1);
    }
    return name;
}

bool AppLocalizations::isParameterised(Key key) {
    return static_cast<int>(key) >= kFirstParameterised;
}

QString AppLocalizations::fill(Key key,
                               std::initializer_list<std::pair<const char*, QString>> values) const {
    QString result = text(key);
    for (const auto& [name, value] : values) {
        result.replace(QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}'), value);
    }
    return result;
}

// Integers go in as plain digits, without grouping, in every language.
QString AppLocalizations::cacheSize(const QString& size) const { return fill(Key::cacheSize, {{"size", size}}); }
QString AppLocalizations::contentSearchIndexing(int indexed, int total) const {
    const QLocale locale(languageCode());
    return fill(Key::contentSearchIndexing,
                {{"indexed", locale.toString(indexed)}, {"total", locale.toString(total)}});
}
QString AppLocalizations::contentSearchMatchCount(int count) const {
    return count == 1 ? text(Key::contentSearchOneMatch)
                      : fill(Key::contentSearchMatchCount, {{"count", QLocale(languageCode()).toString(count)}});
}
QString AppLocalizations::deleteCategoryConfirmMessage(const QString& name) const {
    return fill(Key::deleteCategoryConfirmMessage, {{"name", name}});
}
QString AppLocalizations::deleteDocumentConfirmMessage(const QString& name) const {
    return fill(Key::deleteDocumentConfirmMessage, {{"name", name}});
}
QString AppLocalizations::downloadingExcelProgress(int percent) const {
    return fill(Key::downloadingExcelProgress, {{"percent", QString::number(percent)}});
}
QString AppLocalizations::downloadingWordProgress(int percent) const {
    return fill(Key::downloadingWordProgress, {{"percent", QString::number(percent)}});
}
QString AppLocalizations::errorLoadBookmarks(const QString& error) const {
    return fill(Key::errorLoadBookmarks, {{"error", error}});
}
QString AppLocalizations::errorLoadDocuments(const QString& error) const {
    return fill(Key::errorLoadDocuments, {{"error", error}});
}
QString AppLocalizations::errorLoadRecents(const QString& error) const {
    return fill(Key::errorLoadRecents, {{"error", error}});
}
QString AppLocalizations::pageNumberRange(int count) const {
    return fill(Key::pageNumberRange, {{"count", QString::number(count)}});
}
QString AppLocalizations::pageNumberText(int page) const {
    return fill(Key::pageNumberText, {{"page", QString::number(page)}});
}
QString AppLocalizations::searchMatchCount(int current, int total) const {
    return fill(Key::searchMatchCount,
                {{"current", QString::number(current)}, {"total", QString::number(total)}});
}
QString AppLocalizations::shareDefaultMessage(const QString& name) const {
    return fill(Key::shareDefaultMessage, {{"name", name}});
}
QString AppLocalizations::shareSubject(const QString& name) const {
    return fill(Key::shareSubject, {{"name", name}});
}
QString AppLocalizations::storageResetError(const QString& error) const {
    return fill(Key::storageResetError, {{"error", error}});
}
QString AppLocalizations::ttsPausedOnPage(int page) const {
    return fill(Key::ttsPausedOnPage, {{"page", QString::number(page)}});
}
QString AppLocalizations::ttsReadingPage(int page, int total) const {
    return fill(Key::ttsReadingPage,
                {{"page", QString::number(page)}, {"total", QString::number(total)}});
}

const AppLocalizations& AppLocalizations::of() {
    if (g_current == nullptr) {
        g_current = &tableFor(QStringLiteral("en"));
    }
    return *g_current;
}

void AppLocalizations::setCurrent(const QString& languageCode) {
    g_current = &tableFor(languageCode);
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale& locale) {
    const QString code = AppLocale::languageCodeOf(locale);
    if (code == QLatin1String("de")) return std::make_unique<AppLocalizationsDe>();
    if (code == QLatin1String("en")) return std::make_unique<AppLocalizationsEn>();
    if (code == QLatin1String("es")) return std::make_unique<AppLocalizationsEs>();
    if (code == QLatin1String("fr")) return std::make_unique<AppLocalizationsFr>();
    if (code == QLatin1String("hi")) return std::make_unique<AppLocalizationsHi>();
    throw UnsupportedLocaleError(
        QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\".")
            .arg(locale.name())
            .toStdString());
}

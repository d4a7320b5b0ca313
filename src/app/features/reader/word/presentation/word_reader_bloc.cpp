#include "features/reader/word/presentation/word_reader_bloc.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "core/documents/document_type.h"
#include "core/services/analytics_service.h"
#include "core/utils/optional_analytics.h"
#include "l10n/app_localizations.h"

namespace {

bool isWebAddress(const QString& source) {
    return source.startsWith(QLatin1String("http://")) || source.startsWith(QLatin1String("https://"));
}

QString extensionOf(const QString& name) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

}  // namespace

WordReaderSuccess WordReaderSuccess::copyWith(std::optional<bool> searching, std::optional<QString> query,
                                              std::optional<int> current, std::optional<int> total) const {
    WordReaderSuccess next = *this;
    if (searching) next.isSearching = *searching;
    if (query) next.searchQuery = *query;
    if (current) next.currentMatchIndex = *current;
    if (total) next.totalMatches = *total;
    return next;
}

WordReaderBloc::WordReaderBloc(Resolver resolver)
    : Cubit<WordReaderState>(WordReaderInitial{}), m_resolver(std::move(resolver)), m_analytics(analyticsIfRegistered()) {}

WordReaderBloc::~WordReaderBloc() {
    *m_alive = false;
    m_download.stop();
    cleanupTempFile();
}

void WordReaderBloc::close() {
    m_download.stop();
    cleanupTempFile();
    Cubit<WordReaderState>::close();
}

DocumentEntity WordReaderBloc::documentFromUrl(const QString& url) {
    DocumentEntity document;
    document.id = url;
    document.path = url;
    document.type = DocumentType::word;
    document.modified = QDateTime::currentDateTime();
    QString name;
    const QUrl parsed(url, QUrl::StrictMode);
    if (parsed.isValid()) {
        const QStringList segments = parsed.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!segments.isEmpty()) name = QUrl::fromPercentEncoding(segments.last().toUtf8()).trimmed();
    }
    if (name.isEmpty() || name == QLatin1String("view") || name == QLatin1String("edit") || name == QLatin1String("preview")) {
        name = QStringLiteral("document.docx");
    }
    const QString lower = name.toLower();
    if (!lower.endsWith(QLatin1String(".docx")) && !lower.endsWith(QLatin1String(".doc"))) name += QStringLiteral(".docx");
    document.name = name;
    document.extension = extensionOf(name);
    return document;
}

void WordReaderBloc::add(const WordReaderEvent& event) {
    if (isClosed()) return;
    if (const auto* e = std::get_if<WordReaderLoadRequested>(&event)) {
        load(*e);
    } else if (const auto* e = std::get_if<WordReaderDownloadProgressUpdated>(&event)) {
        if (std::holds_alternative<WordReaderLoading>(state())) emit(WordReaderLoading{e->receivedBytes, e->totalBytes});
    } else if (std::holds_alternative<WordReaderSearchToggled>(event)) {
        if (const WordReaderSuccess* s = success()) {
            emit(s->isSearching ? s->copyWith(false, QString(), 0, 0) : s->copyWith(true, {}, {}, {}));
        }
    } else if (const auto* e = std::get_if<WordReaderSearchQueryChanged>(&event)) {
        if (const WordReaderSuccess* s = success()) emit(s->copyWith({}, e->query, {}, {}));
    } else if (const auto* e = std::get_if<WordReaderSearchMatchUpdated>(&event)) {
        if (const WordReaderSuccess* s = success()) emit(s->copyWith({}, {}, e->currentMatchIndex, e->totalMatches));
    } else if (std::holds_alternative<WordReaderSearchCleared>(event)) {
        if (const WordReaderSuccess* s = success()) emit(s->copyWith({}, QString(), 0, 0));
    } else if (std::holds_alternative<WordReaderCloseRequested>(event)) {
        cleanupTempFile();
    }
}

void WordReaderBloc::load(const WordReaderLoadRequested& event) {
    const QString source = event.source.trimmed();
    if (!event.isUrl && !isWebAddress(source)) {
        DocumentEntity document;
        document.id = source;
        document.path = source;
        document.name = QFileInfo(source).fileName();
        document.type = DocumentType::word;
        const bool legacy = QFileInfo(source).suffix().toLower() == QLatin1String("doc");
        document.extension = legacy ? QStringLiteral("doc") : QStringLiteral("docx");
        // A .doc is refused before anything else: its file is not even looked at.
        if (legacy) {
            document.modified = QDateTime::currentDateTime();
            emit(WordReaderUnsupportedFormat{document});
            return;
        }
        const QFileInfo info(source);
        document.size = info.exists() ? info.size() : 0;
        document.modified = QDateTime::currentDateTime();
        if (info.exists() && info.isFile()) {
            if (m_analytics) m_analytics->trackReaderSessionStarted(QStringLiteral("word"), QStringLiteral("local"));
            emit(WordReaderSuccess{document, source, false, false, QString(), 0, 0});
        } else {
            emit(WordReaderFailure{AppLocalizations::of().fileNotFound(), false});
        }
        return;
    }
    emit(WordReaderLoading{0, 0});
    if (!m_resolver) {
        emit(WordReaderFailure{AppLocalizations::of().failedToLoadWord(), true});
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    const int generation = m_download.beginLoad();
    m_resolver(
        source, event.localizations,
        [this, alive](qint64 received, qint64 total) {
            if (alive.lock() && *alive.lock()) add(WordReaderDownloadProgressUpdated{received, total});
        },
        m_download.startContext(),
        [this, alive, generation, source](Resolution result) {
            if (alive.lock() && *alive.lock() && m_download.isCurrent(generation)) {
                onResolved(source, result);
            } else if (result.isSuccess && !result.file.isEmpty()) {
                QFile::remove(result.file);  // nobody is waiting for it any more
            }
        });
}

void WordReaderBloc::onResolved(const QString& source, const Resolution& result) {
    if (isClosed()) {
        if (result.isSuccess && !result.file.isEmpty()) QFile::remove(result.file);
        return;
    }
    if (!result.isSuccess || result.file.isEmpty()) {
        emit(WordReaderFailure{result.errorMessage.isEmpty() ? AppLocalizations::of().failedToLoadWord() : result.errorMessage, true});
        return;
    }
    m_tempFile = result.file;
    const QFileInfo info(result.file);
    DocumentEntity document;
    document.id = source;
    document.name = result.filename.isEmpty() ? info.fileName() : result.filename;
    document.path = result.file;
    document.type = DocumentType::word;
    document.extension = result.isLegacyDoc ? QStringLiteral("doc") : QStringLiteral("docx");
    document.size = info.exists() ? info.size() : 0;
    document.modified = QDateTime::currentDateTime();
    if (result.isLegacyDoc) {
        emit(WordReaderUnsupportedFormat{document});
        return;
    }
    if (m_analytics) m_analytics->trackReaderSessionStarted(QStringLiteral("word"), QStringLiteral("url"));
    emit(WordReaderSuccess{document, result.file, true, false, QString(), 0, 0});
}

void WordReaderBloc::cleanupTempFile() {
    if (m_tempFile) {
        if (QFile::exists(*m_tempFile)) QFile::remove(*m_tempFile);
        m_tempFile.reset();
    }
}

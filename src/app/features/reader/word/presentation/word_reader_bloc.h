#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/bloc/cubit.h"
#include "features/reader/frame/reader_download.h"
#include "features/reader/word/presentation/word_reader_state.h"

class AnalyticsService;

// The Word reader's state holder: loads a file from disk (a .doc is refused without reading),
// or a web address through the resolver, and keeps the search state of the screen. A downloaded
// file is deleted when the holder closes. UI thread.
class WordReaderBloc : public Cubit<WordReaderState> {
public:
    // What the web resolver gives back.
    struct Resolution {
        bool isSuccess = false;
        QString file;
        QString filename;
        QString errorMessage;
        bool isLegacyDoc = false;
    };
    using Progress = std::function<void(qint64 received, qint64 total)>;
    // Downloads a web document; `done` runs on the UI thread, also after `context` went away
    // (which stops the download). Not set: web addresses fail with the reader's own message.
    using Resolver = std::function<void(const QString& address, const AppLocalizations* texts, Progress progress,
                                        QPointer<QObject> context, std::function<void(Resolution)> done)>;

    explicit WordReaderBloc(Resolver resolver = {});
    ~WordReaderBloc() override;

    void add(const WordReaderEvent& event);
    void close() override;

    // The downloaded file to delete on close, if any.
    const std::optional<QString>& tempFile() const { return m_tempFile; }
    // The document made from a bare web address.
    static DocumentEntity documentFromUrl(const QString& url);

private:
    void load(const WordReaderLoadRequested& event);
    void onResolved(const QString& source, const Resolution& result);
    void cleanupTempFile();
    const WordReaderSuccess* success() const { return std::get_if<WordReaderSuccess>(&state()); }

    Resolver m_resolver;
    std::shared_ptr<AnalyticsService> m_analytics;
    std::optional<QString> m_tempFile;
    ReaderDownload m_download;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

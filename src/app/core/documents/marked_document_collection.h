#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>

#include "core/documents/document_collection.h"

// A collection whose records hold a document and the time it was marked (bookmarks, pins): a
// renamed document stays marked from the same time. `Traits` gives
//   Source                       the collection's data source
//   kName                        its name for the log
//   isMarked(source, key)        whether a record is stored under the key
//   records(source)              the stored records, each with a `document`
//   markedAt(record)             when it was marked
//   remove(source, key), add(source, document, at)
template <typename Traits>
class MarkedDocumentCollection : public DocumentCollection {
public:
    using Source = typename Traits::Source;

    explicit MarkedDocumentCollection(std::shared_ptr<Source> source) : m_source(std::move(source)) {}

    QString name() const override { return QString::fromLatin1(Traits::kName); }

    RenameStep prepareRename(const OldKeys& old) override {
        const QStringList keys = old.distinct();
        if (std::none_of(keys.begin(), keys.end(),
                         [&](const QString& key) { return Traits::isMarked(*m_source, key); })) {
            return {};
        }
        std::optional<QDateTime> markedAt;
        for (const auto& record : Traits::records(*m_source)) {
            if (old.matches(record.document)) {
                markedAt = Traits::markedAt(record);
                break;
            }
        }
        return [source = m_source, keys, markedAt](const DocumentEntity& renamed) {
            const QDateTime at = markedAt.value_or(QDateTime::currentDateTime());
            for (const QString& key : keys) {
                Traits::remove(*source, key);
            }
            Traits::add(*source, renamed, at);
        };
    }

    void forget(const QStringList& keys) override {
        for (const QString& key : keys) {
            Traits::remove(*m_source, key);
        }
    }

private:
    std::shared_ptr<Source> m_source;
};

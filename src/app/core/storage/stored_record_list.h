#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "boxstore/box.h"
#include "core/storage/box_keys.h"
#include "core/storage/box_records.h"
#include "core/utils/file_existence.h"
#include "core/utils/file_path_codec.h"

// A box of records, one per id, each naming a file and a time: the shape shared by the lists of
// remembered files. `Model` has `toJson()` and a static `fromJson(value)` returning an optional;
// records it cannot read are skipped and stay in the box. UI thread, except where noted. Store
// failures throw boxstore::BoxStoreError.
template <typename Model>
class StoredRecordList {
public:
    struct Rules {
        // The id a record is stored under.
        QString (*id)(const Model&);
        // The file a record names.
        QString (*path)(const Model&);
        // Lists are shown newest first by this time.
        QDateTime (*time)(const Model&);
        // Records kept without looking for their file; none when null.
        bool (*keptUnchecked)(const Model&) = nullptr;
    };

    StoredRecordList(std::shared_ptr<boxstore::Box> box, Rules rules,
                     FileExistsTest exists = &FilePathCodec::exists)
        : m_box(std::move(box)), m_rules(rules), m_exists(std::move(exists)) {}

    // Every readable record, newest first; no file is looked at.
    QList<Model> newestFirst() const {
        auto records = Records::decodeAll(*m_box);
        Records::sortNewestFirst(records, m_rules.time);
        return Records::modelsOf(records);
    }

    // The readable records whose file exists (or that the rules keep unchecked), newest first;
    // the records of missing files are deleted in one batch. The files are looked for on a
    // worker thread; the box is read and written on the calling thread. The task holds what it
    // needs, so this list may go away while it waits.
    QCoro::Task<QList<Model>> existingNewestFirst() const {
        return keepExisting(m_box, m_rules, m_exists);
    }

    bool contains(const QString& id) const { return m_box->containsKey(BoxKeys::forId(id)); }
    // Stores the record under its id, replacing the one there.
    void put(const Model& model) { m_box->put(BoxKeys::forId(m_rules.id(model)), model.toJson()); }
    void remove(const QString& id) { m_box->remove(BoxKeys::forId(id)); }
    void clear() { m_box->clear(); }

    // Deletes the oldest readable records beyond `limit`, by the keys they were found under.
    // Unreadable records neither count nor go.
    void keepNewest(std::size_t limit) {
        if (m_box->length() <= limit) {
            return;
        }
        auto records = Records::decodeAll(*m_box);
        if (records.size() <= limit) {
            return;
        }
        Records::sortOldestFirst(records, m_rules.time);
        std::vector<boxstore::Key> excess;
        for (std::size_t i = 0; i < records.size() - limit; ++i) {
            excess.push_back(records[i].key);
        }
        m_box->deleteAll(excess);
    }

private:
    using Records = BoxRecords<Model>;

    // Takes everything by value: the coroutine frame keeps the box alive across the wait.
    static QCoro::Task<QList<Model>> keepExisting(std::shared_ptr<boxstore::Box> box, Rules rules,
                                                  FileExistsTest exists) {
        std::vector<KeyedRecord<Model>> records = Records::decodeAll(*box);
        QStringList paths;
        std::vector<std::size_t> checked;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (rules.keptUnchecked == nullptr || !rules.keptUnchecked(records[i].model)) {
                paths.append(rules.path(records[i].model));
                checked.push_back(i);
            }
        }
        const QList<bool> found = co_await existOnWorker(std::move(paths), std::move(exists));
        std::vector<bool> missing(records.size(), false);
        std::vector<boxstore::Key> missingKeys;
        for (std::size_t n = 0; n < checked.size(); ++n) {
            if (!found[static_cast<qsizetype>(n)]) {
                missing[checked[n]] = true;
                missingKeys.push_back(records[checked[n]].key);
            }
        }
        // One batch, by the keys the records were found under.
        if (!missingKeys.empty()) {
            box->deleteAll(missingKeys);
        }
        std::vector<KeyedRecord<Model>> kept;
        kept.reserve(records.size() - missingKeys.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!missing[i]) {
                kept.push_back(std::move(records[i]));
            }
        }
        Records::sortNewestFirst(kept, rules.time);
        co_return Records::modelsOf(kept);
    }

    std::shared_ptr<boxstore::Box> m_box;
    Rules m_rules;
    FileExistsTest m_exists;
};

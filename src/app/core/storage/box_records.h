#pragma once

#include <QList>
#include <algorithm>
#include <optional>
#include <vector>

#include "boxstore/box.h"

// A decoded record together with the key it was found under.
template <typename Model>
struct KeyedRecord {
    boxstore::Key key;
    Model model;
};

// Decoding of whole boxes of records. `Model::fromJson` decides what is readable; values it
// refuses are skipped and stay in the box.
template <typename Model>
class BoxRecords {
public:
    // Every readable record, in the box's key order.
    static std::vector<KeyedRecord<Model>> decodeAll(const boxstore::Box& box) {
        std::vector<KeyedRecord<Model>> records;
        for (const auto& [key, value] : box.toMap()) {
            std::optional<Model> model = Model::fromJson(value);
            if (model) {
                records.push_back({key, std::move(*model)});
            }
        }
        return records;
    }

    static QList<Model> modelsOf(const std::vector<KeyedRecord<Model>>& records) {
        QList<Model> models;
        models.reserve(static_cast<qsizetype>(records.size()));
        for (const KeyedRecord<Model>& record : records) {
            models.append(record.model);
        }
        return models;
    }

    // Stable sort by a date-time member, newest first; equal times keep key order.
    template <typename Projection>
    static void sortNewestFirst(std::vector<KeyedRecord<Model>>& records, Projection time) {
        std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
            return time(a.model) > time(b.model);
        });
    }

    template <typename Projection>
    static void sortOldestFirst(std::vector<KeyedRecord<Model>>& records, Projection time) {
        std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
            return time(a.model) < time(b.model);
        });
    }
};

#pragma once

#include <QList>

#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "core/documents/document_entity.h"

// Documents of one list in an order of their own, without copies of the records: the list they
// come from (implicitly shared, never changed through this) and, row by row, the position in it.
// Sorting, filtering and searching 100,000 documents then moves positions instead of records.
// Cheap to copy; as thread-safe as QList.
class OrderedDocuments {
public:
    using Positions = std::vector<qsizetype>;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = DocumentEntity;
        using difference_type = qsizetype;
        using pointer = const DocumentEntity*;
        using reference = const DocumentEntity&;

        const_iterator() = default;
        const_iterator(const OrderedDocuments* documents, qsizetype row)
            : m_documents(documents), m_row(row) {}

        reference operator*() const { return m_documents->at(m_row); }
        pointer operator->() const { return &m_documents->at(m_row); }
        reference operator[](difference_type n) const { return m_documents->at(m_row + n); }
        const_iterator& operator++() { ++m_row; return *this; }
        const_iterator operator++(int) { return {m_documents, m_row++}; }
        const_iterator& operator--() { --m_row; return *this; }
        const_iterator operator--(int) { return {m_documents, m_row--}; }
        const_iterator& operator+=(difference_type n) { m_row += n; return *this; }
        const_iterator& operator-=(difference_type n) { m_row -= n; return *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.m_row - b.m_row;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.m_row == b.m_row;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.m_row <=> b.m_row;
        }

    private:
        const OrderedDocuments* m_documents = nullptr;
        qsizetype m_row = 0;
    };

    OrderedDocuments() = default;
    // All of `documents`, in their order.
    OrderedDocuments(QList<DocumentEntity> documents)  // NOLINT(implicit): a list is in order
        : m_source(std::move(documents)) {}
    OrderedDocuments(std::initializer_list<DocumentEntity> documents)
        : m_source(documents) {}
    // Row r shows source[positions[r]]; every position lies inside `source`.
    OrderedDocuments(QList<DocumentEntity> source, Positions positions)
        : m_source(std::move(source)),
          m_positions(std::make_shared<const Positions>(std::move(positions))) {}

    qsizetype size() const {
        return m_positions ? static_cast<qsizetype>(m_positions->size()) : m_source.size();
    }
    bool isEmpty() const { return size() == 0; }
    const DocumentEntity& at(qsizetype row) const { return m_source.at(positionOf(row)); }
    const DocumentEntity& operator[](qsizetype row) const { return at(row); }
    qsizetype positionOf(qsizetype row) const {
        return m_positions ? (*m_positions)[static_cast<std::size_t>(row)] : row;
    }
    const QList<DocumentEntity>& source() const { return m_source; }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // The rows as a list of their own (copies of the records).
    QList<DocumentEntity> toList() const;

    // The same rows of the same shared list, known without looking at the records.
    bool isSharedWith(const OrderedDocuments& other) const {
        return m_source.isSharedWith(other.m_source) && m_source.size() == other.m_source.size() &&
               m_positions == other.m_positions;
    }

    // Row by row equal records.
    friend bool operator==(const OrderedDocuments& a, const OrderedDocuments& b);

private:
    QList<DocumentEntity> m_source;
    std::shared_ptr<const Positions> m_positions;  // none: every row of the source, in order
};

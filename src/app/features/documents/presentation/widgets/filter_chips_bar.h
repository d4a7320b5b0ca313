#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include "core/documents/document_type.h"

class QPushButton;

// The type filter of the all-documents list: four equally wide chips in one row (All, PDF, Word,
// Excel), at most 800 px wide and centred, without check marks.
class FilterChipsBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 800;

    explicit FilterChipsBar(QWidget* parent = nullptr);

    // Marks the chip of `type` ("All" for none).
    void setSelected(std::optional<DocumentType> type);
    std::optional<DocumentType> selected() const { return m_selected; }
    // The chip of `type`; none gives "All".
    QPushButton* chip(std::optional<DocumentType> type) const;
    void retranslate();

Q_SIGNALS:
    // The filter the user asked for: the tapped chip's type, or none for "All" and for tapping
    // the selected chip again.
    void filterChosen(std::optional<DocumentType> type);

private:
    void applySelection();

    struct Chip {
        std::optional<DocumentType> type;
        QPushButton* button;
    };
    QList<Chip> m_chips;
    std::optional<DocumentType> m_selected;
};

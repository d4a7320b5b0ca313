#include "features/documents/presentation/widgets/filter_chips_bar.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "core/widgets/keyboard_focus.h"
#include "l10n/app_localizations.h"

FilterChipsBar::FilterChipsBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("filterChipsBar"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 4, 16, 8);
    auto* row = new QWidget(this);
    row->setMaximumWidth(kMaxWidth);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    outer->addWidget(row);

    const std::optional<DocumentType> types[] = {std::nullopt, DocumentType::pdf,
                                                 DocumentType::word, DocumentType::excel};
    for (const std::optional<DocumentType>& type : types) {
        auto* button = new QPushButton(row);
        button->setObjectName(QStringLiteral("filterChip_") +
                              (type ? documentTypeName(*type) : QStringLiteral("all")));
        button->setProperty("role", QStringLiteral("chip"));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::TabFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumWidth(0);
        KeyboardFocus::track(button);
        layout->addWidget(button, 1);
        m_chips.append({type, button});
        connect(button, &QPushButton::clicked, this, [this, type] {
            const bool deselects = type.has_value() && type == m_selected;
            Q_EMIT filterChosen(deselects ? std::nullopt : type);
            // The button toggled itself; only the filter in force decides what is marked.
            applySelection();
        });
    }
    applySelection();
    retranslate();
}

void FilterChipsBar::setSelected(std::optional<DocumentType> type) {
    m_selected = type;
    applySelection();
}

QPushButton* FilterChipsBar::chip(std::optional<DocumentType> type) const {
    for (const Chip& chip : m_chips) {
        if (chip.type == type) {
            return chip.button;
        }
    }
    return nullptr;
}

void FilterChipsBar::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_chips[0].button->setText(l10n.filterAll());
    m_chips[1].button->setText(l10n.filterPdf());
    m_chips[2].button->setText(l10n.filterWord());
    m_chips[3].button->setText(l10n.filterExcel());
}

void FilterChipsBar::applySelection() {
    for (const Chip& chip : m_chips) {
        chip.button->setChecked(chip.type == m_selected);
    }
}

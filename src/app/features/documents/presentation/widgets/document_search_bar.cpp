#include "features/documents/presentation/widgets/document_search_bar.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/widgets/app_bar.h"
#include "l10n/app_localizations.h"

DocumentSearchBar::DocumentSearchBar(QWidget* parent) : QWidget(parent), m_bar(new AppBar(this)) {
    setObjectName(QStringLiteral("documentSearchBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSearching(false, {}, false);
}

QLineEdit* DocumentSearchBar::searchField() const {
    return m_searchField;
}

void DocumentSearchBar::setSearching(bool searching, const QString& query, bool focus) {
    m_bar->clearActions();
    if (searching) {
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("searchField"));
        field->setText(query);
        // Borderless, in the title's place.
        field->setStyleSheet(QStringLiteral(
            "QLineEdit, QLineEdit:focus { border: none; background: transparent; padding: 0 4px;"
            " font-size: 16px; }"));
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(field, &QLineEdit::textChanged, this, &DocumentSearchBar::queryChanged);
        m_bar->setTitleWidget(field);
        m_searchField = field;
        m_closeAction = m_bar->addAction(MaterialIcon::close, QString());
        m_closeAction->setObjectName(QStringLiteral("closeSearchAction"));
        connect(m_closeAction, &QToolButton::clicked, this,
                &DocumentSearchBar::searchToggleRequested);
        if (focus) {
            field->setFocus(Qt::ShortcutFocusReason);
        }
    } else {
        m_bar->setTitleWidget(nullptr);
        m_searchField = nullptr;
        m_searchAction = m_bar->addAction(MaterialIcon::search, QString());
        m_searchAction->setObjectName(QStringLiteral("searchAction"));
        connect(m_searchAction, &QToolButton::clicked, this,
                &DocumentSearchBar::searchToggleRequested);
        m_openUrlAction = m_bar->addAction(MaterialIcon::link, QString());
        m_openUrlAction->setObjectName(QStringLiteral("openUrlAction"));
        connect(m_openUrlAction, &QToolButton::clicked, this, &DocumentSearchBar::openUrlRequested);
        m_pinnedAction = m_bar->addAction(MaterialIcon::pushPin, QString());
        m_pinnedAction->setObjectName(QStringLiteral("pinnedAction"));
        connect(m_pinnedAction, &QToolButton::clicked, this, &DocumentSearchBar::pinnedRequested);
    }
    retranslate();
}

void DocumentSearchBar::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_bar->setTitle(l10n.allDocuments());
    const auto tip = [](QToolButton* button, const QString& text) {
        if (button != nullptr) {
            button->setToolTip(text);
            button->setAccessibleName(text);
        }
    };
    tip(m_searchAction, l10n.searchDocuments());
    tip(m_openUrlAction, l10n.openFromUrl());
    tip(m_pinnedAction, l10n.pinnedDocumentsTitle());
    tip(m_closeAction, l10n.clearSearch());
    if (m_searchField != nullptr) {
        m_searchField->setPlaceholderText(l10n.searchDocuments());
    }
}

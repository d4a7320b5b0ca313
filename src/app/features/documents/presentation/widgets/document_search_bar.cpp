#include "features/documents/presentation/widgets/document_search_bar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/widgets/app_bar.h"
#include "l10n/app_localizations.h"

DocumentSearchBar::DocumentSearchBar(QWidget* parent) : QWidget(parent), m_bar(new AppBar(this)) {
    setObjectName(QStringLiteral("documentSearchBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSearching(false, {}, false);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &DocumentSearchBar::applyTheme);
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
        // The field and, beside it, the names / contents switch.
        auto* title = new QWidget;
        title->setObjectName(QStringLiteral("searchTitle"));
        auto* row = new QHBoxLayout(title);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        row->addWidget(field, 1);
        row->addWidget(buildModeSwitch(title));
        m_bar->setTitleWidget(title);
        m_bar->setTitleWidgetFill(true);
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
        m_bar->setTitleWidgetFill(false);
        m_searchField = nullptr;
        m_modeSwitch = nullptr;
        m_namesButton = nullptr;
        m_contentsButton = nullptr;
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
    if (m_namesButton != nullptr) {
        m_namesButton->setText(l10n.contentSearchNames());
        m_contentsButton->setText(l10n.contentSearchContents());
    }
}

QWidget* DocumentSearchBar::buildModeSwitch(QWidget* parent) {
    // Made inside its parent: shown on its own it would open as a window of its own.
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("searchModeSwitch"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const auto make = [this, row](const char* name, bool contents) {
        auto* button = new QPushButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setCheckable(true);
        button->setAutoExclusive(false);
        button->setFocusPolicy(Qt::TabFocus);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, contents] {
            // The switch always shows the owner's mode; a click only asks for a change.
            applyModeSwitch();
            if (contents != m_contentMode) {
                Q_EMIT contentModeRequested(contents);
            }
        });
        row->addWidget(button);
        return button;
    };
    m_namesButton = make("searchModeNames", false);
    m_contentsButton = make("searchModeContents", true);
    m_modeSwitch = box;
    applyModeSwitch();
    applyTheme();
    return box;
}

void DocumentSearchBar::setContentSearchAvailable(bool available) {
    m_contentSearchAvailable = available;
    applyModeSwitch();
}

void DocumentSearchBar::setContentMode(bool contents) {
    m_contentMode = contents;
    applyModeSwitch();
}

void DocumentSearchBar::applyModeSwitch() {
    if (m_modeSwitch == nullptr) {
        return;
    }
    m_modeSwitch->setVisible(m_contentSearchAvailable);
    m_namesButton->setChecked(!m_contentMode);
    m_contentsButton->setChecked(m_contentMode);
}

void DocumentSearchBar::applyTheme() {
    if (m_modeSwitch == nullptr) {
        return;
    }
    // A segmented pair: the chosen half filled in the accent colour, the other outlined.
    const ThemeColors& c = AppTheme::colors();
    const QString sheet = QStringLiteral(
        "QPushButton { border: 1px solid %1; background: transparent; color: %2;"
        " padding: 4px 12px; font-size: 13px; min-height: 22px; }"
        "QPushButton:checked { background: %3; color: %4; border-color: %3; }"
        "QPushButton:focus { border-color: %3; }"
        "QPushButton#searchModeNames { border-top-left-radius: 8px;"
        " border-bottom-left-radius: 8px; border-right: none; }"
        "QPushButton#searchModeContents { border-top-right-radius: 8px;"
        " border-bottom-right-radius: 8px; }")
                              .arg(c.outline.name(), c.onSurface.name(), c.primary.name(),
                                   c.onPrimary.name());
    m_modeSwitch->setStyleSheet(sheet);
}

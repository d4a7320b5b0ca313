#include "features/reader/frame/reader_search_bar.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "l10n/app_localizations.h"

ReaderSearchBar::ReaderSearchBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("readerTitle"));
    m_title->setProperty("role", QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setMinimumWidth(1);
    m_title->installEventFilter(this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("readerSearchField"));
    m_field->setFrame(false);
    m_field->setProperty("role", QStringLiteral("bare"));
    m_field->hide();
    m_clear = m_field->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_clear->setVisible(false);
    connect(m_clear, &QAction::triggered, this, [this] {
        clearField();
        Q_EMIT cleared();
    });
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_clear->setVisible(!text.isEmpty());
        Q_EMIT textEdited(text);
    });
    connect(m_field, &QLineEdit::returnPressed, this, &ReaderSearchBar::submitted);
    layout->addWidget(m_title);
    layout->addWidget(m_field);
    render();
}

void ReaderSearchBar::setTitle(const QString& title) {
    m_titleText = title;
    elideTitle();
}

void ReaderSearchBar::setSearching(bool searching) {
    m_title->setVisible(!searching);
    m_field->setVisible(searching);
}

void ReaderSearchBar::clearField() {
    m_field->clear();
    m_clear->setVisible(false);
}

void ReaderSearchBar::render() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_field->setPlaceholderText(l10n.searchHint());
    m_clear->setIcon(IconFont::icon(MaterialIcon::close, AppTheme::colors().textMuted, 18));
    m_clear->setToolTip(l10n.clearSearch());
    elideTitle();
}

void ReaderSearchBar::elideTitle() {
    m_title->setText(m_title->fontMetrics().elidedText(m_titleText, Qt::ElideRight, m_title->width()));
    m_title->setToolTip(m_titleText);
}

bool ReaderSearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_title && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) {
        elideTitle();
    }
    return QWidget::eventFilter(watched, event);
}

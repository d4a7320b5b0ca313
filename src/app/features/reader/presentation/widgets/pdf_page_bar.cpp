#include "features/reader/presentation/widgets/pdf_page_bar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "l10n/app_localizations.h"

PdfPageBar::PdfPageBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pdfPageBar"));
    setAttribute(Qt::WA_StyledBackground, true);
    setProperty("role", QStringLiteral("bottomBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    m_previous = new QToolButton(this);
    m_previous->setObjectName(QStringLiteral("previousPage"));
    m_previous->setProperty("role", QStringLiteral("iconButton"));
    m_page = new QPushButton(this);
    m_page->setObjectName(QStringLiteral("pageIndicator"));
    m_page->setProperty("variant", QStringLiteral("text"));
    m_next = new QToolButton(this);
    m_next->setObjectName(QStringLiteral("nextPage"));
    m_next->setProperty("role", QStringLiteral("iconButton"));
    layout->addWidget(m_previous);
    layout->addStretch();
    layout->addWidget(m_page);
    layout->addStretch();
    layout->addWidget(m_next);
    connect(m_previous, &QToolButton::clicked, this, &PdfPageBar::previousRequested);
    connect(m_next, &QToolButton::clicked, this, &PdfPageBar::nextRequested);
    connect(m_page, &QPushButton::clicked, this, &PdfPageBar::goToPageRequested);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &PdfPageBar::render);
    render();
}

void PdfPageBar::setPages(int currentPage, int totalPages) {
    m_current = currentPage;
    m_total = totalPages;
    render();
}

void PdfPageBar::render() {
    const AppLocalizations& l10n = AppLocalizations::of();
    const ThemeColors& colors = AppTheme::colors();
    m_previous->setIcon(IconFont::icon(MaterialIcon::navigateBefore, colors.onSurface, 26));
    m_next->setIcon(IconFont::icon(MaterialIcon::navigateNext, colors.onSurface, 26));
    m_previous->setToolTip(l10n.previousPage());
    m_next->setToolTip(l10n.nextPage());
    m_previous->setEnabled(m_current >= 2);
    m_next->setEnabled(m_total > 0 && m_current < m_total);
    m_page->setEnabled(m_total > 0);
    m_page->setText(m_total > 0 ? QStringLiteral("%1 / %2").arg(m_current).arg(m_total) : l10n.loadingPages());
}

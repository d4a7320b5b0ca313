#include "features/reader/tts/presentation/widgets/pdf_tts_speed_chip.h"

#include <QAction>
#include <QMenu>

#include <cmath>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "l10n/app_localizations.h"

namespace {

// Material "arrow_drop_down" (not in MaterialIcon's list).
constexpr auto kArrowDropDown = static_cast<MaterialIcon>(0xe5c5);
// An entry within this distance of the current rate is the current one.
constexpr double kCurrentTolerance = 0.05;

}  // namespace

PdfTtsSpeedChip::PdfTtsSpeedChip(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("ttsSpeedChip"));
    setProperty("role", QStringLiteral("chip"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The arrow after the text.
    setLayoutDirection(Qt::RightToLeft);
    setIconSize(QSize(18, 18));
    setCursor(Qt::PointingHandCursor);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("ttsSpeedMenu"));
    m_menu->setLayoutDirection(Qt::LeftToRight);
    connect(this, &QToolButton::clicked, this, &PdfTtsSpeedChip::openMenu);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &PdfTtsSpeedChip::render);
    render();
}

QString PdfTtsSpeedChip::rateLabel(double rate) {
    QString number = QString::number(rate, 'g', 6);
    if (!number.contains(QLatin1Char('.'))) {
        number += QStringLiteral(".0");
    }
    return number + QLatin1Char('x');
}

void PdfTtsSpeedChip::setRate(double rate) {
    m_rate = rate;
    render();
}

void PdfTtsSpeedChip::render() {
    setText(rateLabel(m_rate));
    setToolTip(AppLocalizations::of().readingSpeed());
    setIcon(IconFont::icon(kArrowDropDown, AppTheme::colors().onSurface, 18));
}

void PdfTtsSpeedChip::rebuildMenu() {
    const ThemeColors& colors = AppTheme::colors();
    m_menu->clear();
    // Checked entries are the current rate: accent text; the check mark is their icon.
    m_menu->setStyleSheet(
        QStringLiteral("QMenu::item:checked { color: %1; } QMenu::indicator { width: 0; }")
            .arg(AppTheme::css(colors.accentText)));
    const QIcon check = IconFont::icon(MaterialIcon::check, colors.accentText, 18);
    for (const double rate : kRates) {
        QAction* action = m_menu->addAction(rateLabel(rate));
        const bool current = std::abs(rate - m_rate) < kCurrentTolerance;
        action->setCheckable(true);
        action->setChecked(current);
        action->setIcon(current ? check : QIcon());
        action->setIconVisibleInMenu(true);
        QFont font = action->font();
        font.setBold(current);
        action->setFont(font);
        connect(action, &QAction::triggered, this, [this, rate] { Q_EMIT rateChosen(rate); });
    }
}

void PdfTtsSpeedChip::openMenu() {
    rebuildMenu();
    // The chip sits at the bottom of the window: the menu opens above it.
    const int menuHeight = m_menu->sizeHint().height();
    m_menu->popup(mapToGlobal(QPoint(0, -menuHeight - 4)));
}

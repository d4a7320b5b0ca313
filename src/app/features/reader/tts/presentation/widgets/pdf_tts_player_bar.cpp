#include "features/reader/tts/presentation/widgets/pdf_tts_player_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/icon_button.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/keyboard_focus.h"
#include "features/reader/tts/presentation/cubit/pdf_tts_cubit.h"
#include "features/reader/tts/presentation/widgets/pdf_tts_speed_chip.h"
#include "l10n/app_localizations.h"

namespace {

// Material glyphs that MaterialIcon does not list.
constexpr auto kPauseCircle = static_cast<MaterialIcon>(0xe035);  // pause_circle_filled
constexpr auto kSkipPrevious = static_cast<MaterialIcon>(0xe045);
constexpr auto kSkipNext = static_cast<MaterialIcon>(0xe044);

constexpr int kPlayPauseSide = 52;
constexpr int kPlayPauseIcon = 30;
constexpr int kBusyDiameter = 22;

}  // namespace

PdfTtsPlayerBar::PdfTtsPlayerBar(PdfTtsCubit& cubit, QWidget* parent)
    : QWidget(parent), m_cubit(cubit) {
    setObjectName(QStringLiteral("ttsPlayerBar"));
    setAttribute(Qt::WA_StyledBackground, true);
    setProperty("role", QStringLiteral("bottomBar"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(AppTheme::kPageMargin, 10, AppTheme::kPageMargin - 4, 12);
    layout->setSpacing(6);

    auto* top = new QHBoxLayout();
    top->setSpacing(AppTheme::kSpacing + 4);
    m_icon = new IconView(MaterialIcon::volumeUp, 24, this);
    m_icon->setObjectName(QStringLiteral("ttsStatusIcon"));
    top->addWidget(m_icon);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("ttsStatusText"));
    m_status->setMinimumWidth(1);
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont statusFont = m_status->font();
    statusFont.setPixelSize(15);
    statusFont.setWeight(QFont::DemiBold);
    m_status->setFont(statusFont);
    top->addWidget(m_status, 1);
    m_speed = new PdfTtsSpeedChip(this);
    top->addWidget(m_speed);
    m_stop = new IconButton(MaterialIcon::close, this);
    m_stop->setObjectName(QStringLiteral("ttsStop"));
    top->addWidget(m_stop);
    layout->addLayout(top);

    auto* controls = new QHBoxLayout();
    controls->setSpacing(24);
    controls->addStretch();
    m_previous = new IconButton(kSkipPrevious, this);
    m_previous->setObjectName(QStringLiteral("ttsPreviousPage"));
    controls->addWidget(m_previous);
    m_playPause = new QToolButton(this);
    m_playPause->setObjectName(QStringLiteral("ttsPlayPause"));
    m_playPause->setFixedSize(kPlayPauseSide, kPlayPauseSide);
    m_playPause->setIconSize(QSize(kPlayPauseIcon, kPlayPauseIcon));
    m_playPause->setCursor(Qt::PointingHandCursor);
    m_playPause->setFocusPolicy(Qt::TabFocus);
    KeyboardFocus::track(m_playPause);
    auto* centre = new QHBoxLayout(m_playPause);
    centre->setContentsMargins(0, 0, 0, 0);
    m_busy = new BusyIndicator(m_playPause, kBusyDiameter);
    centre->addWidget(m_busy, 0, Qt::AlignCenter);
    controls->addWidget(m_playPause);
    m_next = new IconButton(kSkipNext, this);
    m_next->setObjectName(QStringLiteral("ttsNextPage"));
    controls->addWidget(m_next);
    controls->addStretch();
    layout->addLayout(controls);

    connect(m_stop, &QToolButton::clicked, this, [this] { m_cubit.stopReading(); });
    connect(m_previous, &QToolButton::clicked, this, [this] { m_cubit.previousPage(); });
    connect(m_next, &QToolButton::clicked, this, [this] { m_cubit.nextPage(); });
    connect(m_playPause, &QToolButton::clicked, this, &PdfTtsPlayerBar::onPlayPause);
    connect(m_speed, &PdfTtsSpeedChip::rateChosen, this,
            [this](double rate) { m_cubit.setSpeechRate(rate); });
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &PdfTtsPlayerBar::renderCurrent);

    m_subscription = m_cubit.listen([this](const PdfTtsState& state) { render(state); });
    renderCurrent();
}

QToolButton* PdfTtsPlayerBar::stopButton() const {
    return m_stop;
}
QToolButton* PdfTtsPlayerBar::previousButton() const {
    return m_previous;
}
QToolButton* PdfTtsPlayerBar::nextButton() const {
    return m_next;
}

bool PdfTtsPlayerBar::isLoadingShown() const {
    return !m_busy->isHidden();
}

void PdfTtsPlayerBar::renderCurrent() {
    render(m_cubit.state());
}

void PdfTtsPlayerBar::render(const PdfTtsState& state) {
    const bool loading = state.status == PdfTtsStatus::loading;
    const bool playing = state.status == PdfTtsStatus::playing;
    const bool paused = state.status == PdfTtsStatus::paused;
    setVisible(loading || playing || paused);

    const AppLocalizations& l10n = AppLocalizations::of();
    const ThemeColors& colors = AppTheme::colors();
    m_icon->setIcon(playing ? MaterialIcon::volumeUp : kPauseCircle);
    m_icon->setColor(colors.accentText);
    if (loading) {
        m_statusText = l10n.loadingPages();
    } else if (paused) {
        m_statusText = l10n.ttsPausedOnPage(state.currentPage);
    } else {
        m_statusText = l10n.ttsReadingPage(state.currentPage, state.totalPages);
    }
    elideStatus();
    m_speed->setRate(state.speechRate);
    m_stop->setToolTip(l10n.stopReading());

    m_previous->setToolTip(l10n.previousPage());
    m_previous->setEnabled(state.currentPage >= 2);
    m_next->setToolTip(l10n.nextPage());
    m_next->setEnabled(state.currentPage < state.totalPages);

    m_playPause->setEnabled(!loading);
    m_busy->setVisible(loading);
    m_playPause->setIcon(
        loading ? QIcon()
                : IconFont::icon(playing ? MaterialIcon::pause : MaterialIcon::playArrow,
                                 colors.onPrimary, kPlayPauseIcon));
    styleTheme();
}

void PdfTtsPlayerBar::styleTheme() {
    const ThemeColors& colors = AppTheme::colors();
    QColor disabledFill = colors.onSurface;
    disabledFill.setAlphaF(0.12);
    m_playPause->setStyleSheet(
        QStringLiteral(
            "QToolButton#ttsPlayPause { background: %1; border: none; border-radius: %2px; }"
            "QToolButton#ttsPlayPause:hover { background: %3; }"
            "QToolButton#ttsPlayPause[keyboardFocus=\"true\"] { border: 2px solid %4; }"
            "QToolButton#ttsPlayPause:disabled { background: %5; }")
            .arg(AppTheme::css(colors.primary))
            .arg(kPlayPauseSide / 2)
            .arg(AppTheme::css(colors.primary.darker(106)))
            .arg(AppTheme::css(colors.onSurface))
            .arg(AppTheme::css(disabledFill)));
}

void PdfTtsPlayerBar::onPlayPause() {
    const PdfTtsStatus status = m_cubit.state().status;
    if (status == PdfTtsStatus::playing) {
        m_cubit.pauseReading();
    } else if (status == PdfTtsStatus::paused) {
        m_cubit.resumeReading();
    }
}

void PdfTtsPlayerBar::elideStatus() {
    m_status->setText(
        m_status->fontMetrics().elidedText(m_statusText, Qt::ElideRight, m_status->width()));
    m_status->setToolTip(m_status->text() == m_statusText ? QString() : m_statusText);
}

void PdfTtsPlayerBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        renderCurrent();
    }
    QWidget::changeEvent(event);
}

void PdfTtsPlayerBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    elideStatus();
}
